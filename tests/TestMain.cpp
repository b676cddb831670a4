#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

// One framework initialiser for the whole run: the processors, editors and
// images under test need the message manager, not a display.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
