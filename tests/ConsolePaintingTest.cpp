// The painted console in its three display states, read back pixel by pixel.

#include "EditorTestSupport.h"

#include "editor/LetterButton.h"
#include "editor/VorelEditor.h"

#include "BinaryData.h"

#include <map>
#include <string>

using namespace editortest;

namespace
{
    // Clock reading, in ms, at which every console is built; later steps are timed from here.
    constexpr double startMs = 1000.0;
    // Positions of A and Z in the key layout used by outlineTopOf.
    constexpr int indexA = 0, indexZ = 25;

    // intro is the state straight after construction; the others are reached by show.
    enum class Display { intro, idle, letterA, letterZ };

    // Stands in for a logo whose bytes did not decode.
    struct EditorWithoutLogo : public VorelEditor
    {
        // Clearing logo after the base constructor has run leaves the editor to paint with an
        // empty image.
        explicit EditorWithoutLogo (VorelProcessor& p) : VorelEditor (p, testClock) { logo = {}; }
    };

    struct Console
    {
        explicit Console (bool withLogo = true)
        {
            // The processor is prepared before the editor exists, so the editor is always built
            // against a prepared processor.
            processor.prepareToPlay (44100.0, 512);
            // Setting nowMs before building the editor gives every console the same starting
            // clock, which keeps paints comparable across tests.
            nowMs = startMs;
            editor = withLogo ? std::make_unique<VorelEditor> (processor, testClock)
                              : std::make_unique<EditorWithoutLogo> (processor);
        }

        juce::Image show (Display display)
        {
            // A console still in its intro is moved 2000 ms past startMs and given one timer tick
            // before any non-intro state is painted.
            if (display != Display::intro && editor->isShowingIntro())
            {
                nowMs = startMs + 2000.0;
                editor->timerCallback();
            }

            if (display == Display::letterA || display == Display::letterZ)
            {
                // Note 60 brings up A and note 103 brings up Z. After 33 ms and one more tick, the
                // display shows the letter.
                playNote (processor, display == Display::letterA ? 60 : 103);
                nowMs += 33.0;
                editor->timerCallback();
            }

            // Snapshot at scale 1.0 and clipped to the editor's bounds, so image pixels line up
            // with the component coordinates used by every probe below.
            return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        }

        VorelProcessor processor;
        std::unique_ptr<VorelEditor> editor;
    };

    // A fresh console for every call, so no state carries over from one snapshot to the next.
    juce::Image paintConsole (Display display, bool withLogo = true)
    {
        Console console (withLogo);
        return console.show (display);
    }

    //==========================================================================
    struct Gradient
    {
        // ARGB colour at the first stop (x1, y1); colour2 is reached at (x2, y2).
        juce::uint32 colour1;
        double x1, y1;
        juce::uint32 colour2;
        double x2, y2;

        // Expected colour of the gradient at a pixel, for comparing against a snapshot.
        Rgb at (int x, int y) const { return gradientAt (colour1, x1, y1, colour2, x2, y2, x, y); }
    };

    // Reference gradients for the painted layers, each named for the surface it fills.
    const Gradient background  { 0xff343534, 0, 0, 0xff171918, 620, 760 };
    const Gradient casing      { 0xfff77546, 45, 24, 0xff8b251b, 575, 729 };
    const Gradient casingBevel { 0xffffa06c, 30, 21, 0xff6a1d17, 590, 735 };
    const Gradient casingFace  { 0xffdf4d2e, 42, 38, 0xffac3223, 530, 687 };
    const Gradient headerWindow { 0xff111412, 0, 44, 0xff303331, 0, 98 };
    const Gradient body        { 0xffffe58c, 50, 126, 0xffc9982c, 566, 713 };
    const Gradient panel       { 0xff424540, 68, 151, 0xff171b18, 551, 315 };
    const Gradient glass       { 0xff0b2015, 250, 178, 0xff020a06, 525, 250 };
    const Gradient tray        { 0xff365e81, 65, 381, 0xff182f4c, 554, 603 };

