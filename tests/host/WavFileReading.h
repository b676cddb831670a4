#pragma once

#include "ExpectedNote.h"

#include <string>

// Reads a 16-bit PCM WAV file, as the letter recordings are, in plain C++:
// its first channel, each sample scaled by 1 / 32768 as the framework's
// reader decodes it. Empty samples when the file is not such a WAV file.
namespace letter_sound
{
    Recording readWavFile (const std::string& path);
}
