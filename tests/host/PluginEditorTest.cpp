#include <gtest/gtest.h>

#include "HostedPlugin.h"

// The plug-in's window as a host shows it: opened, closed and opened again.

TEST (HostEditor, OpensAt620x760AndReopensAfterClosing)
{
    juce::String error;
    auto plugin = hosted_plugin::create (44100.0, error);
    ASSERT_NE (plugin, nullptr) << error;

    for (int opening = 1; opening <= 2; ++opening)
    {
        SCOPED_TRACE ("opening " + std::to_string (opening));

        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        // On the desktop the host's window attaches the plug-in's view.
        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        EXPECT_TRUE (editor->isShowing());
        EXPECT_EQ (editor->getWidth(), 620);
        EXPECT_EQ (editor->getHeight(), 760);
        EXPECT_EQ (plugin->getActiveEditor(), editor.get());

        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    }

    // Still plays after its window came and went twice.
    const auto k = letter_sound::expectedNote (hosted_plugin::letter ('K'), 44100.0, 102);
    const auto out = hosted_plugin::render (*plugin, (int) k.size() + 1024,
                                            { { 0, juce::MidiMessage::noteOn (1, 77, (juce::uint8) 102) } });
    EXPECT_EQ (letter_sound::compareNote (out.getReadPointer (0), out.getNumSamples(), 0, k), "");
}