    // Segment colours of the display, together with the two screw colours used by the fixed
    // probes.
    constexpr juce::uint32 lit = 0xff89ffa8;
    constexpr juce::uint32 unlit = 0xff173a23;
    constexpr juce::uint32 screwHead = 0xffa77627;
    constexpr juce::uint32 screwSlot = 0xff725324;

    // The glare fades from white at 0x1c at (251, 180) to nothing at (310, 220).
    Rgb underGlare (Rgb below, int x, int y)
    {
        // The red channel of a black-to-white gradient between the glare's two stops gives a fade
        // fraction, 0 at (251, 180) and 1 at or beyond (310, 220).
        const auto fade = gradientAt (0xff000000, 251, 180, 0xffffffff, 310, 220, x, y).r / 255.0;
        // At the start point white is mixed in at 28/255, about 11 %, and this share shrinks
        // linearly to zero along the fade.
        return mix (below, rgb (0xffffffff), (0x1c / 255.0) * (1.0 - fade));
    }

    // A named pixel and the colour it should have, checked with colourNear.
    struct Probe
    {
        const char* what;
        int x, y;
        Rgb expected;
    };

    // Pixels whose expected colour is the same in every display state. Each value is a flat
    // colour, a gradient sample or a mix of these, so every layer is probed where no later layer
    // covers it.
    std::vector<Probe> fixedProbes()
    {
        const auto solid = [] (juce::uint32 argb) { return rgb (argb); };

        return {
            { "background, top left", 5, 5, background.at (5, 5) },
            { "background, top right", 614, 5, background.at (614, 5) },
            { "background, left", 1, 400, background.at (1, 400) },
            { "casing, outside the bevel", 24, 380, casing.at (24, 380) },
            { "casing, inside the bevel", 30, 380, casing.at (30, 380) },
            { "casing edge", 22, 380, solid (0xff77241c) },
            { "casing bevel", 27, 380, casingBevel.at (27, 380) },
            { "casing bevel, top", 300, 20, casingBevel.at (300, 20) },
            { "casing face, beside the body", 36, 380, casingFace.at (36, 380) },
            { "casing face, below the header", 300, 114, casingFace.at (300, 114) },
            { "header plate, beside the window", 145, 72, solid (0xff7c2018) },
            { "header plate, above the window", 300, 43, solid (0xff7c2018) },
            { "header window", 300, 60, headerWindow.at (300, 60) },
            { "header window, lower right", 460, 85, headerWindow.at (460, 85) },
            { "header window edge", 150, 72, mix (headerWindow.at (150, 72), solid (0xff000000), 0x80 / 255.0) },
            { "body rim", 43, 400, solid (0xff80261a) },
            { "body, left of the grain", 47, 400, body.at (47, 400) },
            { "body, right of the grain", 572, 650, body.at (572, 650) },
            { "display frame, left", 66, 234, solid (0xff8d7028) },
            { "display frame, below the panel", 300, 318, solid (0xff8d7028) },
            { "display panel, left edge", 68, 234, panel.at (68, 234) },
            { "display panel, between grille and LCD", 235, 300, panel.at (235, 300) },
            { "display panel, right of the LCD", 540, 300, panel.at (540, 300) },
            { "grille, first slot", 150, 172, solid (0xff080d0a) },
            { "grille, lip under the first slot", 150, 175, mix (panel.at (150, 175), solid (0xff666960), 0xb2 / 255.0) },
            { "grille, panel between slots", 150, 178, panel.at (150, 178) },
            { "grille, thirteenth slot", 150, 280, solid (0xff080d0a) },
            { "grille, no fourteenth slot", 150, 289, panel.at (150, 289) },
            { "LCD housing, left", 247, 215, solid (0xff080b09) },
            { "LCD housing, right", 530, 215, solid (0xff080b09) },
            { "LCD glass, lower left", 260, 240, glass.at (260, 240) },
            { "LCD glass, right", 515, 230, glass.at (515, 230) },
            { "glare over the glass", 260, 190, underGlare (glass.at (260, 190), 260, 190) },
            { "glare, lower left", 256, 200, underGlare (glass.at (256, 200), 256, 200) },
            { "key tray rim", 64, 490, solid (0xff8c6529) },
            { "key tray, left of the keys", 72, 490, tray.at (72, 490) },
            { "key tray, between A and B", 142, 420, tray.at (142, 420) },
            { "key tray, below the last row", 300, 592, tray.at (300, 592) },
            { "left screw head", 65, 682, solid (screwHead) },
            { "right screw head", 555, 682, solid (screwHead) },
            { "left screw slot, upper half", 65, 684, mix (solid (screwHead), solid (screwSlot), 0.5) },
            { "left screw slot, lower half", 65, 685, mix (solid (screwHead), solid (screwSlot), 0.5) },
            { "right screw slot", 555, 685, mix (solid (screwHead), solid (screwSlot), 0.5) },
        };
    }

