/*
 * Draws one letter key of the console and turns mouse presses on it into note-on and note-off
 * messages, on channel 1, in the processor's keyboard state, for the note noteForLetter gives the
 * key's index. The constructor keeps the index and a plain pointer to the processor, which must
 * outlive the button. paintButton picks one of two colour sets by isVowel and draws the key from
 * its shadow up to an embossed letter, moving the face down while the key is pressed.
 */
#include "LetterButton.h"

#include "BoldFont.h"
#include "../engine/LetterNotes.h"
#include "../engine/VorelProcessor.h"

namespace
{
    constexpr int keyChannel = 1;
    constexpr float pressVelocity = 0.8f;

    // Bit i set for the vowels A, E, I, O and U.
    constexpr juce::uint32 vowelMask = 0x104111;
    constexpr unsigned lastVowelIndex = 20;

    bool isVowel (int letterIndex) noexcept
    {
        // The cast turns a negative index into a huge unsigned value, so the range check rejects
        // it; that check also keeps the shift below 32 bits. Index -1 becomes 4294967295 and gives
        // false.
        const auto index = static_cast<unsigned> (letterIndex);
        return index <= lastVowelIndex && ((vowelMask >> index) & 1u) != 0;
    }

    struct KeyColours
    {
        juce::uint32 faceTop, faceBottom, faceOutline, letterLight;
    };

    constexpr KeyColours vowelColours     { 0xffffdf4c, 0xffcfa52b, 0xff8b6e19, 0xffffef8a };
    constexpr KeyColours consonantColours { 0xffeb5939, 0xffb73524, 0xff7c241a, 0xffff9476 };

    constexpr juce::uint32 baseShadowColour = 0xff152638;
    constexpr juce::uint32 letterColour = 0xff472e20;
    constexpr float highlightBrightening = 0.12f;
    constexpr float rimAlphaUp = 0.5f;
    constexpr float rimAlphaDown = 0.12f;
    constexpr float glossAlpha = 0.2f;

    constexpr float areaInset = 2.0f;
    constexpr float baseShadowDrop = 2.0f;
    constexpr float baseShadowCorner = 7.0f;
    constexpr float faceInset = 1.0f;
    constexpr float faceBottomTrimUp = 4.0f;
    constexpr float faceBottomTrimDown = 1.0f;
    constexpr float faceDropDown = 2.0f;
    constexpr float faceCorner = 6.0f;
    constexpr float rimInset = 1.5f;
    constexpr float rimCorner = 4.5f;
    constexpr float glossInset = 3.0f;
    constexpr float glossHeightRatio = 0.42f;
    constexpr float glossFadeRatio = 0.5f;
    constexpr float glossCorner = 4.0f;
    constexpr float letterHeight = 17.0f;
    constexpr float letterLightDrop = 1.0f;
}

LetterButton::LetterButton (const juce::String& letter, int index, VorelProcessor& owner)
    : juce::TextButton (letter), letterIndex (index), processor (&owner)
{
}

void LetterButton::mouseDown (const juce::MouseEvent& e)
{
    // The base class runs first, so the button shows itself pressed for right presses as well.
    juce::Button::mouseDown (e);

    // A right press only shows the key down.
    if (e.mods.isRightButtonDown())
        return;

    // onPress, if set, runs before the note starts.
    if (onPress)
        onPress();

    processor->keyboardState.noteOn (keyChannel, noteForLetter (letterIndex), pressVelocity);
}

void LetterButton::mouseUp (const juce::MouseEvent& e)
{
    // Sent on every release: the keyboard state ignores a note it does not hold.
    processor->keyboardState.noteOff (keyChannel, noteForLetter (letterIndex), 0.0f);

    juce::Button::mouseUp (e);
}

void LetterButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& colours = isVowel (letterIndex) ? vowelColours : consonantColours;

    // Everything is drawn inside a 2 px margin; for a 50 px tall button the area runs from y 2 to
    // 48, the shadow from 4 to 50, and the face from 3 to 43 when up and from 5 to 48 when down.
    const auto area = getLocalBounds().toFloat().reduced (areaInset);

    // The key's dark side, showing beside and below the face.
    g.setColour (juce::Colour (baseShadowColour));
    g.fillRoundedRectangle (area.translated (0.0f, baseShadowDrop), baseShadowCorner);

    // Pressing lowers the face's top edge by 2 and its bottom edge by 5.
    auto face = area.reduced (faceInset);
    face = down ? face.withTrimmedBottom (faceBottomTrimDown).translated (0.0f, faceDropDown)
                : face.withTrimmedBottom (faceBottomTrimUp);

    auto faceTop = juce::Colour (colours.faceTop);

    if (highlighted)
        faceTop = faceTop.brighter (highlightBrightening);

    g.setGradientFill (juce::ColourGradient (faceTop, face.getTopLeft(),
                                             juce::Colour (colours.faceBottom), face.getBottomRight(), false));
    g.fillRoundedRectangle (face, faceCorner);

    g.setColour (juce::Colour (colours.faceOutline));
    g.drawRoundedRectangle (face, faceCorner, 1.0f);

    // The rim fades while the key is down.
    g.setColour (juce::Colours::white.withAlpha (down ? rimAlphaDown : rimAlphaUp));
    g.drawRoundedRectangle (face.reduced (rimInset), rimCorner, 1.0f);

    // Width is clamped at 0, so a face narrower than 6 px gives an empty gloss rather than a
    // negative width; the height is 42 percent of the face.
    const juce::Rectangle<float> gloss (face.getX() + glossInset,
                                        face.getY() + glossInset,
                                        juce::jmax (0.0f, face.getWidth() - 2.0f * glossInset),
                                        face.getHeight() * glossHeightRatio);
    // Both x values are 0, so the fade is vertical: white at the face's top and transparent
    // halfway down, e.g. at 20 px on a 40 px face whose gloss ends at 16.8.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (glossAlpha), 0.0f, face.getY(),
                                             juce::Colours::transparentWhite, 0.0f, face.getY() + face.getHeight() * glossFadeRatio,
                                             false));
    g.fillRoundedRectangle (gloss, glossCorner);

    // An embossed letter: a light copy 1 px lower, then the dark letter over it.
    g.setFont (makeBoldFont (letterHeight));
    g.setColour (juce::Colour (colours.letterLight));
    g.drawText (getButtonText(), face.translated (0.0f, letterLightDrop), juce::Justification::centred, true);

    g.setColour (juce::Colour (letterColour));
    g.drawText (getButtonText(), face, juce::Justification::centred, true);
}
