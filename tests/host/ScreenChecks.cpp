#include "ScreenChecks.h"

#include <array>
#include <cmath>
#include <utility>

namespace screen_checks
{
    namespace
    {
        constexpr int editorWidth = 620;
        constexpr int editorHeight = 760;

        // The display's glyph boxes and what lights in them.
        constexpr float glyphY = 191.0f;
        constexpr float glyphHeight = 45.0f;
        constexpr float introX = 305.0f;
        constexpr float introStep = 34.0f;
        constexpr float introWidth = 25.0f;
        constexpr float singleX = 378.0f;
        constexpr float singleWidth = 27.0f;

        constexpr int underscoreMask = 0x08;
        constexpr int letterMasks[26] = { 0x77, 0x7c, 0x39, 0x5e, 0x79, 0x71, 0x3d, 0x76, 0x06, 0x1e, 0x75, 0x38, 0x37,
                                          0x54, 0x3f, 0x73, 0x67, 0x50, 0x6d, 0x78, 0x3e, 0x1c, 0x2a, 0x76, 0x6e, 0x5b };

        const juce::Colour litSegment (0xff89ffa8);
        const juce::Colour unlitSegment (0xff173a23);

        // The glass that the glyphs light up.
        const juce::Rectangle<int> lcdGlass (250, 179, 278, 72);

        // The "SAMPLE" label's box and colour.
        const juce::Rectangle<int> labelBox (266, 184, 100, 17);
        const juce::Colour labelColour (0xff83947c);

        // Key i's outline rectangle; the stroke is 1.5 wide, centred on it.
        juce::Rectangle<int> outlineOfKey (int i)
        {
            return { 79 + 67 * (i % 7), 395 + 49 * (i / 7), 60, 40 };
        }

        juce::String describe (juce::Colour c)
        {
            return "0x" + c.toDisplayString (false).toLowerCase();
        }

        // The framework's gradients may round a level or so differently from
        // one repaint to the next, depending on the area repainted.
        constexpr int renderingNoise = 8;

        int channelDistance (juce::Colour a, juce::Colour b)
        {
            return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                               std::abs (a.getBlue() - b.getBlue()));
        }

        // In the middle of a segment only the glare over the glass's top
        // edge may tint its fill a little.
        constexpr int segmentTolerance = 12;
        bool looksLit (juce::Colour c)   { return channelDistance (c, litSegment) <= segmentTolerance; }
        bool looksUnlit (juce::Colour c) { return channelDistance (c, unlitSegment) <= segmentTolerance; }

        // A lit segment or the core of its glow; the grey-green label is not.
        bool glowsGreen (juce::Colour c) { return c.getGreen() >= 160 && c.getGreen() >= c.getRed() + 40; }

        // Glows reach a few pixels beyond their glyph's box.
        constexpr int glowReach = 6;

        // Green light on the glass outside the boxes of the glyphs shown.
        void checkNothingElseLit (const Shot& shot, const juce::Array<juce::Rectangle<float>>& boxes,
                                  juce::StringArray& failures)
        {
            int count = 0;
            juce::Point<int> first;

            for (int y = lcdGlass.getY(); y < lcdGlass.getBottom(); ++y)
            {
                for (int x = lcdGlass.getX(); x < lcdGlass.getRight(); ++x)
                {
                    bool inGlyph = false;

                    for (const auto& b : boxes)
                        inGlyph = inGlyph || b.toNearestInt().expanded (glowReach).contains (x, y);

                    if (! inGlyph && glowsGreen (shot.at (x, y)) && count++ == 0)
                        first = { x, y };
                }
            }

            if (count > 0)
                failures.add (juce::String (count) + " lit pixels on the display outside the glyphs shown, the first at ("
                              + juce::String (first.x) + ", " + juce::String (first.y) + "): "
                              + describe (shot.at (first.x, first.y)));
        }