    // Segment probes that depend on the state: which segments of HELLO, the "_" cursor, A or Z are
    // lit or unlit.
    std::vector<Probe> displayProbes (Display display)
    {
        const auto solid = [] (juce::uint32 argb) { return rgb (argb); };

        switch (display)
        {
            case Display::intro:
                return {
                    { "H, middle segment lit", 317, 213, solid (lit) },
                    { "H, top segment unlit under the glare", 317, 193, underGlare (solid (unlit), 317, 193) },
                    { "E, top segment lit", 351, 193, solid (lit) },
                    { "E, middle segment lit", 351, 213, solid (lit) },
                    { "first L, bottom segment lit", 385, 234, solid (lit) },
                    { "first L, middle segment unlit", 385, 213, solid (unlit) },
                    { "second L, middle segment unlit", 419, 213, solid (unlit) },
                    { "O, middle segment unlit", 453, 213, solid (unlit) },
                };

            case Display::idle:
                return {
                    { "_, bottom segment lit", 391, 234, solid (lit) },
                    { "_, top segment unlit", 391, 193, solid (unlit) },
                    { "_, middle segment unlit", 391, 213, solid (unlit) },
                    { "_, upper left segment unlit", 380, 200, solid (unlit) },
                    { "_, upper right segment unlit", 403, 205, solid (unlit) },
                    { "_, lower right segment unlit", 403, 222, solid (unlit) },
                    { "_, lower left segment unlit", 380, 222, solid (unlit) },
                    { "no glow beside an unlit segment", 375, 205, glass.at (375, 205) },
                    { "no HELLO", 317, 213, glass.at (317, 213) },
                };

            case Display::letterA:
                return {
                    { "A, bottom segment unlit", 391, 234, solid (unlit) },
                    { "A, middle segment lit", 391, 213, solid (lit) },
                    { "A, upper left segment lit", 380, 200, solid (lit) },
                };

            case Display::letterZ:
                return {
                    { "Z, top segment lit", 391, 193, solid (lit) },
                    { "Z, middle segment lit", 391, 213, solid (lit) },
                    { "Z, bottom segment lit", 391, 234, solid (lit) },
                    { "Z, upper left segment unlit", 380, 200, solid (unlit) },
                    { "Z, lower right segment unlit", 403, 222, solid (unlit) },
                };
        }

        return {};
    }

    // Label for failure messages and traces.
    const char* nameOf (Display display)
    {
        switch (display)
        {
            case Display::intro:   return "intro";
            case Display::idle:    return "idle";
            case Display::letterA: return "letter A";
            case Display::letterZ: return "letter Z";
        }

        return "";
    }

    // Every state, in the order the loops below visit them.
    constexpr Display allDisplays[] { Display::intro, Display::idle, Display::letterA, Display::letterZ };

    // Pixels at which two images differ.
    std::vector<juce::Point<int>> differences (const juce::Image& a, const juce::Image& b)
    {
        // Walks a's dimensions only, so b must be at least as large; snapshots from paintConsole
        // share one size.
        std::vector<juce::Point<int>> points;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    points.emplace_back (x, y);

        return points;
    }

