#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// The embedded letter recordings, reached the way the processor reaches them.
namespace bank_access
{
    struct Resource
    {
        const char* data = nullptr;
        int size = 0;
    };

    Resource letterResource (int letterIndex);

    std::unique_ptr<juce::AudioFormatReader> makeReader (int letterIndex);

    // Decodes one letter into floats exactly as a SamplerSound does: the
    // recording's frames plus four frames of padding.
    std::unique_ptr<juce::AudioBuffer<float>> decodeLetter (int letterIndex);

    // The letter with the longest recording, so a sounding letter needs the
    // fewest restarts.
    int longestLetter();

    // The product's sound for a letter, for a synthesiser of the benchmark's own.
    juce::SamplerSound* makeLetterSound (int letterIndex);
}
