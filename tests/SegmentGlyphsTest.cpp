// The seven-segment glyphs: the two path builders, the segment geometry,
// masks, colours and the order of glows and fills.

#include "EditorTestSupport.h"

#include "editor/SegmentGlyphs.h"

#include <string>

using namespace editortest;

namespace
{
    // Colours read back from the renderer as ARGB: lit fill, unlit fill and glow.
    constexpr juce::uint32 litFill = 0xff89ffa8;
    constexpr juce::uint32 unlitFill = 0xff173a23;
    constexpr juce::uint32 glowColour = 0xa65bff8f; // 0xff5bff8f with alpha 0.65
    // A glow's bounds reach this radius plus one pixel beyond its segment's integer bounds.
    constexpr int glowRadius = 5;
    // Segment names in fill order, used only to label failures.
    constexpr const char* segmentLabels = "abcdefg";

    // Flattens a path into its points and counts subpaths and closes on the way; close elements
    // add no point, and every other element adds its x1, y1.
    std::vector<juce::Point<float>> pointsOf (const juce::Path& path, int& subPaths, int& closes)
    {
        std::vector<juce::Point<float>> points;
        subPaths = closes = 0;

        for (juce::Path::Iterator it (path); it.next();)
        {
            if (it.elementType == juce::Path::Iterator::startNewSubPath)
                ++subPaths;

            if (it.elementType == juce::Path::Iterator::closePath)
                ++closes;
            else
                points.emplace_back (it.x1, it.y1);
        }

        return points;
    }

    // A software renderer that also notes every path it fills and every
    // blurred glow (an image alpha used as a clip) with the colour in use.
    struct RecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
    {
        // fill marks a filled path, glow an image-alpha clip.
        enum class Kind { fill, glow };

        struct Event
        {
            Kind kind;
            juce::uint32 colour;
            juce::Rectangle<float> bounds;
        };

        using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

        // Remembers the current fill's ARGB so the events that follow are tagged with it.
        void setFill (const juce::FillType& fill) override
        {
            colour = fill.colour.getARGB();
            juce::LowLevelGraphicsSoftwareRenderer::setFill (fill);
        }

        // Records the path's bounds after its transform, then fills as usual.
        void fillPath (const juce::Path& path, const juce::AffineTransform& t) override
        {
            events.push_back ({ Kind::fill, colour, path.getBounds().transformedBy (t) });
            juce::LowLevelGraphicsSoftwareRenderer::fillPath (path, t);
        }

        // Records the image's area after its transform as a glow, then clips as usual.
        void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t) override
        {
            events.push_back ({ Kind::glow, colour, image.getBounds().toFloat().transformedBy (t) });
            juce::LowLevelGraphicsSoftwareRenderer::clipToImageAlpha (image, t);
        }

        // Colour from the latest setFill, 0 until the first one.
        juce::uint32 colour = 0;
        std::vector<Event> events;
    };

    // Draws one glyph through the recording renderer and returns its fills and glows in drawing
    // order.
    std::vector<RecordingRenderer::Event> recordGlyph (juce::juce_wchar character, juce::Rectangle<float> area)
    {
        // 620 × 300 leaves room for every glyph box the tests use, which reach x 405 and y 236.
        juce::Image image (juce::Image::ARGB, 620, 300, true);
        RecordingRenderer renderer (image);
        juce::Graphics g (renderer);
        drawSegmentLetter (g, character, area);
        return renderer.events;
    }

    // Keeps only fill events, in their order.
    std::vector<RecordingRenderer::Event> fillsOf (const std::vector<RecordingRenderer::Event>& events)
    {
        std::vector<RecordingRenderer::Event> fills;
        for (const auto& e : events)
            if (e.kind == RecordingRenderer::Kind::fill)
                fills.push_back (e);
        return fills;
    }

    // The lit segments read back from the colours of the seven fills.
    int litMaskOf (juce::juce_wchar character)
    {
        // Exactly seven fills, a to g in order, are expected, lit or not. Bit i stands for segment
        // i, so A's 0x77 means a, b, c, e, f and g are lit and d is dark.
        const auto fills = fillsOf (recordGlyph (character, { 378, 191, 27, 45 }));
        EXPECT_EQ (fills.size(), 7u);

        int mask = 0;
        for (size_t i = 0; i < fills.size(); ++i)
        {
            // A fill of any other colour fails here instead of counting as unlit.
            EXPECT_TRUE (fills[i].colour == litFill || fills[i].colour == unlitFill) << "segment " << i;
            if (fills[i].colour == litFill)
                mask |= 1 << i;
        }
        return mask;
    }

    juce::Image renderGlyph (juce::juce_wchar character)
    {
        // The box sits at (10, 10) with margin round it, so glows land inside the image.
        juce::Image image (juce::Image::ARGB, 60, 70, true);
        juce::Graphics g (image);
        drawSegmentLetter (g, character, { 10, 10, 27, 45 });
        return image;
    }
}

