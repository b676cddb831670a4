/*
 * Checks that processBlock makes no heap allocation while letters and other notes play. The test
 * first proves the allocation counter sees an allocation. It then warms up a processor and drives
 * it through 200 blocks of random MIDI plus queued keyboard events, counting only around each
 * processBlock call.
 */
#include "AllocationCounter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST (RealtimeSafety, ProcessBlockAllocatesNothing)
{
    if (! allocation_counter::isAvailable())
        GTEST_SKIP() << "this build's allocator cannot be counted";

    // The counter must see a test allocation, or a zero count below would prove nothing; the probe
    // is freed only after counting stops.
    allocation_counter::arm();
    auto probe = std::make_unique<std::vector<int>> (10);
    ASSERT_GT (allocation_counter::disarm(), 0) << "the counter must see an allocation";
    probe.reset();

    VorelProcessor processor;
    processor.prepareToPlay (defaultRate, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // Reserves room before counting starts, so the buffer's storage already exists.
    midi.ensureSize (8192);
    // Seed 7 makes the random events repeat from run to run.
    juce::Random random (7);

    // Warm up once, so the buffers the framework grows on first use exist.
    processor.keyboardState.noteOn (1, noteForLetter (1), 0.8f);
    processor.processBlock (buffer, midi);

    long allocations = 0;
    for (int block = 0; block < 200; ++block)
    {
        midi.clear();
        for (int i = 0; i < 64; ++i)
        {
            // Half the events hit a letter note and the rest any of the 128 notes, on channels 1
            // to 16 with velocities 1 to 127 and offsets 0 to 511.
            const auto note = random.nextBool() ? noteForLetter (random.nextInt (numLetters)) : random.nextInt (128);
            midi.addEvent (random.nextBool() ? juce::MidiMessage::noteOn (1 + random.nextInt (16), note, juce::uint8 (1 + random.nextInt (127)))
                                             : juce::MidiMessage::noteOff (1 + random.nextInt (16), note),
                           random.nextInt (512));
        }

        if (block % 3 == 0)
            processor.keyboardState.noteOn (1, noteForLetter (block % numLetters), 0.8f);
        // Each queued keyboard note-on is released in the next block: block % 3 == 1 uses block -
        // 1, the block that queued it.
        if (block % 3 == 1)
            processor.keyboardState.noteOff (1, noteForLetter ((block - 1) % numLetters), 0.0f);

        // Counting covers processBlock alone, not the building of the MIDI above.
        allocation_counter::arm();
        processor.processBlock (buffer, midi);
        allocations += allocation_counter::disarm();
    }

    EXPECT_EQ (allocations, 0);
    // The word's upper bits count triggers, so more than 200 shows letters kept playing.
    EXPECT_GT (processor.lastTrigger.load() >> 8, 200u) << "letters were playing";
}
