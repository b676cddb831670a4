/*
 * Holds the bundle and assets paths given on the command line and wraps the framework's VST3
 * hosting. It scans the bundle, creates and prepares an instance, and renders it block by block
 * with MIDI at sample positions. setPaths has to run before the other functions, since they all
 * read the paths it stores. letter reads recordings from the stored assets folder.
 */
#include "HostedPlugin.h"

namespace hosted_plugin
{
    namespace
    {
        // Each function-local static holds one File for the whole run, made on first use, so it
        // exists before any caller reads or assigns it.
        juce::File& bundlePath()
        {
            static juce::File file;
            return file;
        }

        juce::File& assetsPath()
        {
            static juce::File folder;
            return folder;
        }
    }

    void setPaths (const juce::File& bundleFile, const juce::File& assets)
    {
        bundlePath() = bundleFile;
        assetsPath() = assets;
    }

    const juce::File& bundle() { return bundlePath(); }
    const juce::File& assetsFolder() { return assetsPath(); }

    juce::OwnedArray<juce::PluginDescription> scanBundle()
    {
        juce::OwnedArray<juce::PluginDescription> found;
        juce::VST3PluginFormat format;
        // found stays empty when the file at the bundle's path holds no VST3 plug-in.
        format.findAllTypesForFile (found, bundle().getFullPathName());
        return found;
    }

    std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate, juce::String& error, int blockSize)
    {
        auto found = scanBundle();

        if (found.isEmpty())
        {
            error = "no plug-in found in " + bundle().getFullPathName();
            return {};
        }

        juce::VST3PluginFormat format;
        // Only the first description found is instantiated; error receives the framework's reason
        // when this fails.
        auto plugin = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);

        // Prepared at the creation rate and block size, so render can call processBlock straight
        // away.
        if (plugin != nullptr)
            plugin->prepareToPlay (sampleRate, blockSize);

        return plugin;
    }

    juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, int numSamples,
                                     const std::vector<TimedMessage>& messages, int blockSize)
    {
        // processBlock uses one buffer for input and output, so it is as wide as the larger side.
        // An instrument with no inputs and a stereo output gets 2 channels.
        const auto channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
        juce::AudioBuffer<float> out (channels, numSamples);
        juce::AudioBuffer<float> block (channels, blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start < numSamples; start += blockSize)
        {
            const auto length = juce::jmin (blockSize, numSamples - start);
            block.setSize (channels, length, false, false, true);
            // Cleared for every block because the same buffer carries input in and output back. An
            // instrument without inputs therefore starts each block from silence.
            block.clear();
            midi.clear();

            for (const auto& m : messages)
                if (m.samplePosition >= start && m.samplePosition < start + length)
                    midi.addEvent (m.message, m.samplePosition - start);

            plugin.processBlock (block, midi);

            for (int ch = 0; ch < channels; ++ch)
                out.copyFrom (ch, start, block, ch, 0, length);
        }

        return out;
    }

    letter_sound::Recording letter (char letterName)
    {
        return letter_sound::readLetter (assetsFolder(), letterName);
    }
}
