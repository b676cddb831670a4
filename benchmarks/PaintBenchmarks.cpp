#include "FigureReport.h"

#include "editor/SegmentGlyphs.h"
#include "editor/VorelEditor.h"
#include "engine/LetterNotes.h"
#include "engine/VorelProcessor.h"

namespace
{
    constexpr int windowWidth = 620;
    constexpr int windowHeight = 760;
    constexpr double frameSeconds60Hz = 1.0 / 60.0;
    constexpr int highlightedLetter = 25;

    enum DisplayState
    {
        intro,
        idle,
        highlight
    };

    double benchClockMs = 0.0;
    double benchClock() { return benchClockMs; }

    juce::Image softwareImage()
    {
        return juce::Image (juce::Image::ARGB, windowWidth, windowHeight, true, juce::SoftwareImageType());
    }

    // An editor brought into one display state through its own timer and the
    // processor's trigger word, as the plug-in gets there.
    struct EditorInState
    {
        explicit EditorInState (DisplayState state)
        {
            processor.prepareToPlay (44100.0, 512);
            editor = std::make_unique<VorelEditor> (processor, benchClock);

            if (state == intro)
                return;

            benchClockMs += 2000.0;
            editor->timerCallback();

            if (state == highlight)
            {
                playLetter();
                editor->timerCallback();
            }
        }

        // One audio block that records the letter in the trigger word.
        void playLetter()
        {
            juce::AudioBuffer<float> audio (2, 512);
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, noteForLetter (highlightedLetter), juce::uint8 (100)), 0);
            processor.processBlock (audio, midi);
        }

        bool reached (DisplayState state) const
        {
            return editor->isShowingIntro() == (state == intro)
                   && editor->getHighlightedLetter() == (state == highlight ? highlightedLetter : -1);
        }

        VorelProcessor processor;
        std::unique_ptr<VorelEditor> editor;
    };

    DisplayState stateOf (const benchmark::State& state) { return static_cast<DisplayState> (state.range (0)); }

    // The editor's own paint: every step of the console, keys left out.
    void ConsolePaint (benchmark::State& state)
    {
        EditorInState subject (stateOf (state));
        if (! subject.reached (stateOf (state)))
        {
            state.SkipWithError ("the editor did not reach the display state");
            return;
        }

        auto image = softwareImage();

        for (auto _ : state)
        {
            juce::Graphics g (image);
            subject.editor->paint (g);
        }
    }

    // The whole window as the framework draws it: the console, then the 26 keys.
    void WindowPaint (benchmark::State& state)
    {
        EditorInState subject (stateOf (state));
        auto image = softwareImage();

        for (auto _ : state)
        {
            juce::Graphics g (image);
            subject.editor->paintEntireComponent (g, false);
        }
    }

    void SegmentLetter (benchmark::State& state)
    {
        auto image = softwareImage();

        for (auto _ : state)
        {
            juce::Graphics g (image);
            drawSegmentLetter (g, 'K', { 378.0f, 191.0f, 27.0f, 45.0f });
        }
    }

    // Step 2 of the console alone: the casing's drop shadow, drawn with the
    // same call and geometry as the paint draws it.
    void CasingShadow (benchmark::State& state)
    {
        auto image = softwareImage();
        juce::Path casing;
        casing.addRoundedRectangle (22.0f, 14.0f, 576.0f, 725.0f, 40.0f, 40.0f);
        const juce::DropShadow shadow (juce::Colours::black.withAlpha (0.6f), 18, { 0, 9 });

        for (auto _ : state)
        {
            juce::Graphics g (image);
            shadow.drawForPath (g, casing);
        }
    }

    // Counts the editor's whole repaints without painting anything.
    struct RepaintCounter : public juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++repaints; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { return true; } // a key's own repaint
        void releaseResources() override {}

        long repaints = 0;
    };

    // A display tick with nothing new to show: it should cost next to nothing
    // and repaint nothing.
    void IdleTick (benchmark::State& state)
    {
        EditorInState subject (idle);
        auto* counter = new RepaintCounter();
        subject.editor->setCachedComponentImage (counter); // the editor owns it
        subject.editor->setVisible (true);                 // hidden components never repaint
        counter->repaints = 0;

        for (auto _ : state)
            subject.editor->timerCallback();

        const auto idleRepaints = counter->repaints;
        state.counters["repaints"] = static_cast<double> (idleRepaints);

        // The counter must see the repaint of a real change.
        subject.playLetter();
        subject.editor->timerCallback();

        if (idleRepaints != 0)
            state.SkipWithError ("an idle tick repainted");
        else if (counter->repaints != 1)
            state.SkipWithError ("the repaint counter missed a change");
    }

    void displayStates (benchmark::internal::Benchmark* b)
    {
        b->Arg (intro)->Arg (idle)->Arg (highlight)->Unit (benchmark::kMillisecond);
    }

    bool declarePaintRatios()
    {
        const char* names[] = { "intro", "idle", "highlight" };

        for (int s = intro; s <= highlight; ++s)
        {
            const auto arg = "/" + std::to_string (s);
            const auto where = std::string (" (") + names[s] + ")";
            figures::declareRatio ({ "console paint / 60 Hz frame" + where, "ConsolePaint" + arg, "", 0.0, frameSeconds60Hz });
            figures::declareRatio ({ "window paint with keys / 60 Hz frame" + where, "WindowPaint" + arg, "", 0.0, frameSeconds60Hz });
            figures::declareRatio ({ "casing shadow / console paint" + where, "CasingShadow", "ConsolePaint" + arg });
            figures::declareRatio ({ "casing shadow / the console's other steps" + where, "CasingShadow", "ConsolePaint" + arg, 0.0, 0.0, "CasingShadow" });
        }

        figures::declareRatio ({ "casing shadow / 60 Hz frame", "CasingShadow", "", 0.0, frameSeconds60Hz });
        figures::declareRatio ({ "one drawSegmentLetter / console paint (idle)", "SegmentLetter", "ConsolePaint/1" });
        figures::declareRatio ({ "idle tick / 60 Hz frame", "IdleTick", "", 0.0, frameSeconds60Hz });
        return true;
    }

    [[maybe_unused]] const bool paintRatiosDeclared = declarePaintRatios();
}

BENCHMARK (ConsolePaint)->Apply (displayStates);
BENCHMARK (WindowPaint)->Apply (displayStates);
BENCHMARK (SegmentLetter)->Unit (benchmark::kMicrosecond);
BENCHMARK (CasingShadow)->Unit (benchmark::kMillisecond);
BENCHMARK (IdleTick);
