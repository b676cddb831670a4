#pragma once

#include <juce_core/juce_core.h>

// The 26 letters lie on the white keys of C major, one octave per row of seven,
// starting with A on middle C (note 60).
constexpr int numLetters = 26;

constexpr int noteForLetter (int letterIndex) noexcept
{
    constexpr int letterScale[] = { 0, 2, 4, 5, 7, 9, 11 };
    return letterScale[letterIndex % 7] + 12 * (letterIndex / 7) + 60;
}

// The letter as a one-character string, "A" to "Z": the key text, the sound's
// name and the start of its resource name.
inline juce::String letterName (int letterIndex)
{
    return juce::String::charToString (static_cast<juce::juce_wchar> ('A' + letterIndex));
}

static_assert (noteForLetter (0) == 60 && noteForLetter (6) == 71);
static_assert (noteForLetter (7) == 72 && noteForLetter (25) == 103);