    // The key outline's top edge runs through the middle of this pixel's row.
    juce::Point<int> outlineTopOf (int letterIndex)
    {
        // Keys sit in rows of seven, 67 px apart from x = 79 and 49 px apart from y = 395, with
        // the probe 30 px into the key. For Z (index 25) that is (79 + 4 × 67 + 30, 395 + 3 × 49)
        // = (377, 542).
        return { 79 + 67 * (letterIndex % 7) + 30, 395 + 49 * (letterIndex / 7) };
    }

    // Largest per-channel gap between the snapshot and the body gradient at that pixel.
    double deviationFromBody (const juce::Image& image, int x, int y)
    {
        return maxChannelDifference (rgb (image.getPixelAt (x, y)), body.at (x, y));
    }

    // Bare body may differ from its gradient by the faint grain: up to about
    // 4 per channel for each dot that landed on the pixel.
    double grainTolerance (int x, int y)
    {
        // Replays the grain with seed 1978 and the same draw order, y first and then x, that
        // ConsoleGrain checks. The per-pixel counts are built once and kept in a static.
        static const auto dotCounts = []
        {
            std::map<std::pair<int, int>, int> counts;
            juce::Random random (1978);

            for (int n = 0; n < 9000; ++n)
            {
                const auto dotY = 130 + random.nextInt (578);
                const auto dotX = 50 + random.nextInt (520);
                ++counts[{ dotX, dotY }];
            }

            return counts;
        }();

        const auto found = dotCounts.find ({ x, y });
        // A pixel with no dot gets 1.5, and one hit by two dots gets 1.5 + 8 = 9.5.
        return 1.5 + 4.0 * (found == dotCounts.end() ? 0 : found->second);
    }
}

//==============================================================================
TEST (ConsolePainting, EveryStepShowsWhereNothingLaterCoversIt)
{
    // Every state is painted from a fresh console, then checked against the fixed probes and its
    // own display probes.
    for (const auto display : allDisplays)
    {
        const auto image = paintConsole (display);

        for (const auto& probe : fixedProbes())
            EXPECT_TRUE (colourNear (image, probe.x, probe.y, probe.expected)) << nameOf (display) << ": " << probe.what;

        for (const auto& probe : displayProbes (display))
            EXPECT_TRUE (colourNear (image, probe.x, probe.y, probe.expected)) << nameOf (display) << ": " << probe.what;
    }
}

TEST (ConsolePainting, CasingShadowDarkensTheBackgroundBelowTheCasing)
{
    const auto image = paintConsole (Display::idle);
    // A point below the casing, where the casing's shadow should fall on the background.
    const auto shaded = rgb (image.getPixelAt (310, 742));
    const auto plain = background.at (310, 742);

    // Each channel must be more than 4 darker than the bare background gradient.
    EXPECT_LT (shaded.r, plain.r - 4);
    EXPECT_LT (shaded.g, plain.g - 4);
    EXPECT_LT (shaded.b, plain.b - 4);
}

TEST (ConsolePainting, LitSegmentsGlowAndUnlitOnesDoNot)
{
    const auto image = paintConsole (Display::idle);

    // Just below the lit bottom segment of "_", and just left of its unlit upper left one.
    EXPECT_GT (image.getPixelAt (391, 237).getGreen(), glass.at (391, 237).g + 20);
    // Two pixels to the left of the unlit segment, the glass must show its plain gradient.
    EXPECT_TRUE (colourNear (image, 377, 205, glass.at (377, 205)));
}

