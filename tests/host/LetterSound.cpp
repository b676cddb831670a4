#include "LetterSound.h"

#include "ExactComparison.h"

#include <cmath>

namespace letter_sound
{
    Recording readLetter (const juce::File& assetsFolder, char letter)
    {
        Recording result;
        juce::WavAudioFormat wav;
        auto file = assetsFolder.getChildFile (juce::String::charToString ((juce::juce_wchar) letter) + ".wav");

        if (auto stream = file.createInputStream())
        {
            std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));

            if (reader != nullptr && reader->lengthInSamples > 0)
            {
                const auto length = (int) reader->lengthInSamples;
                juce::AudioBuffer<float> buffer ((int) reader->numChannels, length);
                reader->read (&buffer, 0, length, 0, true, true);
                result.samples.assign (buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
                result.sampleRate = reader->sampleRate;
            }
        }

        return result;
    }

    std::vector<float> expectedNote (const Recording& recording, double deviceRate, int velocityByte)
    {
        std::vector<float> out;
        const auto length = (int) recording.samples.size();

        if (length == 0 || deviceRate <= 0.0)
            return out;

        // The voice reads between samples by linear interpolation and stops
        // once its read position has passed the last sample.
        const double step = recording.sampleRate / deviceRate;
        const double gain = velocityByte / 127.0 * (double) outputGain;
        auto at = [&] (int i) { return i < length ? (double) recording.samples[(size_t) i] : 0.0; };

        for (double position = 0.0; position <= (double) length; position += step)
        {
            const auto index = (int) position;
            const auto fraction = position - index;
            out.push_back ((float) ((at (index) * (1.0 - fraction) + at (index + 1) * fraction) * gain));
        }

        return out;
    }

    juce::String compareNote (const float* rendered, int renderedLength, int start,
                              const std::vector<float>& expected)
    {
        const auto count = (int) expected.size();

        if (start < 0 || start + count > renderedLength)
            return "the note does not fit: it starts at " + juce::String (start) + " and needs "
                 + juce::String (count) + " samples, " + juce::String (renderedLength) + " were rendered";

        for (int n = 0; n < count; ++n)
        {
            const auto got = rendered[start + n];
            const auto want = expected[(size_t) n];
            const bool ok = n < attackSamples ? std::abs (got) <= std::abs (want) + tolerance
                                              : std::abs (got - want) <= tolerance;

            if (! ok)
                return "sample " + juce::String (n) + " of the note (output sample " + juce::String (start + n)
                     + ") is " + juce::String (got, 7) + ", expected " + juce::String (want, 7)
                     + (n < attackSamples ? " at most in size (attack)" : "");
        }

        return {};
    }

    juce::String checkSilent (const float* rendered, int from, int to)
    {
        for (int i = from; i < to; ++i)
            if (! exact::isSilent (rendered[i]))
                return "sample " + juce::String (i) + " is " + juce::String (rendered[i], 7) + ", expected silence from "
                     + juce::String (from) + " to " + juce::String (to);

        return {};
    }
}
