/*
 * Checks a WAV recording against what the instrument should have produced: either one letter's
 * note at a given velocity, exactly and with silence around it, or silence throughout. Both checks
 * read the file with the framework's WAV reader and return failure messages, an empty list when
 * the recording passes. The single-note check needs two channels at 44100 Hz and finds where the
 * note starts from the first non-zero sample. It then compares each channel with the expected note
 * and checks the samples on both sides for silence.
 */
#include "RecordingChecks.h"

#include "ExactComparison.h"
#include "LetterSound.h"

namespace recording_checks
{
    namespace
    {
        constexpr double serverRate = 44100.0;

        bool read (const juce::File& file, juce::AudioBuffer<float>& samples, double& rate, juce::String& error)
        {
            juce::WavAudioFormat wav;
            auto stream = file.createInputStream();
            // The stream is released into the reader, which takes it over; the true argument lets
            // the reader delete it if opening fails.
            std::unique_ptr<juce::AudioFormatReader> reader (stream != nullptr ? wav.createReaderFor (stream.release(), true)
                                                                               : nullptr);
            if (reader == nullptr)
            {
                error = "cannot read the recording " + file.getFullPathName();
                return false;
            }

            samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
            // Reads every sample from the start of the file into the buffer; the two true flags
            // ask for both the left and the right channel.
            reader->read (&samples, 0, samples.getNumSamples(), 0, true, true);
            rate = reader->sampleRate;
            return true;
        }

        // Returns the index of the first sample that exact::isSilent rejects, or -1 when every
        // sample is silent.
        int firstNonZero (const float* data, int length)
        {
            for (int i = 0; i < length; ++i)
                if (! exact::isSilent (data[i]))
                    return i;

            return -1;
        }
    }

    juce::StringArray checkSingleNote (const juce::File& recording, const juce::File& assetsFolder, char letter,
                                       int velocityByte)
    {
        juce::AudioBuffer<float> samples;
        double rate = 0.0;
        juce::String error;

        if (! read (recording, samples, rate, error))
            return { error };

        if (samples.getNumChannels() != 2 || ! exact::equal (rate, serverRate))
            return { "the recording has " + juce::String (samples.getNumChannels()) + " channels at "
                     + juce::String (rate) + " Hz, expected 2 at 44100" };

        const auto expected = letter_sound::expectedNote (letter_sound::readLetter (assetsFolder, letter), rate,
                                                          velocityByte);
        if (expected.empty())
            return { "cannot read the letter's asset in " + assetsFolder.getFullPathName() };

        const auto length = samples.getNumSamples();
        const auto heard = firstNonZero (samples.getReadPointer (0), length);

        if (heard < 0)
            return { "the recording is silent" };

        // The recording starts at an unknown time before the click: the note
        // begins where its first non-zero sample says, less the silent start
        // of the letter's own recording.
        const auto start = heard - firstNonZero (expected.data(), (int) expected.size());
        juce::StringArray failures;

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto* data = samples.getReadPointer (ch);
            const auto channel = "channel " + juce::String (ch + 1) + ": ";

            // start is clamped at 0 for this check, as it is negative when the recording began
            // after the note's first sample.
            if (const juce::String before = letter_sound::checkSilent (data, 0, juce::jmax (0, start)); before.isNotEmpty())
                failures.add (channel + "before the note, " + before);

            // Silence after the note is checked only when the note itself matched; a mismatch
            // already reports the channel.
            if (const juce::String note = letter_sound::compareNote (data, length, start, expected); note.isNotEmpty())
                failures.add (channel + note);
            else if (const juce::String after = letter_sound::checkSilent (data, start + (int) expected.size(), length); after.isNotEmpty())
                failures.add (channel + "after the note, " + after);
        }

        return failures;
    }

    juce::StringArray checkSilence (const juce::File& recording)
    {
        juce::AudioBuffer<float> samples;
        double rate = 0.0;
        juce::String error;

        if (! read (recording, samples, rate, error))
            return { error };

        // An empty recording would pass the channel loop with nothing to check, so it fails here.
        if (samples.getNumSamples() == 0)
            return { "the recording is empty" };

        juce::StringArray failures;

        // Every sample of every channel must be silent; each channel with sound adds one failure
        // naming it.
        for (int ch = 0; ch < samples.getNumChannels(); ++ch)
            if (const juce::String sound = letter_sound::checkSilent (samples.getReadPointer (ch), 0, samples.getNumSamples());
                sound.isNotEmpty())
                failures.add ("channel " + juce::String (ch + 1) + ": " + sound);

        return failures;
    }
}