TEST (ConsolePainting, StateChangesOnlyTheDisplayAndTheKeyOutline)
{
    const auto idle = paintConsole (Display::idle);

    struct Case
    {
        Display display;
        // A pixel lying in several overlapping regions counts toward each of them.
        std::vector<juce::Rectangle<int>> regions; // every difference lies in one; each has some
    };

    // Each case is compared with the idle snapshot; letterA is covered by the outline and label
    // tests instead.
    const std::vector<Case> cases {
        { Display::intro, { { 298, 184, 175, 59 } } },                               // HELLO and _ with their glow
        { Display::letterZ, { { 264, 182, 104, 21 },                                 // "SAMPLE"
                              { 371, 184, 41, 59 },                                  // Z in place of _
                              { 345, 540, 64, 44 } } },                              // outline around key Z
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (nameOf (c.display));
        std::vector<int> hits (c.regions.size(), 0);

        for (const auto& p : differences (paintConsole (c.display), idle))
        {
            bool inside = false;

            for (size_t r = 0; r < c.regions.size(); ++r)
                if (c.regions[r].contains (p))
                {
                    ++hits[r];
                    inside = true;
                }

            // Any changed pixel outside all the regions fails the test.
            EXPECT_TRUE (inside) << "unexpected change at " << p.toString();
        }

        for (size_t r = 0; r < c.regions.size(); ++r)
            EXPECT_GT (hits[r], 10) << "no change in " << c.regions[r].toString();
    }
}

TEST (ConsolePainting, KeyOutlineOnlyAroundTheHighlightedKey)
{
    const auto idle = paintConsole (Display::idle);

    for (const auto& [display, highlighted] : { std::pair { Display::letterA, indexA }, std::pair { Display::letterZ, indexZ } })
    {
        const auto image = paintConsole (display);

        for (int i = 0; i < 26; ++i)
        {
            const auto p = outlineTopOf (i);
            // getRed values are promoted to int, so the difference can be negative, and anything
            // other than exactly 0 fails for keys that are not highlighted.
            const auto change = image.getPixelAt (p.x, p.y).getRed() - idle.getPixelAt (p.x, p.y).getRed();

            if (i == highlighted)
                EXPECT_GT (change, 60) << nameOf (display) << ", key " << i;
            else
                EXPECT_EQ (change, 0) << nameOf (display) << ", key " << i;
        }
    }
}

TEST (ConsolePainting, SampleLabelOnlyWhileALetterIsShown)
{
    // Left part of the label's box, clear of the intro's glyphs and their glow.
    const auto labelPixels = [] (const juce::Image& image)
    {
        int count = 0;
        // Box x 266 to 297, y 184 to 200. A pixel counts as label ink when its green exceeds the
        // glass gradient by more than 60.
        for (int y = 184; y < 201; ++y)
            for (int x = 266; x < 298; ++x)
                count += image.getPixelAt (x, y).getGreen() > glass.at (x, y).g + 60 ? 1 : 0;
        return count;
    };

    EXPECT_EQ (labelPixels (paintConsole (Display::intro)), 0);
    EXPECT_EQ (labelPixels (paintConsole (Display::idle)), 0);
    EXPECT_GT (labelPixels (paintConsole (Display::letterA)), 10);
    EXPECT_GT (labelPixels (paintConsole (Display::letterZ)), 10);
}

TEST (ConsolePainting, RepeatedPaintsAreIdentical)
{
    for (const auto display : allDisplays)
    {
        Console console;
        const auto first = console.show (display);
        // A second snapshot without any clock change or timer tick must match the first, pixel for
        // pixel.
        const auto second = console.editor->createComponentSnapshot (console.editor->getLocalBounds(), true, 1.0f);
        EXPECT_TRUE (differences (first, second).empty()) << nameOf (display);
    }
}

//==============================================================================
TEST (ConsoleGrain, SeededGeneratorGivesTheKnownFirstAndLastDots)
{
    juce::Random random (1978);
    std::vector<juce::Point<int>> dots;

    for (int n = 0; n < 9000; ++n)
    {
        // y is drawn before x; swapping the two draws would move every dot.
        const auto y = 130 + random.nextInt (578);
        const auto x = 50 + random.nextInt (520);
        dots.emplace_back (x, y);
    }

    // Pinning the first three dots and the last one catches any change in the generator or in the
    // order of draws.
    EXPECT_EQ (dots[0], juce::Point<int> (494, 232));
    EXPECT_EQ (dots[1], juce::Point<int> (368, 524));
    EXPECT_EQ (dots[2], juce::Point<int> (424, 312));
    EXPECT_EQ (dots[8999], juce::Point<int> (370, 159));
}

