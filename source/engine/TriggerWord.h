#pragma once

#include <juce_core/juce_core.h>

// The trigger word the audio thread publishes and the display polls: the low
// byte holds the letter index + 1 of the letter played last, the bits above
// count letter note-ons (wrapping at 2^56).
namespace TriggerWord
{
    constexpr juce::uint64 letterMask = 0xff;
    constexpr juce::uint64 countStep = 256;

    constexpr juce::uint64 withLetterPlayed (juce::uint64 word, int letterIndex) noexcept
    {
        return (word & ~letterMask) + countStep + static_cast<juce::uint64> (letterIndex + 1);
    }

    constexpr int lastLetter (juce::uint64 word) noexcept
    {
        return static_cast<int> (word & letterMask) - 1;
    }
}
