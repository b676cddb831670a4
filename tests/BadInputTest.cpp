/*
 * Feeds the processor malformed input: random MIDI bytes, odd block sizes, and unusable or absurd
 * sample rates. It checks that the output stays finite and within the output gain, and that the
 * MIDI buffer always comes back empty. A fixed random seed makes every run replay the same input.
 * Unusable rates must give silence while letters still count, and a later usable rate must play
 * exactly as a fresh instance would.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace testing_support;

namespace
{
    // Any bytes at all, sysex-like runs and truncated messages included.
    void addRandomEvents (juce::MidiBuffer& midi, juce::Random& random, int numSamples)
    {
        // Up to 39 random events are added, then one letter.
        const auto count = random.nextInt (40);
        for (int i = 0; i < count; ++i)
        {
            juce::uint8 bytes[64];
            const auto size = 1 + random.nextInt (static_cast<int> (sizeof (bytes)));
            for (int b = 0; b < size; ++b)
                bytes[b] = static_cast<juce::uint8> (random.nextInt (256));

            switch (random.nextInt (4))
            {
                // A one-byte event gets 0xf7 written over its 0xf0, leaving a lone end byte.
                case 0: bytes[0] = 0xf0; bytes[size - 1] = 0xf7; break;
                // The data bytes stay random, so these note-ons may be cut short or carry values
                // above 127.
                case 1: bytes[0] = static_cast<juce::uint8> (0x90 | random.nextInt (16)); break;
                default: break;
            }

            // A block of no frames gets every event at time 0.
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
    // The seed is fixed, so a failing round replays exactly.
    juce::Random random (20261216);
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    // The last seven entries are unusable or absurd rates mixed in with the ordinary ones.
    const double rates[] = { 8000.0, 11025.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0,
                             0.0, -44100.0, std::nan (""), infinity, -infinity, 1.0e-300, 1.0e12 };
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
            // The buffer was allocated at 8192 frames and setSize avoids reallocating, so every
            // size here fits without growing it.
            const int sizes[] = { 0, 1, 2, 31, 32, 33, 64, 500, 4096, 8192, random.nextInt (8193) };
            const auto numSamples = sizes[random.nextInt (static_cast<int> (std::size (sizes)))];
            buffer.setSize (numChannels, numSamples, false, false, true);

            midi.clear();
            addRandomEvents (midi, random, numSamples);
            // One block in four also queues an on-screen key note, with a velocity anywhere from 0
            // to 1.
            if (random.nextInt (4) == 0)
                processor.keyboardState.noteOn (1, noteForLetter (random.nextInt (numLetters)), random.nextFloat());

            processor.processBlock (buffer, midi);
            expectSaneOutput (buffer, numSamples);
            // processBlock clears the MIDI it was given, so nothing passes through.
            EXPECT_TRUE (midi.isEmpty());
            // This guards against the bounds passing only because nothing ever rendered.
            anythingSounded = anythingSounded || (numSamples > 0 && buffer.getMagnitude (0, numSamples) > 0.0f);

            // An occasional releaseResources cuts the voice mid-stream with a hard stop.
            if (random.nextInt (10) == 0)
                processor.releaseResources();
        }
    }

    EXPECT_TRUE (anythingSounded);
}

// A host that prepares with a rate that is no rate gets silence, though the
// letters still count; the next usable rate plays them as ever.
TEST (BadInput, AnUnusableRateIsSilentUntilAUsableOneIsPrepared)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    const std::pair<const char*, double> unusableRates[] = {
        { "zero", 0.0 },        { "minus zero", -0.0 },     { "negative", -44100.0 },
        { "NaN", std::nan ("") }, { "infinity", infinity }, { "minus infinity", -infinity },
    };

    VorelProcessor reference;
    reference.prepareToPlay (defaultRate, 512);
    // A fresh instance playing letter 10 at frame 100 is the baseline that every recovery must
    // match.
    const auto expected = render (reference, 30000, 512, { { 100, letterOn (10) } });
    ASSERT_GT (expected.getMagnitude (0, 30000), 0.0f);

    for (const auto& [what, rate] : unusableRates)
    {
        SCOPED_TRACE (what);
        VorelProcessor processor;
        processor.prepareToPlay (defaultRate, 512);
        // Letter 3 is still sounding when the bad rate arrives.
        render (processor, 2000, 512, { { 0, letterOn (3) } });

        // A letter sounding when the bad rate arrives is cut, and none starts.
        processor.prepareToPlay (rate, 512);
        const auto silent = render (processor, 30000, 512, { { 100, letterOn (10) }, { 20000, letterOn (25) } });
        EXPECT_EQ (silent.getMagnitude (0, 30000), 0.0f);
        // 0x31A traced: letters 3, 10 and 25 give a count of 3, which is 0x300, plus 25 + 1 = 0x1A
        // in the low byte.
        EXPECT_EQ (processor.lastTrigger.load(), 0x31Au) << "three letters counted, Z last";

        processor.prepareToPlay (defaultRate, 512);
        // Matching the fresh reference sample for sample shows that nothing from the bad period
        // lingers.
        const auto played = render (processor, 30000, 512, { { 100, letterOn (10) } });
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 30000; ++i)
                ASSERT_EQ (played.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << " sample " << i;
    }
}

// Rates that are numbers but absurd keep their old behaviour: whatever they
// play stays finite and within the gain.
TEST (BadInput, AbsurdButFiniteRatesGiveBoundedFiniteOutput)
{
    // Every one of these passes the usability check, from the smallest subnormal to the largest
    // double, so the synthesiser renders at each.
    for (const auto rate : { 4.9e-324, 1.0e-300, 1.0e-3, 1.0e12, 1.0e300, std::numeric_limits<double>::max() })
    {
        SCOPED_TRACE (rate);
        VorelProcessor processor;
        processor.prepareToPlay (rate, 512);
        const auto out = render (processor, 8192, 512, { { 0, letterOn (10) }, { 4000, letterOn (0) } });
        expectSaneOutput (out, 8192);
        // Two letters are counted, giving 0x200, with A (index 0 + 1) played last.
        EXPECT_EQ (processor.lastTrigger.load(), 0x201u);
    }
}
