#include <gtest/gtest.h>

#include "HostedPlugin.h"

// What a host's scan and a new instance tell about the instrument.

namespace
{
    void expectIdentity (const juce::PluginDescription& d)
    {
        EXPECT_EQ (d.pluginFormatName, "VST3");
        EXPECT_EQ (d.name, "Vorel Tinka");
        EXPECT_EQ (d.manufacturerName, "Orvik Trel");
        EXPECT_EQ (d.version, "0.10.0");
        EXPECT_TRUE (d.isInstrument);
        EXPECT_EQ (d.category, "Instrument|Synth");
    }
}

// JUCE 8's scan reads the bundle's moduleinfo.json instead of loading the
// module, and that file lists no buses, so the scan reports no channels;
// the instance's own description has them, read from its component.
TEST (HostDescription, TheScanFindsOneInstrumentWithItsIdentity)
{
    auto found = hosted_plugin::scanBundle();
    ASSERT_EQ (found.size(), 1) << "plug-ins found in " << hosted_plugin::bundle().getFullPathName();
    expectIdentity (*found[0]);
}

TEST (HostDescription, AnInstanceTakesMidiInAndHasOneStereoOutput)
{
    juce::String error;
    auto plugin = hosted_plugin::create (44100.0, error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto d = plugin->getPluginDescription();
    expectIdentity (d);
    EXPECT_EQ (d.numInputChannels, 0);
    EXPECT_EQ (d.numOutputChannels, 2);

    EXPECT_EQ (plugin->getName(), "Vorel Tinka");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getBusCount (true), 0);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (plugin->hasEditor());
}

// The host asks the plug-in for its tail in samples and divides by its rate.
struct TailCase
{
    double sampleRate;
    double tailSamples;
};

class HostDescriptionTail : public testing::TestWithParam<TailCase> {};

TEST_P (HostDescriptionTail, IsThirtySecondsAtTheRate)
{
    const auto c = GetParam();
    juce::String error;
    auto plugin = hosted_plugin::create (c.sampleRate, error);
    ASSERT_NE (plugin, nullptr) << error;

    EXPECT_EQ (plugin->getTailLengthSeconds() * c.sampleRate, c.tailSamples);
}

INSTANTIATE_TEST_SUITE_P (HostDescription, HostDescriptionTail,
                          testing::Values (TailCase { 44100.0, 1323000.0 }, TailCase { 48000.0, 1440000.0 }));
