/*
 * Reads a letter's WAV file from the assets folder into a Recording, keeping its first channel and
 * its sample rate.
 */
#include "LetterSound.h"

namespace letter_sound
{
    Recording readLetter (const juce::File& assetsFolder, char letter)
    {
        Recording result;
        juce::WavAudioFormat wav;
        auto file = assetsFolder.getChildFile (juce::String::charToString ((juce::juce_wchar) letter) + ".wav");

        // A missing file, an unreadable format or a zero-length file all leave result empty with
        // rate 0. expectedNote turns that into an empty expectation.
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
}
