#include "SegmentGlyphs.h"

#include <array>

namespace
{
    constexpr float segmentThickness = 4.0f;
    constexpr float pointDepth = 2.0f;

    constexpr juce::juce_wchar underscore = 95;
    constexpr juce::uint32 underscoreMask = 0x08; // the bottom segment only
    constexpr juce::uint32 firstLetterCode = 65;   // A
    constexpr int lastLetterIndex = 25;

    constexpr juce::uint32 litColour = 0xff89ffa8;
    constexpr juce::uint32 unlitColour = 0xff173a23;
    constexpr juce::uint32 glowColour = 0xff5bff8f;
    constexpr float glowAlpha = 0.65f;
    constexpr int glowRadius = 5;

    juce::uint32 maskFor (juce::juce_wchar character, const std::array<juce::uint32, 26>& letterMasks) noexcept
    {
        if (character == underscore)
            return underscoreMask;

        // Wraps like 32-bit arithmetic, so every code lands on A or Z when out of range.
        const auto offset = static_cast<juce::int32> (static_cast<juce::uint32> (character) - firstLetterCode);
        return letterMasks[static_cast<size_t> (juce::jlimit (0, lastLetterIndex, static_cast<int> (offset)))];
    }
}

juce::Path makeHorizontalSegment (float x, float y, float length)
{
    juce::Path segment;
    segment.startNewSubPath (x, y + pointDepth);
    segment.lineTo (x + pointDepth, y);
    segment.lineTo (x + length - pointDepth, y);
    segment.lineTo (x + length, y + pointDepth);
    segment.lineTo (x + length - pointDepth, y + segmentThickness);
    segment.lineTo (x + pointDepth, y + segmentThickness);
    segment.closeSubPath();
    return segment;
}

juce::Path makeVerticalSegment (float x, float y, float length)
{
    juce::Path segment;
    segment.startNewSubPath (x + pointDepth, y);
    segment.lineTo (x + segmentThickness, y + pointDepth);
    segment.lineTo (x + segmentThickness, y + length - pointDepth);
    segment.lineTo (x + pointDepth, y + length);
    segment.lineTo (x, y + length - pointDepth);
    segment.lineTo (x, y + pointDepth);
    segment.closeSubPath();
    return segment;
}

void drawSegmentLetter (juce::Graphics& g, juce::juce_wchar character, juce::Rectangle<float> area)
{
    // Bit i lights segment i: a top, b upper right, c lower right, d bottom,
    // e lower left, f upper left, g middle. H and X share a glyph.
    constexpr std::array<juce::uint32, 26> segmentMasks {
        0x77, 0x7c, 0x39, 0x5e, 0x79, 0x71, 0x3d, // A B C D E F G
        0x76, 0x06, 0x1e, 0x75, 0x38, 0x37, 0x54, // H I J K L M N
        0x3f, 0x73, 0x67, 0x50, 0x6d, 0x78, 0x3e, // O P Q R S T U
        0x1c, 0x2a, 0x76, 0x6e, 0x5b              // V W X Y Z
    };

    const auto mask = maskFor (character, segmentMasks);

    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    const auto verticalLength = (h - 6.0f) * 0.5f;
    const auto horizontalLength = w - 6.0f;

    const std::array<juce::Path, 7> segments {
        makeHorizontalSegment (x + 3.0f,     y,                       horizontalLength), // a
        makeVerticalSegment   (x + w - 4.0f, y + 4.0f,                verticalLength),   // b
        makeVerticalSegment   (x + w - 4.0f, y + verticalLength + 5.0f, verticalLength), // c
        makeHorizontalSegment (x + 3.0f,     y + h - 4.0f,            horizontalLength), // d
        makeVerticalSegment   (x,            y + verticalLength + 5.0f, verticalLength), // e
        makeVerticalSegment   (x,            y + 4.0f,                verticalLength),   // f
        makeHorizontalSegment (x + 3.0f,     y + (h - 4.0f) * 0.5f,   horizontalLength)  // g
    };

    const juce::DropShadow glow (juce::Colour (glowColour).withAlpha (glowAlpha), glowRadius, {});

    // Each glow goes under its own segment but over the segments before it.
    for (size_t i = 0; i < segments.size(); ++i)
    {
        const auto lit = ((mask >> i) & 1u) != 0;

        if (lit)
            glow.drawForPath (g, segments[i]);

        g.setColour (juce::Colour (lit ? litColour : unlitColour));
        g.fillPath (segments[i]);
    }
}