TEST (ConsoleGrain, DotsLieWhereTheSeededGeneratorPutsThem)
{
    // The band of bare body between the display frame and the key tray.
    const juce::Rectangle<int> band (52, 323, 515, 54);

    const auto dotsAt = [] (bool yFirst)
    {
        std::map<std::pair<int, int>, std::vector<int>> dots; // (x, y) -> dot numbers
        juce::Random random (1978);

        for (int n = 0; n < 9000; ++n)
        {
            const auto first = random.nextInt (578);
            const auto second = random.nextInt (520);
            // With yFirst false the two draws swap roles, and first, which runs up to 577, becomes
            // the x offset.
            const auto x = yFirst ? 50 + second : 50 + first;
            const auto y = yFirst ? 130 + first : 130 + second;
            dots[{ x, y }].push_back (n);
        }

        return dots;
    };

    const auto dots = dotsAt (true);
    const auto swapped = dotsAt (false);
    const auto image = paintConsole (Display::idle);

    const auto nearADot = [&] (int x, int y)
    {
        // A swapped place within one pixel horizontally of a real dot is skipped, because that dot
        // would disturb its neighbour average.
        for (int dx = -1; dx <= 1; ++dx)
            if (dots.count ({ x + dx, y }) != 0)
                return true;
        return false;
    };

    // How a pixel stands out from its two horizontal neighbours.
    const auto deviation = [&] (int x, int y)
    {
        const auto here = rgb (image.getPixelAt (x, y));
        const auto left = rgb (image.getPixelAt (x - 1, y));
        const auto right = rgb (image.getPixelAt (x + 1, y));
        // The pixel minus the mean of its left and right neighbours, per channel; on a smooth
        // gradient this stays near zero.
        return Rgb { here.r - (left.r + right.r) / 2, here.g - (left.g + right.g) / 2, here.b - (left.b + right.b) / 2 };
    };

    int darkDots = 0, lightDots = 0, emptyPlaces = 0;

    for (const auto& [place, numbers] : dots)
    {
        const auto [x, y] = place;

        // Only places with exactly one dot and no dot on either side are judged, so both
        // neighbours are bare body.
        if (! band.contains (x, y) || numbers.size() != 1 || dots.count ({ x - 1, y }) != 0 || dots.count ({ x + 1, y }) != 0)
            continue;

        const auto d = deviation (x, y);

        // Dots alternate by number, even dots dark and odd dots light.
        if (numbers.front() % 2 == 0)
        {
            ++darkDots; // 0x06724d17 darkens red and green
            EXPECT_LT (d.r, -1.5) << "dark dot " << numbers.front() << " at " << x << ", " << y;
            EXPECT_LT (d.g, -1.5) << "dark dot " << numbers.front() << " at " << x << ", " << y;
        }
        else
        {
            ++lightDots; // 0x06ffffff lifts blue
            EXPECT_GT (d.b, 1.5) << "light dot " << numbers.front() << " at " << x << ", " << y;
        }
    }

    // Where the draws taken the other way round would have put dots, there are none.
    for (const auto& [place, numbers] : swapped)
    {
        const auto [x, y] = place;

        // Outside the band, or too close to a real dot, nothing can be concluded.
        if (! band.contains (x, y) || nearADot (x, y))
            continue;

        ++emptyPlaces;
        const auto d = deviation (x, y);
        // Where no dot landed, the pixel may stand out from its neighbours by at most 1 in any
        // channel.
        EXPECT_LE (maxChannelDifference (d, { 0, 0, 0 }), 1.0) << "a dot at " << x << ", " << y;
    }

    // More than 100 of each kind, so the checks above are not passing on an empty set.
    EXPECT_GT (darkDots, 100);
    EXPECT_GT (lightDots, 100);
    EXPECT_GT (emptyPlaces, 100);
}

