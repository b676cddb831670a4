// The bold labels' font, made one way on JUCE 8 and another on JUCE 7: both
// must give the default typeface, at the height asked, really drawn bold.

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

#include "editor/BoldFont.h"

namespace
{
    // The coverage a word leaves when drawn white on black, summed.
    double inkOf (const juce::Font& font)
    {
        juce::Image image (juce::Image::RGB, 240, 60, true);

        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.setFont (font);
            g.drawText ("SAMPLE", image.getBounds(), juce::Justification::centred, false);
        }

        double ink = 0.0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ink += image.getPixelAt (x, y).getBrightness();

        return ink;
    }
}

TEST (BoldFont, IsTheDefaultTypefaceInBoldAtTheHeightAsked)
{
    // The console's two label heights and the keys' letter height lie between these.
    for (const auto height : { 12.0f, 24.0f })
    {
        SCOPED_TRACE (height);
        const auto bold = makeBoldFont (height);
        const auto plain = bold.withStyle (juce::Font::plain);

        EXPECT_EQ (bold.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
        EXPECT_FLOAT_EQ (bold.getHeight(), height);
        EXPECT_TRUE (bold.isBold());
        EXPECT_FALSE (plain.isBold());

        // Drawn heavier than the plain face, not only named bold (DejaVu Sans
        // Bold leaves about 1.7 times the ink of its plain face).
        EXPECT_GT (inkOf (bold), inkOf (plain) * 1.3);
    }
}
