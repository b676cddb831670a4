#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include "OneVoiceSynthesiser.h"

#include <atomic>
#include <memory>

// The instrument: one voice, one sampled sound per letter A to Z.
class VorelProcessor : public juce::AudioProcessor
{
public:
    VorelProcessor();
    ~VorelProcessor() override = default;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // What the synthesiser holds, to look at only: it is configured once, in
    // the constructor, and the audio thread renders with it.
    const juce::Synthesiser& getSynth() const noexcept { return synth; }

    // Queue of the on-screen keys' notes, merged into the next block.
    juce::MidiKeyboardState keyboardState;

    // Bits 0-7: index + 1 of the letter played last; bits 8-63: count of
    // letter note-ons. Written by the audio thread only.
    std::atomic<juce::uint64> lastTrigger { 0 };

protected:
    // Installs the sound of one letter from its reader; the reader is always
    // consumed. Returns false, leaving the synthesiser as it was, when the
    // index or the sample is unusable. The constructor loads the bank through
    // it; a test subclass may hand it readers of its own.
    bool loadLetterSample (int letterIndex, std::unique_ptr<juce::AudioFormatReader> reader);

    OneVoiceSynthesiser synth;

private:
    void loadLetterSamples();

    juce::AudioFormatManager formatManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelProcessor)
};
