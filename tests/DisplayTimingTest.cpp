// The display's intro, idle and highlight states, driven by a test clock:
// ticks and key presses at chosen times, MIDI through real audio blocks.

#include "EditorTestSupport.h"

#include "editor/LetterButton.h"
#include "editor/VorelEditor.h"

#include <string>

using namespace editortest;

namespace
{
    // Step times are added to this. A step at 2000 ms sets the clock to 52000, and the editor has
    // been running since 50000.
    constexpr double startMs = 50000.0; // the clock when the editor is made
    // What getHighlightedLetter returns when no letter is highlighted.
    constexpr int none = -1;
    // Letter indices in alphabet order, which are also the editor's child indices for the keys.
    constexpr int letterA = 0, letterB = 1, letterC = 2, letterK = 10, letterL = 11;
    // MIDI note numbers. The scenarios expect noteK to highlight letterK, and 61 to highlight
    // nothing.
    constexpr int noteA = 60, noteB = 62, noteC = 64, noteK = 77, noteL = 79, noteZ = 103;

    // tick, press and rightPress set the clock and act on the editor. The other three act only on
    // the processor and must leave the display unchanged.
    enum class Action { tick, press, rightPress, midiNote, audioBlock, triggerShows };

    struct Step
    {
        Action action;
        double atMs;       // after the editor was made (tick, press)
        int value;         // key, note or letter, by action
        bool intro;        // expected afterwards (tick, press)
        // The letter expected to be highlighted after a tick or press, or none.
        int letter;
        // True when the step must cause exactly one whole-editor repaint, false when it must cause
        // none.
        bool repaints;
        // Used only by midiNote. A velocity of 0 makes a silent note-on, which must change
        // nothing.
        juce::uint8 velocity = 100;
    };

    Step tick (double atMs, bool intro, int letter, bool repaints)  { return { Action::tick, atMs, 0, intro, letter, repaints }; }
    // Expects the intro to be over.
    Step tickIdle (double atMs, int letter, bool repaints)          { return tick (atMs, false, letter, repaints); }
    Step press (double atMs, int key, int letter, bool repaints)    { return { Action::press, atMs, key, false, letter, repaints }; }
    // During the intro a press shows no letter and causes no repaint.
    Step pressInIntro (double atMs, int key)                        { return { Action::press, atMs, key, true, none, false }; }
    // A right press never repaints. letter is the highlight that must remain.
    Step rightPress (double atMs, int key, int letter)              { return { Action::rightPress, atMs, key, false, letter, false }; }
    Step midiNote (int note, juce::uint8 velocity = 100)            { return { Action::midiNote, 0, note, false, none, false, velocity }; }
    Step audioBlock()                                               { return { Action::audioBlock, 0, 0, false, none, false }; }
    // value holds the letter index that the processor's trigger word must name.
    Step triggerShows (int letter)                                  { return { Action::triggerShows, 0, letter, false, none, false }; }

    struct Scenario
    {
        std::string name;
        // Played through the processor before the editor is built.
        std::vector<int> notesBeforeEditor;
        std::vector<Step> steps;
    };

