#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace testing_support;

// Cases the fuzz target ran into; each failed before its fix.

namespace
{
    constexpr juce::uint8 letterK = 77; // note and velocity byte alike

    // Leaves a letter's note in the memory the next call's locals take, so
    // that bytes a message does not have read as a letter, not as zeros.
    [[gnu::noinline]] void fillStackWith (juce::uint8 value)
    {
        volatile juce::uint8 junk[16384];
        for (auto& byte : junk)
            byte = value;
    }

    struct TruncatedNoteOn
    {
        const char* name;
        std::vector<juce::uint8> bytes;
    };
}

// A note-on cut short by a broken stream has no note or velocity: it neither
// counts nor sounds, whatever lies in memory after it.
TEST (FuzzRegression, TruncatedNoteOnsNeitherCountNorSound)
{
    const TruncatedNoteOn cases[] = {
        { "status byte alone", { 0x90 } },
        { "status and note", { 0x90, letterK } },
        { "channel 16, status and note", { 0x9f, 60 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VorelProcessor processor;
        processor.prepareToPlay (defaultRate, 512);

        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        midi.addEvent (c.bytes.data(), static_cast<int> (c.bytes.size()), 0);
        ASSERT_EQ (midi.getNumEvents(), 1);

        fillStackWith (letterK);
        processor.processBlock (block, midi);

        EXPECT_EQ (processor.lastTrigger.load(), 0u);
        EXPECT_EQ (peakOf (block, 0), 0.0f);
        EXPECT_EQ (peakOf (render (processor, 4096, 512), 0), 0.0f);
    }
}

// The same broken event before a whole letter note-on leaves that letter alone.
TEST (FuzzRegression, TruncatedNoteOnBeforeALetterLeavesTheLetter)
{
    VorelProcessor processor;
    processor.prepareToPlay (defaultRate, 512);

    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    const juce::uint8 truncated[] = { 0x90, letterK };
    midi.addEvent (truncated, 2, 0);
    midi.addEvent (letterOn (3), 10);

    fillStackWith (letterK);
    processor.processBlock (block, midi);

    EXPECT_EQ (processor.lastTrigger.load(), 0x104u) << "one note-on, of D";
    EXPECT_GT (peakOf (render (processor, 4096, 512), 0), 0.0f);
}

// A host may call with a block of no frames. A key pressed before it is merged
// there and must sound from the next block on, not only count.
TEST (FuzzRegression, KeyPressMergedIntoAnEmptyBlockSoundsNext)
{
    VorelProcessor processor;
    processor.prepareToPlay (defaultRate, 512);
    processor.keyboardState.noteOn (1, noteForLetter (10), 0.8f);

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    processor.processBlock (empty, midi);
    EXPECT_EQ (processor.lastTrigger.load(), 0x10bu);

    // Against the same key press merged into a block of its own.
    VorelProcessor reference;
    reference.prepareToPlay (defaultRate, 512);
    reference.keyboardState.noteOn (1, noteForLetter (10), 0.8f);

    const auto played = render (processor, 4096, 512);
    const auto expected = render (reference, 4096, 512);
    EXPECT_GT (peakOf (played, 0), 0.0f);
    EXPECT_FLOAT_EQ (peakOf (played, 0), peakOf (expected, 0));
}
