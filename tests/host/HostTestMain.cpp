#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include "HostedPlugin.h"

#include <iostream>

// The test host is an application of the framework, as the DAWs built on it
// are: the tests run on its message thread, and the framework sets up the
// window system for it (threads, error handling) as it does for those.
namespace
{
    class HostTestApplication : public juce::JUCEApplicationBase
    {
    public:
        const juce::String getApplicationName() override    { return "Vorel Host Tests"; }
        const juce::String getApplicationVersion() override { return "1.0"; }
        bool moreThanOneInstanceAllowed() override          { return true; }
        void anotherInstanceStarted (const juce::String&) override {}
        void systemRequestedQuit() override                 { quit(); }
        void suspended() override {}
        void resumed() override {}
        void shutdown() override {}
        void unhandledException (const std::exception*, const juce::String&, int) override {}

        void initialise (const juce::String&) override
        {
            setApplicationReturnValue (RUN_ALL_TESTS());
            quit();
        }
    };
}

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    if (argc != 3)
    {
        std::cerr << "usage: VorelHostTests [gtest options] <path of Vorel Tinka.vst3> <assets folder>\n";
        return 2;
    }

    hosted_plugin::setPaths (juce::File (juce::CharPointer_UTF8 (argv[1])),
                             juce::File (juce::CharPointer_UTF8 (argv[2])));

    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return new HostTestApplication(); };
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