//==============================================================================
TEST (ConsoleLogo, FillsTheMiddleOfItsBoxAndAMissingOneLeavesTheBody)
{
    const auto withLogo = paintConsole (Display::idle, true);
    const auto withoutLogo = paintConsole (Display::idle, false);
    // x 76 to 308, y 614 to 709.
    const juce::Rectangle<int> logoBox (76, 614, 233, 96);

    // Without a decodable logo, the comparison below would only show two identical paints.
    ASSERT_TRUE (juce::ImageCache::getFromMemory (BinaryData::VorelTinkaLogo_png, BinaryData::VorelTinkaLogo_pngSize).isValid());

    // The logo changes nothing outside its box.
    for (const auto& p : differences (withLogo, withoutLogo))
        EXPECT_TRUE (logoBox.contains (p)) << p.toString();

    // 1678 x 937 scaled to 96 high: about x 106.5 to 278.5, centred.
    int logoPixels = 0, strayPixels = 0;

    for (int y = logoBox.getY(); y < logoBox.getBottom(); ++y)
    {
        for (int x = logoBox.getX(); x < logoBox.getRight(); ++x)
        {
            // A pixel counts as drawn on when some channel is more than 12 away from the body
            // gradient.
            const auto changed = deviationFromBody (withLogo, x, y) > 12.0;

            // Columns 108 to 277 lie well inside the scaled logo and columns below 105 or from 280
            // on lie well outside it; the few edge columns between are not judged.
            if (x >= 108 && x < 278)
                logoPixels += changed ? 1 : 0;
            else if (x < 105 || x >= 280)
                strayPixels += changed ? 1 : 0;

            // Without a logo the box shows the body and its faint grain only.
            EXPECT_LE (deviationFromBody (withoutLogo, x, y), grainTolerance (x, y)) << x << ", " << y;
        }
    }

    // More than 1632 changed pixels, a tenth of the 170 × 96 core.
    EXPECT_GT (logoPixels, 170 * 96 / 10);
    EXPECT_EQ (strayPixels, 0);
}

TEST (ConsoleLabel, MakersNameIsCentredInsideItsBox)
{
    const auto image = paintConsole (Display::idle);
    // x 337 to 534, y 652 to 680, centred on x = 436.
    const juce::Rectangle<int> labelBox (337, 652, 198, 29);

    int inkLeft = 1000, inkRight = -1, labelColoured = 0;

    // The scan takes in a 3-pixel ring around the box, where only body and grain may show.
    for (int y = labelBox.getY() - 3; y < labelBox.getBottom() + 3; ++y)
    {
        for (int x = labelBox.getX() - 3; x < labelBox.getRight() + 3; ++x)
        {
            const auto inside = labelBox.contains (x, y);
            const auto deviation = deviationFromBody (image, x, y);

            if (! inside)
            {
                EXPECT_LE (deviation, grainTolerance (x, y)) << "ink outside the box at " << x << ", " << y;
                continue;
            }

            // Pixels more than 40 away from the body are ink and set the horizontal span of the
            // text.
            if (deviation > 40.0)
            {
                inkLeft = std::min (inkLeft, x);
                inkRight = std::max (inkRight, x);
            }

            // Pixels within 3 per channel of 0xffbd3026 show the label's own colour.
            labelColoured += maxChannelDifference (rgb (image.getPixelAt (x, y)), rgb (0xffbd3026)) <= 3.0 ? 1 : 0;
        }
    }

    EXPECT_GT (labelColoured, 20);
    ASSERT_GT (inkRight, inkLeft);
    // The ink span's centre, such as (400 + 471 + 1) / 2 = 436, must be within 3 px of the box
    // centre.
    EXPECT_NEAR ((inkLeft + inkRight + 1) / 2.0, labelBox.toFloat().getCentreX(), 3.0);
}

//==============================================================================
TEST (ConsolePictures, WrittenForEachDisplayState)
{
    // Snapshots of three states are written with writePng under these names; nothing is asserted
    // here.
    writePng (paintConsole (Display::intro), "console-intro.png");
    writePng (paintConsole (Display::idle), "console-idle.png");
    writePng (paintConsole (Display::letterZ), "console-letter.png");
}
