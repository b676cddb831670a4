#pragma once

#include <juce_graphics/juce_graphics.h>

// Judges screenshots of the standalone program's window. Positions are in the
// editor's own pixels; the caller names where the editor's origin lies on
// the screen.
namespace screen_checks
{
    struct Shot
    {
        juce::Image image;
        juce::Point<int> editorOrigin;

        juce::Colour at (int x, int y) const;
    };

    // An empty image when the file cannot be read.
    Shot load (const juce::File& png, juce::Point<int> editorOrigin);

    // Whether the console has been painted at all yet (the window may be
    // mapped before its first paint).
    bool isPainted (const Shot& shot);

    enum class Display
    {
        intro,     // "HELLO"
        idle,      // "_"
        letter     // "SAMPLE", the letter, the outline around its key
    };

    // Failures, one line each; empty when the display shows the state.
    juce::StringArray checkDisplay (const Shot& shot, Display state, int letterIndex);

    // Failures; empty when the two shots' editors hold the same pixels,
    // within rendering noise, everywhere but in the rectangles given.
    juce::StringArray checkUnchanged (const Shot& a, const Shot& b, const juce::Array<juce::Rectangle<int>>& except);
}
