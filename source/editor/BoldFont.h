#pragma once

#include <juce_graphics/juce_graphics.h>

// The framework's default typeface in bold. JUCE 8 builds fonts from
// FontOptions; JUCE 7 has no FontOptions and takes style flags.
inline juce::Font makeBoldFont (float height)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (height).withStyle ("Bold"));
#else
    return juce::Font (height, juce::Font::bold);
#endif
}