        // The centre of each of the seven segments a to g in a glyph box.
        std::array<juce::Point<float>, 7> segmentCentres (juce::Rectangle<float> box)
        {
            const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
            const auto v = (h - 6.0f) * 0.5f;
            return { { { x + w * 0.5f, y + 2.0f },               // a top
                       { x + w - 2.0f, y + 4.0f + v * 0.5f },    // b upper right
                       { x + w - 2.0f, y + v + 5.0f + v * 0.5f },// c lower right
                       { x + w * 0.5f, y + h - 2.0f },           // d bottom
                       { x + 2.0f, y + v + 5.0f + v * 0.5f },    // e lower left
                       { x + 2.0f, y + 4.0f + v * 0.5f },        // f upper left
                       { x + w * 0.5f, y + (h - 4.0f) * 0.5f + 2.0f } } }; // g middle
        }

        void checkGlyph (const Shot& shot, juce::Rectangle<float> box, int mask, const juce::String& name,
                         juce::StringArray& failures)
        {
            const auto centres = segmentCentres (box);
            const char* labels = "abcdefg";

            for (int s = 0; s < 7; ++s)
            {
                const auto p = centres[(size_t) s].toInt();
                const auto c = shot.at (p.x, p.y);
                const bool lit = (mask >> s) & 1;

                if (lit ? ! looksLit (c) : ! looksUnlit (c))
                    failures.add ("glyph " + name + ", segment " + juce::String::charToString (labels[s]) + " at ("
                                  + juce::String (p.x) + ", " + juce::String (p.y) + ") should be "
                                  + (lit ? "lit (" + describe (litSegment) + ")" : "unlit (" + describe (unlitSegment) + ")")
                                  + " but is " + describe (c));
            }
        }

        // Pixels of the label's colour, give or take the glare above it.
        int labelPixels (const Shot& shot)
        {
            int count = 0;

            for (int y = labelBox.getY(); y < labelBox.getBottom(); ++y)
                for (int x = labelBox.getX(); x < labelBox.getRight(); ++x)
                    if (channelDistance (shot.at (x, y), labelColour) <= 30)
                        ++count;

            return count;
        }

