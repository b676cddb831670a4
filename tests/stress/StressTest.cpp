#include "EditorTestSupport.h"
#include "TestSupport.h"

#include "editor/LetterButton.h"
#include "editor/VorelEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_support;

namespace
{
    // At least this long, and until enough has happened, but never longer than
    // the cap: sanitizer builds on two cores run many times slower.
    constexpr double minimumSeconds = 3.0;
    constexpr double maximumSeconds = 15.0;
    constexpr long wantedEditors = 10;
    constexpr long wantedLetterNoteOns = 300;
    constexpr int audioBlockFrames = 128;
    // The test's clock runs fast, so that intros end and highlights come and
    // go within an editor's short life.
    constexpr double tickMs = 200.0;

    // The audio thread, rendering back to back as a host's does; now and then
    // the host's own MIDI carries a letter too, so both paths meet in one block.
    struct AudioThread
    {
        explicit AudioThread (VorelProcessor& p) : processor (p), thread ([this] { run(); }) {}
        ~AudioThread() { finish(); }

        void finish()
        {
            stop.store (true);
            if (thread.joinable())
                thread.join();
        }

        void run()
        {
            juce::AudioBuffer<float> buffer (2, audioBlockFrames);
            juce::MidiBuffer midi;
            midi.ensureSize (1024);
            long block = 0;

            while (! stop.load())
            {
                if (++block % 97 == 0)
                {
                    midi.addEvent (letterOn (static_cast<int> (block % numLetters)), static_cast<int> (block % audioBlockFrames));
                    hostLetterNoteOns.fetch_add (1);
                }

                processor.processBlock (buffer, midi);
                blocks.fetch_add (1);

                const auto peak = juce::jmax (buffer.getMagnitude (0, 0, audioBlockFrames), buffer.getMagnitude (1, 0, audioBlockFrames));
                if (! (peak <= outputGain))
                    badBlocks.fetch_add (1);
            }
        }

        VorelProcessor& processor;
        std::atomic<bool> stop { false };
        std::atomic<long> blocks { 0 }, badBlocks { 0 }, hostLetterNoteOns { 0 };
        std::thread thread;
    };

    // A host asking for the state from a thread of its own.
    struct StateThread
    {
        explicit StateThread (VorelProcessor& p) : processor (p), thread ([this] { run(); }) {}
        ~StateThread() { finish(); }

        void finish()
        {
            stop.store (true);
            if (thread.joinable())
                thread.join();
        }

        void run()
        {
            juce::MemoryBlock first;
            processor.getStateInformation (first);

            while (! stop.load())
            {
                juce::MemoryBlock state;
                processor.getStateInformation (state);
                if (state != first)
                    differentStates.fetch_add (1);
                requests.fetch_add (1);
                std::this_thread::yield();
            }
        }

        VorelProcessor& processor;
        std::atomic<bool> stop { false };
        std::atomic<long> requests { 0 }, differentStates { 0 };
        std::thread thread;
    };

    LetterButton& keyOf (juce::Component& editor, int letterIndex)
    {
        return *dynamic_cast<LetterButton*> (editor.getChildComponent (letterIndex));
    }
}

// The message thread presses keys (by mouse and straight into the keyboard
// state), runs the display's ticks and opens and closes editors, while the
// audio thread renders without pause and a third thread asks for the state.
// Run under ThreadSanitizer by scripts/stress.sh.
TEST (Stress, KeysTicksEditorsAndStateAgainstARunningAudioThread)
{
    VorelProcessor processor;
    processor.prepareToPlay (defaultRate, audioBlockFrames);

    long letterNoteOnsSent = 0;
    long editorsOpened = 0;
    juce::Random random (31337);
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    auto closeEditor = [&]
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
        editor.reset();
    };

    {
        AudioThread audio (processor);
        StateThread state (processor);

        const auto start = juce::Time::getMillisecondCounterHiRes();
        auto secondsSoFar = [start] { return (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0; };

        while (secondsSoFar() < maximumSeconds
               && (secondsSoFar() < minimumSeconds || editorsOpened < wantedEditors || letterNoteOnsSent < wantedLetterNoteOns))
        {
            switch (random.nextInt (8))
            {
                case 0: // open an editor, alternately as the wrapper does and with the test's clock
                    if (editor == nullptr)
                    {
                        if (editorsOpened % 2 == 0)
                            editor.reset (processor.createEditorIfNeeded());
                        else
                            editor = std::make_unique<VorelEditor> (processor, editortest::testClock);
                        ++editorsOpened;
                    }
                    break;

                case 1:
                    if (random.nextInt (16) == 0)
                        closeEditor();
                    break;

                case 2: // a click with the left or middle button plays the letter
                case 3:
                    if (editor != nullptr)
                    {
                        const auto button = random.nextBool() ? juce::ModifierKeys::leftButtonModifier
                                                              : juce::ModifierKeys::middleButtonModifier;
                        editortest::click (keyOf (*editor, random.nextInt (numLetters)), button);
                        ++letterNoteOnsSent;
                    }
                    break;

                case 4: // a right click only draws the key down
                    if (editor != nullptr)
                        editortest::click (keyOf (*editor, random.nextInt (numLetters)), juce::ModifierKeys::rightButtonModifier);
                    break;

                case 5: // straight into the keyboard state; notes off the letters count for nothing
                {
                    const auto letter = random.nextBool();
                    const auto note = letter ? noteForLetter (random.nextInt (numLetters)) : 59;
                    processor.keyboardState.noteOn (1 + random.nextInt (16), note, 0.1f + 0.9f * random.nextFloat());
                    processor.keyboardState.noteOff (1, note, 0.0f);
                    letterNoteOnsSent += letter ? 1 : 0;
                    break;
                }

                default: // the display's ticks
                    editortest::nowMs += tickMs;
                    if (editor != nullptr)
                        dynamic_cast<VorelEditor&> (*editor).timerCallback();
                    break;
            }

            std::this_thread::yield();
        }

        state.finish();
        audio.finish();

        EXPECT_GT (audio.blocks.load(), 1000);
        EXPECT_EQ (audio.badBlocks.load(), 0);
        EXPECT_GT (state.requests.load(), 100);
        EXPECT_EQ (state.differentStates.load(), 0);
        letterNoteOnsSent += audio.hostLetterNoteOns.load();
    }

    closeEditor();
    EXPECT_GE (editorsOpened, wantedEditors);

    // Key events queued after the audio thread's last block arrive with the next one.
    juce::AudioBuffer<float> buffer (2, audioBlockFrames);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    EXPECT_GE (letterNoteOnsSent, wantedLetterNoteOns);
    EXPECT_EQ (static_cast<long> (processor.lastTrigger.load() >> 8), letterNoteOnsSent);
}
