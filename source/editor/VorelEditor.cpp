/*
 * Builds the console window's 26 letter keys in a grid seven keys wide and drives the display
 * state from a 30 Hz timer. The display state lives in showingIntro and highlightedLetter. The
 * timer compares the processor's trigger word with the last one seen, so it catches letters from
 * the host and from the keys alike. A key press also sets the highlight directly, so it lights
 * before the next tick. Every time stamp comes from the injected clock, which lets tests step
 * through the intro and the highlight's expiry.
 */
#include "VorelEditor.h"

#include "BinaryData.h"
#include "LetterButton.h"
#include "../engine/TriggerWord.h"
#include "../engine/VorelProcessor.h"

namespace
{
    constexpr int editorWidth = 620;
    constexpr int editorHeight = 760;
    // The display is polled at this rate, so a new letter shows at most about 33 ms after the
    // trigger word changes.
    constexpr int displayTicksPerSecond = 30;

    constexpr double introLengthMs = 2000.0;
    constexpr double highlightLengthMs = 1000.0;

    // One row of seven keys per octave of the letter notes.
    constexpr int keysPerRow = 7;
    constexpr int keyGridX = 80;
    constexpr int keyGridY = 396;
    constexpr int keyPitchX = 67;
    constexpr int keyPitchY = 49;
    constexpr int keyWidth = 58;
    constexpr int keyHeight = 38;
}

VorelEditor::VorelEditor (VorelProcessor& p, Clock clockToUse)
    : juce::AudioProcessorEditor (p),
      processorRef (p),
      introStartMs (clockToUse()),
      lastSeenTrigger (p.lastTrigger.load (std::memory_order_relaxed)),
      clock (clockToUse)
{
    for (int i = 0; i < numLetters; ++i)
    {
        auto& key = letterButtons[static_cast<size_t> (i)];
        key = std::make_unique<LetterButton> (letterName (i), i, processorRef);
        addAndMakeVisible (*key);
        // The editor owns the buttons, so the captured this outlives every call of the callback.
        key->onPress = [this, i] { letterPressed (i); };
    }

    logo = juce::ImageCache::getFromMemory (BinaryData::VorelTinkaLogo_png, BinaryData::VorelTinkaLogo_pngSize);

    setSize (editorWidth, editorHeight);
    startTimerHz (displayTicksPerSecond);
}

VorelEditor::~VorelEditor() = default;

void VorelEditor::resized()
{
    // Example: key 10 (K) sits in column 3, row 1, at x 281 and y 445. The fourth row holds only
    // keys 21 to 25.
    for (int i = 0; i < numLetters; ++i)
        letterButtons[static_cast<size_t> (i)]->setBounds (keyGridX + keyPitchX * (i % keysPerRow),
                                                           keyGridY + keyPitchY * (i / keysPerRow),
                                                           keyWidth, keyHeight);
}

void VorelEditor::letterPressed (int letterIndex)
{
    // Presses during the intro are ignored. When the intro ends it adopts the current trigger
    // word, so those notes never light either.
    if (showingIntro)
        return;

    // The trigger word is left alone, so the tick still sees this key's own note.
    highlightedLetter = letterIndex;
    highlightStartMs = clock();
    repaint();
}

void VorelEditor::timerCallback()
{
    const auto now = clock();
    const auto trigger = processorRef.lastTrigger.load (std::memory_order_relaxed);

    if (showingIntro)
    {
        if (now - introStartMs < introLengthMs)
            return;

        // Letters played before or during the intro are never shown.
        showingIntro = false;
        // Adopting the current word means the first change seen afterwards is a letter played
        // after the intro.
        lastSeenTrigger = trigger;
        highlightedLetter = -1;
        repaint();
        return;
    }

    // The count in the upper bits makes a repeat of the same letter a change too.
    if (trigger != lastSeenTrigger)
    {
        highlightStartMs = now;
        highlightedLetter = TriggerWord::lastLetter (trigger);
        lastSeenTrigger = trigger;
        repaint();
    }
    else if (highlightedLetter >= 0 && now - highlightStartMs >= highlightLengthMs)
    {
        highlightedLetter = -1;
        repaint();
    }
}