    // Lets gtest print a scenario by its name instead of as raw bytes.
    void PrintTo (const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

    // Most scenarios start here. The tick at 2000 ms ends the intro with one repaint and no letter
    // shown.
    const Step introEnds = tickIdle (2000.0, none, true);

    std::vector<Scenario> scenarios()
    {
        // Highlights last 1000 ms from the tick or press that shows the letter. A press at 2100
        // shows K at once and clears at the first tick at or after 3100. When a tick then sees the
        // press's note in the audio, the highlight restarts from that tick, so a tick at 2130
        // moves the clearing to 3130.
        return {
            { "IntroEndsAtTheFirstTickAtOrAfter2000ms", {},
              { tick (33.0, true, none, false), tick (1999.9, true, none, false),
                tickIdle (2000.0, none, true), tickIdle (2033.0, none, false) } },

            { "PressWithoutAudioHighlightsUntilTheFirstTickAtOrAfter1000ms", {},
              { introEnds, press (2100.0, letterK, letterK, true),
                tickIdle (3099.9, letterK, false), tickIdle (3100.0, none, true), tickIdle (3133.0, none, false) } },

            { "OfSeveralLettersBetweenTicksTheLastShowsFromThatTick", {},
              { introEnds, midiNote (noteA), midiNote (noteB), midiNote (noteC),
                tickIdle (2500.0, letterC, true), tickIdle (3499.9, letterC, false), tickIdle (3500.0, none, true) } },

            { "SameLetterAgainWithin1000msStartsTheHighlightAgain", {},
              { introEnds, midiNote (noteK), tickIdle (2100.0, letterK, true),
                midiNote (noteK), tickIdle (2700.0, letterK, true),
                tickIdle (3100.0, letterK, false), tickIdle (3699.9, letterK, false), tickIdle (3700.0, none, true) } },

            { "KeyDuringTheIntroSoundsButIsNeverShown", {},
              { pressInIntro (500.0, letterK), audioBlock(), triggerShows (letterK),
                tick (1999.9, true, none, false), introEnds, tickIdle (2033.0, none, false) } },

            { "MidiDuringTheIntroIsNeverShown", {},
              { tick (100.0, true, none, false), midiNote (noteA), tick (133.0, true, none, false),
                midiNote (noteL), introEnds, tickIdle (2033.0, none, false) } },

            { "TriggerWordSetBeforeTheEditorIsNeverShown", { noteZ },
              { tick (33.0, true, none, false), introEnds, tickIdle (2033.0, none, false) } },

            { "PressWithAudioRunningRestartsAtTheTickThatSeesItsNote", {},
              { introEnds, press (2100.0, letterK, letterK, true), audioBlock(), triggerShows (letterK),
                tickIdle (2130.0, letterK, true), tickIdle (3100.0, letterK, false),
                tickIdle (3129.9, letterK, false), tickIdle (3130.0, none, true) } },

            { "TickSeeingAChangeAndAnExpiryRenewsTheHighlight", {},
              { introEnds, midiNote (noteK), tickIdle (2100.0, letterK, true), midiNote (noteL),
                tickIdle (3100.0, letterL, true), tickIdle (4099.9, letterL, false), tickIdle (4100.0, none, true) } },

            { "NonLetterAndSilentNoteOnsLeaveTheDisplayAlone", {},
              { introEnds, midiNote (61), tickIdle (2100.0, none, false),
                midiNote (noteA, 0), tickIdle (2200.0, none, false) } },

            { "PressDuringAHighlightShowsTheNewLetterAtOnce", {},
              { introEnds, midiNote (noteK), tickIdle (2100.0, letterK, true),
                press (2200.0, letterA, letterA, true), tickIdle (3199.9, letterA, false), tickIdle (3200.0, none, true) } },

            { "PressLeavesAnUnseenLetterToTheNextTick", {},
              { introEnds, midiNote (noteL), press (2100.0, letterK, letterK, true), tickIdle (2130.0, letterL, true) } },

            { "RightPressChangesNothing", {},
              { introEnds, rightPress (2100.0, letterB, none), audioBlock(), tickIdle (2133.0, none, false) } },
        };
    }

    class DisplayTiming : public ::testing::TestWithParam<Scenario> {};

    // Relies on the editor's children being the keys in letter order.
    LetterButton& keyOf (VorelEditor& editor, int letterIndex)
    {
        auto* key = dynamic_cast<LetterButton*> (editor.getChildComponent (letterIndex));
        EXPECT_NE (key, nullptr);
        return *key;
    }
}

TEST_P (DisplayTiming, FollowsTheStateTable)
{
    const auto& scenario = GetParam();

    VorelProcessor processor;
    // Prepared so that playNote and runBlock can process 512-frame blocks at 44100 Hz.
    processor.prepareToPlay (44100.0, 512);

    for (const auto note : scenario.notesBeforeEditor)
        playNote (processor, note);

    // Set before construction, so the editor's timing starts from startMs.
    nowMs = startMs;
    VorelEditor editor (processor, testClock);
    editor.setVisible (true);
    // Stays valid for the whole test, since the editor owns it and outlives the loop.
    auto* repaints = new RepaintCounter();
    editor.setCachedComponentImage (repaints); // the editor owns it

    EXPECT_TRUE (editor.isShowingIntro());
    EXPECT_EQ (editor.getHighlightedLetter(), none);

    for (size_t i = 0; i < scenario.steps.size(); ++i)
    {
        const auto& step = scenario.steps[i];
        // Failures report the index of the step they occurred in.
        SCOPED_TRACE ("step " + std::to_string (i));

        // Taken before the step, for the steps that must change nothing.
        const auto introBefore = editor.isShowingIntro();
        const auto letterBefore = editor.getHighlightedLetter();
        const auto repaintsBefore = repaints->wholeRepaints;
        auto changesDisplay = true;

        switch (step.action)
        {
            case Action::tick:
                nowMs = startMs + step.atMs;
                // Calling the timer callback directly makes each tick happen at exactly the set
                // time, with no real timer involved.
                editor.timerCallback();
                break;

            case Action::press:
                nowMs = startMs + step.atMs;
                // keyOf looks up the key by letter index, and click sends a left mouse-down and
                // mouse-up to it.
                click (keyOf (editor, step.value));
                break;

            case Action::rightPress:
                nowMs = startMs + step.atMs;
                click (keyOf (editor, step.value), juce::ModifierKeys::rightButtonModifier);
                break;

            case Action::midiNote:
                // Runs a whole audio block. The display must wait for the editor's next tick.
                playNote (processor, step.value, step.velocity);
                changesDisplay = false;
                break;

            case Action::audioBlock:
                runBlock (processor);
                changesDisplay = false;
                break;

            case Action::triggerShows:
                // The trigger word's low byte is the letter index plus one: K, index 10, gives 11.
                EXPECT_EQ (processor.lastTrigger.load() & 0xff, static_cast<juce::uint64> (step.value + 1));
                changesDisplay = false;
                break;
        }

        if (changesDisplay)
        {
            EXPECT_EQ (editor.isShowingIntro(), step.intro);
            EXPECT_EQ (editor.getHighlightedLetter(), step.letter);
            // Exactly one whole repaint when expected, so a step that repaints twice also fails.
            EXPECT_EQ (repaints->wholeRepaints - repaintsBefore, step.repaints ? 1 : 0);
        }
        else
        {
            // Only the editor's own tick or a key press changes what it shows.
            EXPECT_EQ (editor.isShowingIntro(), introBefore);
            EXPECT_EQ (editor.getHighlightedLetter(), letterBefore);
            EXPECT_EQ (repaints->wholeRepaints, repaintsBefore);
        }
    }
}

// Scenario names become test names, so each one has to be a unique identifier.
INSTANTIATE_TEST_SUITE_P (Transitions, DisplayTiming, ::testing::ValuesIn (scenarios()),
                          [] (const ::testing::TestParamInfo<Scenario>& caseInfo) { return caseInfo.param.name; });

TEST (DisplayTimingSetup, EditorFromTheProcessorIsAFixedSizeConsoleInItsIntro)
{
    VorelProcessor processor;
    // Built the way a host asks for it, rather than with the test clock.
    auto* editor = dynamic_cast<VorelEditor*> (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    EXPECT_EQ (editor->getWidth(), 620);
    EXPECT_EQ (editor->getHeight(), 760);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_TRUE (editor->isTimerRunning());
    EXPECT_EQ (editor->getTimerInterval(), 33); // 30 ticks a second
    EXPECT_TRUE (editor->isShowingIntro());
    EXPECT_EQ (editor->getHighlightedLetter(), none);

    // The processor is told before the editor is deleted, so that it drops its pointer to the
    // editor it created.
    processor.editorBeingDeleted (editor);
    delete editor;
}
