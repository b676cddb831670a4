/*
 * Tests what the hosted plug-in gives a host to save and how it takes state back. Each test makes
 * a plug-in at 44100 Hz and reads its state through getStateInformation; the two helpers below
 * pull the component part out of the host's XML or swap a new one in. The tests check that the
 * component part begins with the expected record and ends with the framework's block, and that
 * saving gives the same bytes every time and from every instance. They also check that each
 * handed-back case in the parameterised suite leaves the saved bytes unchanged and the plug-in
 * still playing the letter K exactly.
 */
#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "StateRecord.h"

#include <functional>

// What a host saves of the plug-in and hands back to it.

namespace
{
    std::unique_ptr<juce::AudioPluginInstance> makePlugin()
    {
        juce::String error;
        // ASSERT_* only works in a function returning void, so this records the failure with the
        // error text and returns; each caller asserts the pointer again before using it.
        auto plugin = hosted_plugin::create (44100.0, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    juce::MemoryBlock saveState (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock state;
        plugin.getStateInformation (state);
        return state;
    }

    // The framework's VST3 host keeps the component's own state base-64
    // encoded in the "IComponent" element of its XML.
    juce::MemoryBlock componentPart (const juce::MemoryBlock& hostState)
    {
        juce::MemoryBlock bytes;

        // State that is not parsable XML, or XML with no "IComponent" element, leaves the block
        // empty, so callers then see a zero-size component part.
        if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
            if (auto* component = xml->getChildByName ("IComponent"))
                bytes.fromBase64Encoding (component->getAllSubText());

        return bytes;
    }

    juce::MemoryBlock withComponentPart (const juce::MemoryBlock& hostState, const juce::MemoryBlock& component)
    {
        // If the state is not parsable XML the result is an empty block; if it parses but has no
        // "IComponent" element, the XML is written back with nothing replaced.
        auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
        juce::MemoryBlock result;

        if (xml != nullptr)
        {
            if (auto* element = xml->getChildByName ("IComponent"))
            {
                // Removing the old text children first makes the new base-64 text the element's
                // only content, so handing in an empty block leaves the element with empty text.
                element->deleteAllChildElements();
                element->addTextElement (component.toBase64Encoding());
            }

            juce::AudioProcessor::copyXmlToBinary (*xml, result);
        }

        return result;
    }

    juce::MemoryBlock randomBytes (int count, juce::int64 seed)
    {
        // Seeded, so each case hands back the same bytes on every run and a failure can be
        // repeated.
        juce::Random random (seed);
        juce::MemoryBlock bytes ((size_t) count);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        return bytes;
    }

    void expectPlaysK (juce::AudioPluginInstance& plugin)
    {
        // Note 77 at velocity 102 must sound the letter K; the render runs 1024 samples past the
        // expected note's length so that its tail can be checked for silence.
        const auto k = letter_sound::expectedNote (hosted_plugin::letter ('K'), 44100.0, 102);
        const auto out = hosted_plugin::render (plugin, (int) k.size() + 1024,
                                                { { 0, juce::MidiMessage::noteOn (1, 77, (juce::uint8) 102) } });

        for (int ch = 0; ch < out.getNumChannels(); ++ch)
        {
            // Each channel must match the expected note from sample 0, where the note-on sits, and
            // be silent from the note's end to the end of the render.
            EXPECT_EQ (letter_sound::compareNote (out.getReadPointer (ch), out.getNumSamples(), 0, k), "");
            EXPECT_EQ (letter_sound::checkSilent (out.getReadPointer (ch), (int) k.size(), out.getNumSamples()), "");
        }
    }
}

TEST (HostState, TheSavedStateStartsWithTheRecord)
{
    auto plugin = makePlugin();
    ASSERT_NE (plugin, nullptr);

    const auto component = componentPart (saveState (*plugin));
    const auto record = state_record::expected();
    ASSERT_GE (component.getSize(), record.getSize()) << state_record::describe (component);

    const juce::MemoryBlock head (component.getData(), record.getSize());
    EXPECT_EQ (head, record) << state_record::describe (head);

    // After the record the framework appends its own block, which ends with its name.
    const juce::String tail (static_cast<const char*> (component.getData()) + component.getSize() - 15, 15);
    EXPECT_EQ (tail, "JUCEPrivateData");
}

TEST (HostState, SavingAgainOrAfterPlayingGivesTheSameBytes)
{
    auto plugin = makePlugin();
    ASSERT_NE (plugin, nullptr);

    // Saving twice, saving after playing a note and saving from a fresh instance must all give
    // these bytes, so nothing that playing or a new instance changes ends up in the state.
    const auto first = saveState (*plugin);
    EXPECT_EQ (saveState (*plugin), first);

    expectPlaysK (*plugin);
    EXPECT_EQ (saveState (*plugin), first);

    auto other = makePlugin();
    ASSERT_NE (other, nullptr);
    EXPECT_EQ (saveState (*other), first);
}

struct HandedBackCase
{
    const char* what;
    // Builds the state to hand back from the one the plug-in has just saved; some cases ignore it.
    std::function<juce::MemoryBlock (const juce::MemoryBlock& saved)> make;
};

class HostStateHandedBack : public testing::TestWithParam<HandedBackCase> {};

TEST_P (HostStateHandedBack, ChangesNothingAndBreaksNothing)
{
    const auto& c = GetParam();
    auto plugin = makePlugin();
    ASSERT_NE (plugin, nullptr);

    const auto saved = saveState (*plugin);
    const auto handedBack = c.make (saved);
    SCOPED_TRACE (c.what);

    // Whatever the case hands back, the next save must equal the first one, and the plug-in must
    // still play K exactly.
    plugin->setStateInformation (handedBack.getData(), (int) handedBack.getSize());
    EXPECT_EQ (saveState (*plugin), saved);
    expectPlaysK (*plugin);
}

// The cases range from the plug-in's own state, through the host's XML carrying an empty, random
// or record-only component part, to random bytes and an empty block in place of the whole host
// state.
INSTANTIATE_TEST_SUITE_P (
    HostState, HostStateHandedBack,
    testing::Values (
        HandedBackCase { "its own saved state", [] (const juce::MemoryBlock& saved) { return saved; } },
        HandedBackCase { "an empty component state",
                         [] (const juce::MemoryBlock& saved) { return withComponentPart (saved, {}); } },
        HandedBackCase { "random bytes as the component state",
                         [] (const juce::MemoryBlock& saved) { return withComponentPart (saved, randomBytes (997, 7)); } },
        HandedBackCase { "the record alone, without the framework's block",
                         [] (const juce::MemoryBlock& saved) { return withComponentPart (saved, state_record::expected()); } },
        HandedBackCase { "random bytes in place of the host's state",
                         [] (const juce::MemoryBlock&) { return randomBytes (4096, 11); } },
        HandedBackCase { "nothing", [] (const juce::MemoryBlock&) { return juce::MemoryBlock(); } }));