        // On how many of its four sides key i shows the outline: in the middle
        // of each side, the reddest of the two pixel rows or columns that the
        // stroke covers; colours gets what was seen.
        int outlinedSides (const Shot& shot, int key, juce::String& colours)
        {
            const auto r = outlineOfKey (key);
            const int cx = r.getCentreX(), cy = r.getCentreY();
            const std::pair<juce::Point<int>, juce::Point<int>> sides[] = {
                { { cx, r.getY() - 1 }, { cx, r.getY() } },
                { { cx, r.getBottom() - 1 }, { cx, r.getBottom() } },
                { { r.getX() - 1, cy }, { r.getX(), cy } },
                { { r.getRight() - 1, cy }, { r.getRight(), cy } },
            };

            int shown = 0;
            colours.clear();

            for (const auto& side : sides)
            {
                const auto a = shot.at (side.first.x, side.first.y);
                const auto b = shot.at (side.second.x, side.second.y);
                const auto c = a.getRed() >= b.getRed() ? a : b;

                // 0xccffd986 over the blue tray: red well above the tray's.
                if (c.getRed() >= 130)
                    ++shown;

                colours << describe (c) << " ";
            }

            colours = colours.trim();
            return shown;
        }
    }

    juce::Colour Shot::at (int x, int y) const
    {
        return image.getPixelAt (editorOrigin.x + x, editorOrigin.y + y);
    }

    Shot load (const juce::File& png, juce::Point<int> editorOrigin)
    {
        return { juce::ImageFileFormat::loadFrom (png), editorOrigin };
    }

    bool isPainted (const Shot& shot)
    {
        if (! shot.image.isValid())
            return false;

        // The casing's face, left of the body.
        const auto c = shot.at (36, 300);
        return c.getRed() > 150 && c.getGreen() < 110 && c.getBlue() < 80;
    }

    juce::StringArray checkDisplay (const Shot& shot, Display state, int letterIndex)
    {
        juce::StringArray failures;

        if (! shot.image.isValid())
            return { "the screenshot cannot be read" };

        if (shot.editorOrigin.x + editorWidth > shot.image.getWidth()
            || shot.editorOrigin.y + editorHeight > shot.image.getHeight())
            return { "the editor does not fit on the screenshot" };

        if (! isPainted (shot))
            return { "the console is not painted" };

        juce::Array<juce::Rectangle<float>> boxes;

        if (state == Display::intro)
        {
            const juce::String hello ("HELLO");

            for (int i = 0; i < hello.length(); ++i)
            {
                const juce::Rectangle<float> box (introX + introStep * (float) i, glyphY, introWidth, glyphHeight);
                checkGlyph (shot, box, letterMasks[hello[i] - 'A'],
                            juce::String::charToString (hello[i]) + " (" + juce::String (i + 1) + " of HELLO)", failures);
                boxes.add (box);
            }
        }
        else
        {
            const juce::Rectangle<float> box (singleX, glyphY, singleWidth, glyphHeight);

            if (state == Display::idle)
                checkGlyph (shot, box, underscoreMask, "_", failures);
            else
                checkGlyph (shot, box, letterMasks[letterIndex],
                            juce::String::charToString ((juce::juce_wchar) ('A' + letterIndex)), failures);

            boxes.add (box);
        }

        checkNothingElseLit (shot, boxes, failures);

        // A bold 12-pixel "SAMPLE" covers a few dozen pixels in full.
        const auto label = labelPixels (shot);

        if (state == Display::letter && label < 40)
            failures.add ("\"SAMPLE\" is missing: " + juce::String (label) + " pixels of " + describe (labelColour)
                          + " in its box");

        if (state != Display::letter && label > 0)
            failures.add ("there should be no \"SAMPLE\", but " + juce::String (label) + " pixels of "
                          + describe (labelColour) + " are in its box");

        for (int key = 0; key < 26; ++key)
        {
            juce::String colours;
            const auto sides = outlinedSides (shot, key, colours);
            const bool wanted = state == Display::letter && key == letterIndex;
            const auto name = juce::String::charToString ((juce::juce_wchar) ('A' + key));

            if (sides != (wanted ? 4 : 0))
                failures.add ((wanted ? "no full outline around key " : "an unexpected outline around key ") + name
                              + ": the middles of its sides show " + colours);
        }

        return failures;
    }

    juce::StringArray checkUnchanged (const Shot& a, const Shot& b, const juce::Array<juce::Rectangle<int>>& except)
    {
        if (! a.image.isValid() || ! b.image.isValid())
            return { "a screenshot cannot be read" };

        int differing = 0, largest = 0;
        juce::Rectangle<int> where;

        for (int y = 0; y < editorHeight; ++y)
        {
            for (int x = 0; x < editorWidth; ++x)
            {
                bool skipped = false;

                for (const auto& r : except)
                    skipped = skipped || r.contains (x, y);

                if (skipped)
                    continue;

                const auto difference = channelDistance (a.at (x, y), b.at (x, y));
                largest = juce::jmax (largest, difference);

                if (difference > renderingNoise)
                {
                    where = differing == 0 ? juce::Rectangle<int> (x, y, 1, 1) : where.getUnion ({ x, y, 1, 1 });
                    ++differing;
                }
            }
        }

        if (differing == 0)
            return {};

        return { juce::String (differing) + " pixels differ by up to " + juce::String (largest) + " within ("
                 + juce::String (where.getX()) + ", " + juce::String (where.getY()) + ", "
                 + juce::String (where.getWidth()) + ", " + juce::String (where.getHeight()) + ") of the editor" };
    }
}
