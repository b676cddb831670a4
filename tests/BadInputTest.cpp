#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
    // Any bytes at all, sysex-like runs and truncated messages included.
    void addRandomEvents (juce::MidiBuffer& midi, juce::Random& random, int numSamples)
    {
        const auto count = random.nextInt (40);
        for (int i = 0; i < count; ++i)
        {
            juce::uint8 bytes[64];
            const auto size = 1 + random.nextInt (static_cast<int> (sizeof (bytes)));
            for (int b = 0; b < size; ++b)
                bytes[b] = static_cast<juce::uint8> (random.nextInt (256));

            switch (random.nextInt (4))
            {
                case 0: bytes[0] = 0xf0; bytes[size - 1] = 0xf7; break;
                case 1: bytes[0] = static_cast<juce::uint8> (0x90 | random.nextInt (16)); break;
                default: break;
            }

            midi.addEvent (bytes, size, numSamples > 0 ? random.nextInt (numSamples) : 0);
        }

        // Letters too, so that something sounds while the noise arrives.
        midi.addEvent (letterOn (random.nextInt (numLetters), 1 + random.nextInt (16), juce::uint8 (1 + random.nextInt (127))),
                       numSamples > 0 ? random.nextInt (numSamples) : 0);
    }

    void expectSaneOutput (const juce::AudioBuffer<float>& buffer, int numSamples)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < numSamples; ++i)
            {
                const auto x = buffer.getSample (ch, i);
                ASSERT_TRUE (std::isfinite (x)) << "channel " << ch << " sample " << i;
                ASSERT_LE (std::abs (x), outputGain) << "channel " << ch << " sample " << i;
            }
    }
}

TEST (BadInput, RandomMidiBlockSizesAndRatesGiveBoundedFiniteOutput)
{
    juce::Random random (20261216);
    const double rates[] = { 8000.0, 11025.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0 };
    bool anythingSounded = false;

    for (int round = 0; round < 60; ++round)
    {
        const auto numChannels = 1 + random.nextInt (2);
        VorelProcessor processor;
        processor.setChannelLayoutOfBus (false, 0, numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());

        const auto rate = rates[random.nextInt (static_cast<int> (std::size (rates)))];
        processor.prepareToPlay (rate, 8192);
        SCOPED_TRACE ("round " + std::to_string (round) + " at " + std::to_string (rate) + " Hz");

        juce::AudioBuffer<float> buffer (numChannels, 8192);
        juce::MidiBuffer midi;

        for (int block = 0; block < 12; ++block)
        {
            const int sizes[] = { 0, 1, 2, 31, 32, 33, 64, 500, 4096, 8192, random.nextInt (8193) };
            const auto numSamples = sizes[random.nextInt (static_cast<int> (std::size (sizes)))];
            buffer.setSize (numChannels, numSamples, false, false, true);

            midi.clear();
            addRandomEvents (midi, random, numSamples);
            if (random.nextInt (4) == 0)
                processor.keyboardState.noteOn (1, noteForLetter (random.nextInt (numLetters)), random.nextFloat());

            processor.processBlock (buffer, midi);
            expectSaneOutput (buffer, numSamples);
            EXPECT_TRUE (midi.isEmpty());
            anythingSounded = anythingSounded || (numSamples > 0 && buffer.getMagnitude (0, numSamples) > 0.0f);

            if (random.nextInt (10) == 0)
                processor.releaseResources();
        }
    }

    EXPECT_TRUE (anythingSounded);
}
