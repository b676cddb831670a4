/*
 * Sets up the instrument in a fixed order: it registers the audio formats, gives the synthesiser a
 * single one-shot voice with note stealing, then loads the letter bank. The loading step needs the
 * registered formats to create its readers. The state record carries only a name and a version
 * number.
 */
#include "VorelProcessor.h"

#include "OneShotVoice.h"
#include "../editor/VorelEditor.h"

namespace
{
    // This matches the longest sample the loader accepts. A one-shot voice ignores note-off, so a
    // letter can ring this long after its note.
    constexpr double tailLengthSeconds = 30.0; // the longest sample a letter may have
    constexpr int stateVersion = 3;
}

VorelProcessor::VorelProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    formatManager.registerBasicFormats();

    synth.addVoice (new OneShotVoice());
    // While the voice is busy, a new letter steals it with a hard stop, which the one-shot voice
    // lets through.
    synth.setNoteStealingEnabled (true);

    loadLetterSamples();
}

const juce::String VorelProcessor::getName() const { return "Vorel Tinka"; }

double VorelProcessor::getTailLengthSeconds() const { return tailLengthSeconds; }
bool VorelProcessor::acceptsMidi() const { return true; }
bool VorelProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* VorelProcessor::createEditor() { return new VorelEditor (*this); }
bool VorelProcessor::hasEditor() const { return true; }

int VorelProcessor::getNumPrograms() { return 1; }
int VorelProcessor::getCurrentProgram() { return 0; }
void VorelProcessor::setCurrentProgram (int) {}
const juce::String VorelProcessor::getProgramName (int) { return {}; }
void VorelProcessor::changeProgramName (int, const juce::String&) {}

void VorelProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement state ("VorelTinka");
    state.setAttribute ("version", stateVersion);
    copyXmlToBinary (state, destData);
}

// The record identifies the instrument only; nothing in it is ever restored.
void VorelProcessor::setStateInformation (const void*, int) {}

bool VorelProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainOutput = layouts.getMainOutputChannelSet();
    // Only mono and stereo outputs are accepted. Every other layout is refused.
    return mainOutput == juce::AudioChannelSet::stereo() || mainOutput == juce::AudioChannelSet::mono();
}