//==============================================================================
struct BuilderCase
{
    const char* name;
    bool horizontal;
    float x, y, length;
    std::vector<juce::Point<float>> points;
};

TEST (SegmentBuilders, GiveClosedHexagonsThroughTheExpectedPoints)
{
    // Segments are hexagons 4 thick. A horizontal one at x, y with length L passes (x, y+2), (x+2,
    // y), (x+L-2, y), (x+L, y+2), (x+L-2, y+4) and (x+2, y+4); a vertical one is the same turned
    // on its side.
    const std::vector<BuilderCase> cases {
        { "top segment a", true, 381, 191, 21,
          { { 381, 193 }, { 383, 191 }, { 400, 191 }, { 402, 193 }, { 400, 195 }, { 383, 195 } } },
        { "upper right segment b", false, 401, 195, 19.5f,
          { { 403, 195 }, { 405, 197 }, { 405, 212.5f }, { 403, 214.5f }, { 401, 212.5f }, { 401, 197 } } },
        { "middle segment g", true, 381, 211.5f, 21,
          { { 381, 213.5f }, { 383, 211.5f }, { 400, 211.5f }, { 402, 213.5f }, { 400, 215.5f }, { 383, 215.5f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto path = c.horizontal ? makeHorizontalSegment (c.x, c.y, c.length)
                                       : makeVerticalSegment (c.x, c.y, c.length);
        int subPaths = 0, closes = 0;
        // The start point and five line ends give six points in drawing order.
        EXPECT_EQ (pointsOf (path, subPaths, closes), c.points);
        // One subpath and one close, so each segment is a single closed outline.
        EXPECT_EQ (subPaths, 1);
        EXPECT_EQ (closes, 1);
    }
}

//==============================================================================
struct GeometryCase
{
    juce::Rectangle<float> area;
    std::vector<juce::Rectangle<float>> spans; // a to g, as (x1, y1, x2, y2)
};

TEST (SegmentGlyphs, SegmentsSpanTheGlyphBox)
{
    const auto span = [] (float x1, float y1, float x2, float y2) { return juce::Rectangle<float>::leftTopRightBottom (x1, y1, x2, y2); };

    // In the 27-wide box at x 378, a runs 3 px in from each side (381 to 402) and b sits flush
    // with the right edge at 405. In the 25-wide box at x 305, the right-hand segments move to 326
    // to 330.
    const std::vector<GeometryCase> cases {
        { { 378, 191, 27, 45 },
          { span (381, 191, 402, 195), span (401, 195, 405, 214.5f), span (401, 215.5f, 405, 235),
            span (381, 232, 402, 236), span (378, 215.5f, 382, 235), span (378, 195, 382, 214.5f),
            span (381, 211.5f, 402, 215.5f) } },
        { { 305, 191, 25, 45 },
          { span (308, 191, 327, 195), span (326, 195, 330, 214.5f), span (326, 215.5f, 330, 235),
            span (308, 232, 327, 236), span (305, 215.5f, 309, 235), span (305, 195, 309, 214.5f),
            span (308, 211.5f, 327, 215.5f) } },
    };

    for (const auto& c : cases)
    {
        // Every segment is filled whether lit or not, so A gives all seven spans.
        const auto fills = fillsOf (recordGlyph ('A', c.area));
        ASSERT_EQ (fills.size(), 7u);

        for (size_t i = 0; i < 7; ++i)
        {
            SCOPED_TRACE (c.area.toString().toStdString() + " segment " + segmentLabels[i]);
            EXPECT_EQ (fills[i].bounds, c.spans[i]);
        }
    }
}

//==============================================================================
struct MaskCase
{
    juce::juce_wchar character;
    int mask;
};

TEST (SegmentGlyphs, EveryCharacterLightsItsSegments)
{
    // Bit 0 is a and bit 6 is g; for example, C's 0x39 lights a, d, e and f.
    const std::vector<MaskCase> cases {
        { 'A', 0x77 }, { 'B', 0x7c }, { 'C', 0x39 }, { 'D', 0x5e }, { 'E', 0x79 }, { 'F', 0x71 }, { 'G', 0x3d },
        { 'H', 0x76 }, { 'I', 0x06 }, { 'J', 0x1e }, { 'K', 0x75 }, { 'L', 0x38 }, { 'M', 0x37 }, { 'N', 0x54 },
        { 'O', 0x3f }, { 'P', 0x73 }, { 'Q', 0x67 }, { 'R', 0x50 }, { 'S', 0x6d }, { 'T', 0x78 }, { 'U', 0x3e },
        { 'V', 0x1c }, { 'W', 0x2a }, { 'X', 0x76 }, { 'Y', 0x6e }, { 'Z', 0x5b },
        { '_', 0x08 },
        // Below A: the glyph of A. Above Z, the underscore aside: the glyph of Z.
        { ' ', 0x77 }, { '7', 0x77 }, { '@', 0x77 }, { 0, 0x77 },
        { '[', 0x5b }, { '^', 0x5b }, { '`', 0x5b }, { 'a', 0x5b }, { 'z', 0x5b }, { 0x10ffff, 0x5b },
        { static_cast<juce::juce_wchar> (0x7fffffff), 0x5b },
    };

    for (const auto& c : cases)
        EXPECT_EQ (litMaskOf (c.character), c.mask) << "character code " << static_cast<juce::uint32> (c.character);
}

TEST (SegmentGlyphs, EachLitSegmentGetsItsGlowJustBeforeItsFill)
{
    // A lights a b c e f g: b's glow comes after a's fill, a's glow under a's own fill.
    const auto events = recordGlyph ('A', { 378, 191, 27, 45 });
    std::string order;

    for (const auto& e : events)
    {
        if (e.kind == RecordingRenderer::Kind::glow)
        {
            order += 'G';
            EXPECT_EQ (e.colour, glowColour);
        }
        else
        {
            order += e.colour == litFill ? 'L' : 'u';
        }
    }

    // A glow comes just before each lit fill and never before an unlit one, so d's unlit fill
    // stands alone in fourth place.
    EXPECT_EQ (order, "GLGLGLuGLGLGL");

    // The glow is centred on its segment (no offset) and reaches the blur radius beyond it.
    for (size_t i = 0; i + 1 < events.size(); ++i)
    {
        if (events[i].kind != RecordingRenderer::Kind::glow)
            continue;

        // Each glow is checked against the fill drawn right after it; segment a at 381 to 402 by
        // 191 to 195 gives a glow of 375 to 408 by 185 to 201.
        const auto segment = events[i + 1].bounds.getSmallestIntegerContainer().toFloat();
        EXPECT_EQ (events[i].bounds, segment.expanded (static_cast<float> (glowRadius) + 1.0f));
    }
}

TEST (SegmentGlyphs, UnderscoreGlowsOnlyAtTheBottom)
{
    // Underscore lights only d, the 0x08 mask.
    const auto image = renderGlyph ('_');

    // In the 60 x 70 image the glyph box is (10, 10, 27, 45): d spans y 51 to 55.
    EXPECT_TRUE (colourIs (image, 23, 53, litFill));                   // d
    EXPECT_GT (image.getPixelAt (23, 58).getAlpha(), 0);             // d's glow below it
    EXPECT_TRUE (colourIs (image, 11, 25, unlitFill));                 // f
    EXPECT_EQ (image.getPixelAt (8, 25).getARGB(), 0u);               // no glow beside f
    EXPECT_EQ (image.getPixelAt (23, 7).getARGB(), 0u);               // nor above a
}

TEST (SegmentGlyphs, HAndXDrawTheSameGlyph)
{
    const auto h = renderGlyph ('H');
    const auto x = renderGlyph ('X');
    const auto i = renderGlyph ('I');

    // Counts the pixels where H differs from X and where it differs from I, over the whole image.
    int differencesHX = 0, differencesHI = 0;
    for (int py = 0; py < h.getHeight(); ++py)
        for (int px = 0; px < h.getWidth(); ++px)
        {
            differencesHX += h.getPixelAt (px, py) != x.getPixelAt (px, py) ? 1 : 0;
            differencesHI += h.getPixelAt (px, py) != i.getPixelAt (px, py) ? 1 : 0;
        }

    EXPECT_EQ (differencesHX, 0);
    EXPECT_GT (differencesHI, 100); // the comparison sees a different glyph
}
