#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "LetterSound.h"

#include <memory>
#include <vector>

// The built "Vorel Tinka.vst3", loaded through the framework's VST3 hosting
// as a host application loads it.
namespace hosted_plugin
{
    // Set once by main from the command line.
    void setPaths (const juce::File& bundle, const juce::File& assetsFolder);
    const juce::File& bundle();
    const juce::File& assetsFolder();

    // The descriptions a host's plug-in scan finds in the bundle.
    juce::OwnedArray<juce::PluginDescription> scanBundle();

    // A new instance, prepared to play at the rate; null (with the reason
    // written to error) when it cannot be made.
    std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate, juce::String& error,
                                                       int blockSize = 512);

    struct TimedMessage
    {
        int samplePosition;
        juce::MidiMessage message;
    };

    // Renders numSamples in blocks of blockSize, each message going into the
    // block that holds its position, as a host feeds its track's MIDI.
    juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, int numSamples,
                                     const std::vector<TimedMessage>& messages, int blockSize = 512);

    // The letter's recording from the assets the bank was built from.
    letter_sound::Recording letter (char letterName);
}
