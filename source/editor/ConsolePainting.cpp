// The console as a toy: casing, golden body, display panel with grille and
// LCD, key tray, logo, maker's name and screws, drawn back to front at fixed
// coordinates of the 620 x 760 window.

#include "VorelEditor.h"

#include "BoldFont.h"
#include "LetterButton.h"
#include "SegmentGlyphs.h"

#include <iterator>

namespace
{
    // Position and size in the window's float coordinates; toFloat hands it to the framework's
    // rectangle calls.
    struct Box
    {
        float x, y, width, height;

        juce::Rectangle<float> toFloat() const noexcept { return { x, y, width, height }; }
    };

    // Integer box for the text and image calls that take whole-pixel positions.
    struct PixelBox
    {
        int x, y, width, height;
    };

    // A box with one corner radius, used for both the x and the y radius when turned into a path.
    struct RoundedBox
    {
        Box box;
        float corner;
    };

    // A linear gradient from colour1 at (x1, y1) to colour2 at (x2, y2); setGradient passes false
    // for the radial flag.
    struct Gradient
    {
        juce::uint32 colour1;
        float x1, y1;
        juce::uint32 colour2;
        float x2, y2;
    };

    // Keeps the colour's RGB and replaces its alpha, so black with 0.6 gives a 60 percent opaque
    // black.
    juce::Colour withAlpha (juce::uint32 argb, float alpha)
    {
        return juce::Colour (argb).withAlpha (alpha);
    }

