#pragma once

#include <juce_graphics/juce_graphics.h>

// Draws one character as a glowing green seven-segment glyph filling area.
// The underscore lights only the bottom segment; every other code is drawn
// as a letter, codes below A as A and codes above Z as Z.
void drawSegmentLetter (juce::Graphics& g, juce::juce_wchar character, juce::Rectangle<float> area);

// A closed hexagon 4 units thick with points 2 deep: left point at x, top edge
// at y, spanning x to x + length.
juce::Path makeHorizontalSegment (float x, float y, float length);

// A closed hexagon 4 units wide with points 2 deep: left edge at x, top point
// at y, spanning y to y + length.
juce::Path makeVerticalSegment (float x, float y, float length);
