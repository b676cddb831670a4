#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

// What one letter note should sound like at the instrument's output, worked out
// from the asset file the bank was built from: the recording read by the
// framework's WAV reader, resampled linearly to the device rate, times the
// velocity (byte / 127) and the output gain 0.65.
namespace letter_sound
{
    constexpr float outputGain = 0.65f;

    // Samples at the start of a note that the 1 ms attack may still shape;
    // they are only checked for not exceeding the full-level sound.
    constexpr int attackSamples = 64;

    // Largest difference allowed between a rendered and an expected sample.
    constexpr float tolerance = 2.0e-5f;

    struct Recording
    {
        std::vector<float> samples; // the first channel, as the reader decodes it
        double sampleRate = 0.0;
    };

    // Reads <assetsFolder>/<letter>.wav; empty samples if it cannot be read.
    Recording readLetter (const juce::File& assetsFolder, char letter);

    // The full-level sound of one note at deviceRate: one value per output
    // sample, ending where the voice stops.
    std::vector<float> expectedNote (const Recording& recording, double deviceRate, int velocityByte);

    // Compares rendered[start + n] with expected[n] for every n, the attack
    // excepted (see attackSamples); empty when they agree, else a description
    // of the first difference.
    juce::String compareNote (const float* rendered, int renderedLength, int start,
                              const std::vector<float>& expected);

    // Empty when rendered[from, to) is all zero, else where it is not.
    juce::String checkSilent (const float* rendered, int from, int to);
}
