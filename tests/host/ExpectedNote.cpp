/*
 * Works out, from a decoded recording, the samples a letter note should produce, and checks
 * rendered output against them. expectedNote follows the voice's linear-interpolating playback at
 * any device rate. exactNoteAtRecordedRate repeats the single-precision arithmetic at the
 * recording's own rate. compareNote and checkSilent turn the first mismatch into a readable
 * message, and an empty string means agreement.
 */
#include "ExpectedNote.h"

#include "ExactComparison.h"

#include <cmath>
#include <sstream>

namespace letter_sound
{
    namespace
    {
        // Formats a float with seven significant digits for failure messages.
        std::string describe (float value)
        {
            std::ostringstream s;
            s.precision (7);
            s << value;
            return s.str();
        }
    }

    std::vector<float> expectedNote (const Recording& recording, double deviceRate, int velocityByte)
    {
        std::vector<float> out;
        const auto length = (int) recording.samples.size();

        // An empty recording or a rate of zero or below gives an empty expectation.
        if (length == 0 || deviceRate <= 0.0)
            return out;

        // The voice reads between samples by linear interpolation and stops
        // once its read position has passed the last sample.
        const double step = recording.sampleRate / deviceRate;
        // For example, velocity byte 102 gives 102 / 127 × 0.65 ≈ 0.522.
        const double gain = velocityByte / 127.0 * (double) outputGain;
        // Reads past the end give zero, so the last step interpolates toward silence instead of
        // reading out of range.
        auto at = [&] (int i) { return i < length ? (double) recording.samples[(size_t) i] : 0.0; };

        // Positions run up to and including length, one past the last sample. At equal rates (step
        // 1), 100 samples yield 101 values, the last one zero. From 44100 into 48000 the step is
        // 0.91875, so the output is about 48000 / 44100 times as long.
        for (double position = 0.0; position <= (double) length; position += step)
        {
            // Truncation picks the sample before the position, and fraction weights the one after.
            // For example, position 2.25 gives 0.75 × s[2] + 0.25 × s[3].
            const auto index = (int) position;
            const auto fraction = position - index;
            out.push_back ((float) ((at (index) * (1.0 - fraction) + at (index + 1) * fraction) * gain));
        }

        return out;
    }

    std::vector<float> exactNoteAtRecordedRate (const Recording& recording, int velocityByte)
    {
        if (recording.samples.empty())
            return {};

        // The velocity is formed in float and sample × velocity is rounded before the gain is
        // applied. Grouping the products differently could change the last bit and break the exact
        // match.
        const auto velocity = (float) velocityByte * (1.0f / 127.0f);
        std::vector<float> out;

        for (const auto sample : recording.samples)
            out.push_back ((sample * velocity) * outputGain);

        // The voice stops one sample past the last, which it reads as zero.
        out.push_back (0.0f);
        return out;
    }

    std::string compareNote (const float* rendered, int renderedLength, int start, const std::vector<float>& expected,
                             float allowed)
    {
        const auto count = (int) expected.size();

        // Rejects a note that would start before the output or run past its end, before any sample
        // is read.
        if (start < 0 || start + count > renderedLength)
            return "the note does not fit: it starts at " + std::to_string (start) + " and needs "
                 + std::to_string (count) + " samples, " + std::to_string (renderedLength) + " were rendered";

        for (int n = 0; n < count; ++n)
        {
            const auto got = rendered[start + n];
            const auto want = expected[(size_t) n];
            // For the first attackSamples samples only the size is bounded, by the expected
            // magnitude plus allowed. After that, the difference itself must stay within allowed.
            const bool ok = n < attackSamples ? std::abs (got) <= std::abs (want) + allowed
                                              : std::abs (got - want) <= allowed;

            if (! ok)
                return "sample " + std::to_string (n) + " of the note (output sample " + std::to_string (start + n)
                     + ") is " + describe (got) + ", expected " + describe (want)
                     + (n < attackSamples ? " at most in size (attack)" : "");
        }

        return {};
    }

    std::string checkSilent (const float* rendered, int from, int to)
    {
        // exact::isSilent decides what counts as silence. The first offending index is reported
        // together with the range checked.
        for (int i = from; i < to; ++i)
            if (! exact::isSilent (rendered[i]))
                return "sample " + std::to_string (i) + " is " + describe (rendered[i]) + ", expected silence from "
                     + std::to_string (from) + " to " + std::to_string (to);

        return {};
    }
}
