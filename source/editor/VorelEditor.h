#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "../engine/LetterNotes.h"

#include <array>
#include <memory>

class LetterButton;
class VorelProcessor;

// The console window: 26 letter keys and a display that shows "HELLO" for
// 2 s, then "_", and for 1 s the letter played last.
class VorelEditor : public juce::AudioProcessorEditor,
                    public juce::Timer
{
public:
    // The display's time source in milliseconds; tests pass their own.
    using Clock = double (*)();

    explicit VorelEditor (VorelProcessor& p, Clock clockToUse = juce::Time::getMillisecondCounterHiRes);
    ~VorelEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    bool isShowingIntro() const noexcept    { return showingIntro; }
    int getHighlightedLetter() const noexcept { return highlightedLetter; }

private:
    void letterPressed (int letterIndex);

    VorelProcessor& processorRef;
    std::array<std::unique_ptr<LetterButton>, numLetters> letterButtons;

protected:
    // Reachable from a subclass so that a test can stand in for a logo that
    // failed to decode.
    juce::Image logo;

private:
    int highlightedLetter = -1;
    bool showingIntro = true;
    double introStartMs;
    double highlightStartMs = 0.0;
    juce::uint64 lastSeenTrigger;
    Clock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelEditor)
};