    void setGradient (juce::Graphics& g, const Gradient& gradient)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (gradient.colour1), gradient.x1, gradient.y1,
                                                 juce::Colour (gradient.colour2), gradient.x2, gradient.y2, false));
    }

    void fill (juce::Graphics& g, const RoundedBox& shape)
    {
        g.fillRoundedRectangle (shape.box.toFloat(), shape.corner);
    }

    void stroke (juce::Graphics& g, const RoundedBox& shape, float line)
    {
        g.drawRoundedRectangle (shape.box.toFloat(), shape.corner, line);
    }

    // The path form is needed where a rectangle call will not do: the casing's drop shadow and the
    // grain's clip region.
    juce::Path roundedPath (const RoundedBox& shape)
    {
        juce::Path path;
        path.addRoundedRectangle (shape.box.x, shape.box.y, shape.box.width, shape.box.height, shape.corner, shape.corner);
        return path;
    }

    constexpr juce::uint32 black = 0xff000000;
    constexpr juce::uint32 white = 0xffffffff;

    // Background
    constexpr Gradient backgroundFill { 0xff343534, 0, 0, 0xff171918, 620, 760 };

    // Casing
    constexpr RoundedBox casing { { 22, 14, 576, 725 }, 40 };
    constexpr float casingShadowAlpha = 0.6f;
    constexpr int casingShadowRadius = 18;
    constexpr juce::Point<int> casingShadowOffset { 0, 9 };
    constexpr Gradient casingFill { 0xfff77546, 45, 24, 0xff8b251b, 575, 729 };
    constexpr juce::uint32 casingEdgeColour = 0xff77241c;
    constexpr float casingEdgeLine = 2;
    // The bevel sits 6 px inside the casing on every side and the face 10 px, so the bevel's
    // stroke and the casing edge stay visible as bands around the face.
    constexpr RoundedBox casingBevel { { 28, 20, 564, 713 }, 34 };
    constexpr float casingBevelLine = 3;
    constexpr Gradient casingBevelFill { 0xffffa06c, 30, 21, 0xff6a1d17, 590, 735 };
    constexpr RoundedBox casingFace { { 32, 24, 556, 705 }, 30 };
    constexpr Gradient casingFaceFill { 0xffdf4d2e, 42, 38, 0xffac3223, 530, 687 };

    // Header: a plate holding an empty dark window
    constexpr RoundedBox headerPlate { { 140, 38, 340, 69 }, 22 };
    constexpr juce::uint32 headerPlateColour = 0xff7c2018;
    constexpr RoundedBox headerPlateEdge { { 141, 40, 338, 66 }, 21 };
    constexpr float headerPlateEdgeLine = 1.5f;
    constexpr juce::uint32 headerPlateEdgeColour = 0xffff9870;
    constexpr float headerPlateEdgeAlpha = 0.65f;
    constexpr RoundedBox headerWindow { { 149, 46, 322, 52 }, 16 };
    // Both x values are 0, so this gradient runs straight down, from y 44 to 98, across the
    // window's span of 46 to 98.
    constexpr Gradient headerWindowFill { 0xff111412, 0, 44, 0xff303331, 0, 98 };
    constexpr RoundedBox headerWindowEdge { { 150, 47, 320, 50 }, 16 };
    constexpr float headerWindowEdgeLine = 3;
    constexpr float headerWindowEdgeAlpha = 0.5f;

    // Body
    constexpr RoundedBox bodyRim { { 42, 122, 536, 599 }, 23 };
    constexpr juce::uint32 bodyRimColour = 0xff80261a;
    // The rim shows around the body as a band 4 px wide at the sides, 2 px at the top and 5 px at
    // the bottom: the body spans x 46 to 574 and y 124 to 716, the rim x 42 to 578 and y 122 to
    // 721.
    constexpr RoundedBox body { { 46, 124, 528, 592 }, 20 };
    constexpr Gradient bodyFill { 0xffffe58c, 50, 126, 0xffc9982c, 566, 713 };
    constexpr RoundedBox bodyEdge { { 49, 127, 522, 584 }, 18 };
    constexpr float bodyEdgeLine = 1.5f;
    constexpr juce::uint32 bodyEdgeColour = 0xfffff0b4;

    // Grain: one-pixel dots, the same on every paint
    constexpr RoundedBox grainClip { { 50, 130, 520, 578 }, 17 };
    constexpr juce::int64 grainSeed = 1978;
    constexpr int grainDots = 9000;
    // These four match grainClip's box, so the dots fall within x 50 to 569 and y 130 to 707, and
    // the clip only trims them at the rounded corners.
    constexpr int grainLeft = 50;
    constexpr int grainTop = 130;
    constexpr int grainWidth = 520;
    constexpr int grainHeight = 578;
    constexpr juce::uint32 grainDarkColour = 0xff724d17;
    constexpr float grainAlpha = 0.025f;

    // Display panel
    constexpr RoundedBox displayFrame { { 65, 147, 490, 174 }, 15 };
    constexpr juce::uint32 displayFrameColour = 0xff8d7028;
    // The panel lies 3 px inside the frame at the left and right, 2 px at the top and 6 px at the
    // bottom.
    constexpr RoundedBox displayPanel { { 68, 149, 484, 166 }, 12 };
    constexpr Gradient displayPanelFill { 0xff424540, 68, 151, 0xff171b18, 551, 315 };
    constexpr RoundedBox displayPanelEdge { { 70, 151, 480, 161 }, 10 };
    constexpr float displayPanelEdgeLine = 1;
    constexpr juce::uint32 displayPanelEdgeColour = 0xff62635a;

    // Speaker grille: 13 slots, each with a light lip under it
    constexpr float grilleFirstY = 171;
    // With y starting at 171 and stepping by 9 while below 284, slots are drawn at 171, 180 and so
    // on up to 279: thirteen in all.
    constexpr float grilleEndY = 284;
    constexpr float grilleStep = 9;
    // The lip starts 2 px below its slot's top and 1 px further right, so with the slot 3 px tall
    // the lip shows as a band 3 px deep under each slot.
    constexpr RoundedBox grilleLip { { 83, 2, 143, 4 }, 2 };   // y relative to the slot
    constexpr juce::uint32 grilleLipColour = 0xff666960;
    constexpr float grilleLipAlpha = 0.7f;
    constexpr RoundedBox grilleSlot { { 82, 0, 143, 3 }, 1.5f }; // y relative to the slot
    constexpr juce::uint32 grilleSlotColour = 0xff080d0a;

    // LCD
    constexpr RoundedBox lcdHousing { { 245, 174, 288, 83 }, 7 };
    constexpr juce::uint32 lcdHousingColour = 0xff080b09;
    constexpr float lcdHousingEdgeLine = 1;
    constexpr juce::uint32 lcdHousingEdgeColour = 0xff656b59;
    // The glass sits 5 px inside the housing at the left, right and top and 6 px at the bottom,
    // leaving the housing as a bezel around it.
    constexpr RoundedBox lcdGlass { { 250, 179, 278, 72 }, 4 };
    constexpr Gradient lcdGlassFill { 0xff0b2015, 250, 178, 0xff020a06, 525, 250 };

    // Display content
    constexpr const char* introText = "HELLO";
    // Intro glyphs start every 34 px from x 305, each 25 wide, so the five letters of HELLO span x
    // 305 to 466, inside the glass's 250 to 528.
    constexpr float introGlyphX = 305;
    constexpr float introGlyphPitch = 34;
    constexpr float introGlyphWidth = 25;
    constexpr Box letterGlyph { 378, 191, 27, 45 };
    // Same y and height as letterGlyph, so the intro lines up with the single letter shown later.
    constexpr float glyphY = 191;
    constexpr float glyphHeight = 45;
    constexpr juce::juce_wchar idleMark = '_';
    constexpr const char* sampleLabel = "SAMPLE";
    constexpr PixelBox sampleLabelBox { 266, 184, 100, 17 };
    constexpr float sampleLabelHeight = 12;
    constexpr juce::uint32 sampleLabelColour = 0xff83947c;

    // Glare over the top of the glass
    constexpr juce::Point<float> glareCorners[] { { 253, 181 }, { 490, 181 }, { 435, 205 }, { 253, 205 } };
    constexpr float glareAlpha = 0.11f;
    // The gradient runs diagonally from glareFrom to glareTo, fading to fully transparent, so the
    // glare is strongest at the glass's top-left corner.
    constexpr juce::Point<float> glareFrom { 251, 180 };
    constexpr juce::Point<float> glareTo { 310, 220 };

    // Key tray
    constexpr RoundedBox keyTrayRim { { 63, 379, 494, 228 }, 12 };
    constexpr juce::uint32 keyTrayRimColour = 0xff8c6529;
    constexpr RoundedBox keyTray { { 65, 381, 490, 222 }, 10 };
    constexpr Gradient keyTrayFill { 0xff365e81, 65, 381, 0xff182f4c, 554, 603 };
    constexpr RoundedBox keyTrayEdge { { 67, 383, 486, 218 }, 8 };
    constexpr float keyTrayEdgeLine = 1;
    constexpr juce::uint32 keyTrayEdgeColour = 0xff7393a7;

    // Outline around the key of the letter shown
    constexpr float keyOutlineGap = 1;
    constexpr float keyOutlineCorner = 8;
    constexpr float keyOutlineLine = 1.5f;
    constexpr juce::uint32 keyOutlineColour = 0xffffd986;
    constexpr float keyOutlineAlpha = 0.8f;

    // Logo
    constexpr PixelBox logoBox { 76, 614, 233, 96 };

    // Maker label
    constexpr const char* makerName = "Orvik Trel";
    constexpr PixelBox makerLabelBox { 337, 652, 198, 29 };
    constexpr float makerLabelHeight = 20;
    constexpr juce::uint32 makerLabelColour = 0xffbd3026;

    // Screws
    constexpr float screwCentresX[] { 65, 555 };
    constexpr float screwCentreY = 685;
    constexpr float screwRadius = 4;
    constexpr float screwRimLine = 0.7f;
    constexpr float screwSlotHalfLength = 2;
    constexpr float screwSlotLine = 1;
    constexpr juce::uint32 screwHeadColour = 0xffa77627;
    constexpr juce::uint32 screwRimColour = 0xffffdfa0;
    constexpr juce::uint32 screwSlotColour = 0xff725324;

    //==========================================================================
    void paintBackground (juce::Graphics& g)
    {
        setGradient (g, backgroundFill);
        g.fillAll();
    }

    void paintCasing (juce::Graphics& g)
    {
        // The shadow is drawn from the same path before the fill, so the casing covers all of it
        // except the part pushed 9 px down and blurred out past its edge.
        const auto casingPath = roundedPath (casing);
        juce::DropShadow (withAlpha (black, casingShadowAlpha), casingShadowRadius, casingShadowOffset).drawForPath (g, casingPath);

        setGradient (g, casingFill);
        g.fillPath (casingPath);

        // The 2 px edge is stroked on the casing's own outline after the fill, so it covers the
        // fill's outer 1 px.
        g.setColour (juce::Colour (casingEdgeColour));
        stroke (g, casing, casingEdgeLine);

        // A gradient brush works for strokes too: the bevel's 3 px line takes its colour from
        // casingBevelFill.
        setGradient (g, casingBevelFill);
        stroke (g, casingBevel, casingBevelLine);

        setGradient (g, casingFaceFill);
        fill (g, casingFace);
    }

    void paintHeader (juce::Graphics& g)
    {
        g.setColour (juce::Colour (headerPlateColour));
        fill (g, headerPlate);

        g.setColour (withAlpha (headerPlateEdgeColour, headerPlateEdgeAlpha));
        stroke (g, headerPlateEdge, headerPlateEdgeLine);

        setGradient (g, headerWindowFill);
        fill (g, headerWindow);

        g.setColour (withAlpha (black, headerWindowEdgeAlpha));
        stroke (g, headerWindowEdge, headerWindowEdgeLine);
    }

    void paintBody (juce::Graphics& g)
    {
        g.setColour (juce::Colour (bodyRimColour));
        fill (g, bodyRim);

        setGradient (g, bodyFill);
        fill (g, body);

        g.setColour (juce::Colour (bodyEdgeColour));
        stroke (g, bodyEdge, bodyEdgeLine);
    }

    void paintGrain (juce::Graphics& g)
    {
        // Restores the clip and colour when the function returns, so the grain's clip and last dot
        // colour do not leak into the later paint steps.
        const juce::Graphics::ScopedSaveState savedState (g);
        g.reduceClipRegion (roundedPath (grainClip), juce::AffineTransform());

        const auto darkDot = withAlpha (grainDarkColour, grainAlpha);
        const auto lightDot = withAlpha (white, grainAlpha);

        // A fresh generator each time keeps the grain still between paints.
        juce::Random random (grainSeed);

        // Even counts draw dark dots and odd ones light, 4500 of each; each dot takes y before x
        // from the generator, and swapping the two calls would move every dot.
        for (int n = 0; n < grainDots; ++n)
        {
            g.setColour (n % 2 == 0 ? darkDot : lightDot);
            const auto y = grainTop + random.nextInt (grainHeight);
            const auto x = grainLeft + random.nextInt (grainWidth);
            g.fillRect (x, y, 1, 1);
        }
    }

    void paintDisplayPanel (juce::Graphics& g)
    {
        g.setColour (juce::Colour (displayFrameColour));
        fill (g, displayFrame);

        setGradient (g, displayPanelFill);
        fill (g, displayPanel);

        g.setColour (juce::Colour (displayPanelEdgeColour));
        stroke (g, displayPanelEdge, displayPanelEdgeLine);
    }

    void paintSpeakerGrille (juce::Graphics& g)
    {
        const auto lipColour = withAlpha (grilleLipColour, grilleLipAlpha);

        for (auto y = grilleFirstY; y < grilleEndY; y += grilleStep)
        {
            // The lip goes first so that its slot covers the lip's top.
            g.setColour (lipColour);
            g.fillRoundedRectangle (grilleLip.box.toFloat().translated (0, y), grilleLip.corner);

            g.setColour (juce::Colour (grilleSlotColour));
            g.fillRoundedRectangle (grilleSlot.box.toFloat().translated (0, y), grilleSlot.corner);
        }
    }

    void paintLcd (juce::Graphics& g)
    {
        g.setColour (juce::Colour (lcdHousingColour));
        fill (g, lcdHousing);

        g.setColour (juce::Colour (lcdHousingEdgeColour));
        // The edge is stroked on the same rounded box as the fill, centred on its border, half
        // inside and half outside.
        stroke (g, lcdHousing, lcdHousingEdgeLine);

        setGradient (g, lcdGlassFill);
        fill (g, lcdGlass);
    }

    void paintDisplayContent (juce::Graphics& g, bool showingIntro, int highlightedLetter)
    {
        // Three states: the intro text, an idle mark when no letter is chosen (any negative
        // index), or the chosen letter with its label.
        if (showingIntro)
        {
            const juce::String text (introText);

            for (int i = 0; i < text.length(); ++i)
                drawSegmentLetter (g, text[i], { introGlyphX + introGlyphPitch * static_cast<float> (i), glyphY,
                                                 introGlyphWidth, glyphHeight });
        }
        else if (highlightedLetter < 0)
        {
            drawSegmentLetter (g, idleMark, letterGlyph.toFloat());
        }
        else
        {
            // The label is cut short with an ellipsis if the bold font makes it wider than its
            // box.
            g.setFont (makeBoldFont (sampleLabelHeight));
            g.setColour (juce::Colour (sampleLabelColour));
            g.drawText (sampleLabel, sampleLabelBox.x, sampleLabelBox.y, sampleLabelBox.width, sampleLabelBox.height,
                        juce::Justification::left, true);

            // Index 0 shows A, 2 shows C, and so on through the alphabet.
            drawSegmentLetter (g, static_cast<juce::juce_wchar> ('A' + highlightedLetter), letterGlyph.toFloat());
        }
    }

    void paintGlare (juce::Graphics& g)
    {
        juce::Path glare;
        glare.startNewSubPath (glareCorners[0]);

        for (size_t i = 1; i < std::size (glareCorners); ++i)
            glare.lineTo (glareCorners[i]);

        // Closing the path joins the fourth corner back to the first, giving a four-sided patch
        // along the top of the glass.
        glare.closeSubPath();

        g.setGradientFill (juce::ColourGradient (withAlpha (white, glareAlpha), glareFrom,
                                                 juce::Colours::transparentWhite, glareTo, false));
        g.fillPath (glare);
    }

    void paintKeyTray (juce::Graphics& g)
    {
        g.setColour (juce::Colour (keyTrayRimColour));
        fill (g, keyTrayRim);

        setGradient (g, keyTrayFill);
        fill (g, keyTray);

        g.setColour (juce::Colour (keyTrayEdgeColour));
        stroke (g, keyTrayEdge, keyTrayEdgeLine);
    }

    void paintKeyOutline (juce::Graphics& g, juce::Rectangle<int> keyBounds)
    {
        // Just outside the key, which is painted over the tray afterwards.
        g.setColour (withAlpha (keyOutlineColour, keyOutlineAlpha));
        // Expanded by 1 px on each side, so a key of 40 x 40 gets an outline box of 42 x 42.
        g.drawRoundedRectangle (keyBounds.toFloat().expanded (keyOutlineGap), keyOutlineCorner, keyOutlineLine);
    }

    void paintLogo (juce::Graphics& g, const juce::Image& logo)
    {
        // Images take the opacity of the current colour; the key outline's
        // translucent one would otherwise fade the logo while a letter is shown.
        g.setOpacity (1.0f);

        // Draws nothing for a logo that failed to decode.
        g.drawImageWithin (logo, logoBox.x, logoBox.y, logoBox.width, logoBox.height,
                           juce::RectanglePlacement::centred, false);
    }

    void paintMakerLabel (juce::Graphics& g)
    {
        g.setColour (juce::Colour (makerLabelColour));
        g.setFont (makeBoldFont (makerLabelHeight));
        // Centred in its box and cut short with an ellipsis if the bold text does not fit.
        g.drawText (makerName, makerLabelBox.x, makerLabelBox.y, makerLabelBox.width, makerLabelBox.height,
                    juce::Justification::centred, true);
    }

    void paintScrews (juce::Graphics& g)
    {
        for (const auto cx : screwCentresX)
        {
            // An 8 x 8 box centred on the screw: for the left screw, x 61 to 69 and y 681 to 689.
            const juce::Rectangle<float> head (cx - screwRadius, screwCentreY - screwRadius, 2 * screwRadius, 2 * screwRadius);

            g.setColour (juce::Colour (screwHeadColour));
            g.fillEllipse (head);

            g.setColour (juce::Colour (screwRimColour));
            g.drawEllipse (head, screwRimLine);

            g.setColour (juce::Colour (screwSlotColour));
            // A horizontal slot 4 px long through the head's centre.
            g.drawLine (cx - screwSlotHalfLength, screwCentreY, cx + screwSlotHalfLength, screwCentreY, screwSlotLine);
        }
    }
}

void VorelEditor::paint (juce::Graphics& g)
{
    // Each step paints over the ones before it; grain goes after the body and before the display
    // panel, so the panel covers any dots beneath it.
    paintBackground (g);
    paintCasing (g);
    paintHeader (g);
    paintBody (g);
    paintGrain (g);
    paintDisplayPanel (g);
    paintSpeakerGrille (g);
    paintLcd (g);
    paintDisplayContent (g, showingIntro, highlightedLetter);
    // Glare comes after the display content so it lies over the glyphs as well as the glass.
    paintGlare (g);
    paintKeyTray (g);

    // The bounds check keeps the index within the letter buttons; a negative index draws no
    // outline.
    if (highlightedLetter >= 0 && highlightedLetter < numLetters)
        paintKeyOutline (g, letterButtons[static_cast<size_t> (highlightedLetter)]->getBounds());

    paintLogo (g, logo);
    paintMakerLabel (g);
    paintScrews (g);
}
