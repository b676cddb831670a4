#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The work of one sounding letter written plainly, as the yardstick for the
// processor: linear interpolation through the letter's float data into two
// channels at the output gain, and silence once the letter has ended.
class PlainLetterLoop
{
public:
    PlainLetterLoop (const juce::AudioBuffer<float>& paddedSamples, int numFrames, double step)
        : source (paddedSamples.getReadPointer (0)), length (numFrames), increment (step)
    {
    }

    bool hasEnded() const noexcept { return position > length; }
    void restart() noexcept { position = 0.0; }

    void render (float* left, float* right, int numFrames) noexcept;

private:
    static constexpr float gain = 0.65f;

    const float* source;
    int length;
    double increment;
    double position = 0.0;
};
