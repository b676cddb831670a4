#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// Judges what a JACK recorder took from the standalone program's two outputs.
namespace recording_checks
{
    // Failures; empty when both channels hold exactly one note of the
    // letter at the velocity, found wherever it starts, and silence around it.
    juce::StringArray checkSingleNote (const juce::File& recording, const juce::File& assetsFolder, char letter,
                                       int velocityByte);

    // Failures; empty when every sample of every channel is zero.
    juce::StringArray checkSilence (const juce::File& recording);
}
