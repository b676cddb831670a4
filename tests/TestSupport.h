#pragma once

#include "engine/LetterNotes.h"
#include "engine/VorelProcessor.h"

#include <functional>
#include <vector>

namespace testing_support
{
    constexpr double defaultRate = 44100.0;
    constexpr float outputGain = 0.65f;

    // A reader of any length and rate whose every sample is one value; it
    // reports its own deletion, so tests can see that a reader was consumed.
    class ConstantReader : public juce::AudioFormatReader
    {
    public:
        ConstantReader (juce::int64 length, double rate, float value, bool* deletedFlag = nullptr)
            : juce::AudioFormatReader (nullptr, "Constant"), sampleValue (value), deleted (deletedFlag)
        {
            lengthInSamples = length;
            sampleRate = rate;
            numChannels = 1;
            bitsPerSample = 32;
            usesFloatingPointData = true;
        }

        ~ConstantReader() override
        {
            if (deleted != nullptr)
                *deleted = true;
        }

        bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                          juce::int64, int numSamples) override
        {
            for (int ch = 0; ch < numDestChannels; ++ch)
                if (auto* dest = reinterpret_cast<float*> (destChannels[ch]))
                    juce::FloatVectorOperations::fill (dest + startOffsetInDestBuffer, sampleValue, numSamples);

            return true;
        }

    private:
        float sampleValue;
        bool* deleted;
    };

    // The processor with what the tests ask of it beyond the host's view:
    // letters loaded from readers of their own, or left without a sound.
    class TestProcessor : public VorelProcessor
    {
    public:
        using VorelProcessor::loadLetterSample;

        void removeLetterSound (int letterIndex);
    };

    // The letter's recording decoded by the framework's WAV reader, as floats.
    juce::AudioBuffer<float> decodeLetter (int letterIndex);

    struct TimedMessage
    {
        int samplePosition;
        juce::MidiMessage message;
    };

    // Renders numSamples in blocks of blockSize, handing each message to the
    // block that holds its position; returns the output (one buffer).
    juce::AudioBuffer<float> render (VorelProcessor& processor, int numSamples, int blockSize,
                                     const std::vector<TimedMessage>& messages = {}, int numChannels = 2);

    juce::MidiMessage letterOn (int letterIndex, int channel = 1, juce::uint8 velocity = 102);

    float peakOf (const juce::AudioBuffer<float>& buffer, int channel);
}
