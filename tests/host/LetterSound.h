#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include "ExpectedNote.h"

// The letter recordings as the framework's WAV reader decodes them.
namespace letter_sound
{
    // Reads <assetsFolder>/<letter>.wav; empty samples if it cannot be read.
    Recording readLetter (const juce::File& assetsFolder, char letter);
}
