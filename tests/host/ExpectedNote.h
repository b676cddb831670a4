#pragma once

#include <string>
#include <vector>

// What one letter note should sound like at the instrument's output, worked out
// from the recording the bank was built from: resampled linearly to the device
// rate, times the velocity (byte / 127) and the output gain 0.65. Plain C++, so
// that a check written against the VST3 interfaces alone can use it too.
namespace letter_sound
{
    constexpr float outputGain = 0.65f;

    // Samples at the start of a note that the 1 ms attack may still shape;
    // they are only checked for not exceeding the full-level sound.
    constexpr int attackSamples = 64;

    // Largest difference allowed between a rendered and an expected sample.
    constexpr float tolerance = 2.0e-5f;

    struct Recording
    {
        std::vector<float> samples; // the first channel, as the reader decodes it
        double sampleRate = 0.0;
    };

    // The full-level sound of one note at deviceRate: one value per output
    // sample, ending where the voice stops.
    std::vector<float> expectedNote (const Recording& recording, double deviceRate, int velocityByte);

    // The same at the recording's own rate, to the bit: the voice then reads
    // every sample as it is, and the output is the sample times the velocity
    // (byte / 127), then times the gain, each product rounded to single
    // precision as the audio path rounds it.
    std::vector<float> exactNoteAtRecordedRate (const Recording& recording, int velocityByte);

    // Compares rendered[start + n] with expected[n] for every n, the attack
    // excepted (see attackSamples), allowing a difference of up to allowed;
    // empty when they agree, else a description of the first difference.
    std::string compareNote (const float* rendered, int renderedLength, int start, const std::vector<float>& expected,
                             float allowed = tolerance);

    // Empty when rendered[from, to) is all zero, else where it is not.
    std::string checkSilent (const float* rendered, int from, int to);
}
