#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VorelProcessor;

// One key of the tray. A press with any button but the right one runs
// onPress and queues the letter's note-on; every release queues its note-off.
class LetterButton : public juce::TextButton
{
public:
    LetterButton (const juce::String& letter, int index, VorelProcessor& owner);
    ~LetterButton() override = default;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    std::function<void()> onPress;

private:
    const int letterIndex;
    VorelProcessor* const processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LetterButton)
};
