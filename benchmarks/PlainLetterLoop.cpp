/*
 * Renders one letter with linear interpolation, advancing a fractional read position by increment
 * per frame and writing the same value to both channels, with silence from the frame where the
 * position passes the length.
 */
#include "PlainLetterLoop.h"

// Out of line, so that instruction counts can find it by name.
void PlainLetterLoop::render (float* left, float* right, int numFrames) noexcept
{
    for (int i = 0; i < numFrames; ++i)
    {
        if (position > length)
        {
            std::fill (left + i, left + numFrames, 0.0f);
            std::fill (right + i, right + numFrames, 0.0f);
            return;
        }

        const auto index = static_cast<int> (position);
        const auto alpha = static_cast<float> (position - index);
        // At position 10.25 this gives 0.75·s[10] + 0.25·s[11]; index + 1 can reach length + 1,
        // which falls inside the padding frames.
        const auto value = (source[index] * (1.0f - alpha) + source[index + 1] * alpha) * gain;
        left[i] = value;
        right[i] = value;
        position += increment;
    }
}
