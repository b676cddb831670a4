/*
 * Helpers that the processor tests share. They decode a letter's recording from the embedded
 * binary resources. They render a processor offline, calling processBlock block by block with MIDI
 * placed at chosen sample positions. They also build note-ons and measure peaks. render returns
 * one buffer for the whole span, so a test compares output positions directly with the positions
 * of its messages. TestProcessor opens loadLetterSample to the tests and can strip a letter's
 * sound from the synthesiser.
 */
#include "TestSupport.h"

#include "BinaryData.h"

namespace testing_support
{
    void TestProcessor::removeLetterSound (int letterIndex)
    {
        // Walks backwards so that removing sound i leaves the indices still to visit unchanged.
        // Every sound that applies to the letter's note is removed, not only the first.
        for (int i = synth.getNumSounds() - 1; i >= 0; --i)
            if (synth.getSound (i)->appliesToNote (noteForLetter (letterIndex)))
                synth.removeSound (i);
    }

    juce::AudioBuffer<float> decodeLetter (int letterIndex)
    {
        // The resource is looked up by the letter's name plus the suffix "_wav", and size receives
        // its byte count.
        const auto name = letterName (letterIndex) + "_wav";
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name.toRawUTF8(), size);

        juce::WavAudioFormat wav;
        // The memory stream wraps the resource without keeping a copy (false), and the reader
        // takes ownership of the stream (true).
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (new juce::MemoryInputStream (data, static_cast<size_t> (size), false), true));

        // Only one channel is kept, in a buffer exactly as long as the recording.
        juce::AudioBuffer<float> samples (1, static_cast<int> (reader->lengthInSamples));
        reader->read (&samples, 0, samples.getNumSamples(), 0, true, false);
        return samples;
    }

    juce::AudioBuffer<float> render (VorelProcessor& processor, int numSamples, int blockSize,
                                     const std::vector<TimedMessage>& messages, int numChannels)
    {
        juce::AudioBuffer<float> output (numChannels, numSamples);
        output.clear();
        juce::AudioBuffer<float> block (numChannels, blockSize);
        juce::MidiBuffer midi;

        // Blocks start at 0, blockSize, 2 × blockSize and so on, and the last may be shorter. For
        // example, 1000 samples in blocks of 512 give 512 and then 488.
        for (int start = 0; start < numSamples; start += blockSize)
        {
            const auto length = juce::jmin (blockSize, numSamples - start);
            // The last argument avoids reallocating, so shrinking the block for the final partial
            // length reuses its storage.
            block.setSize (numChannels, length, false, false, true);
            midi.clear();

            // A message at position p goes to the block with start <= p < start + length, at
            // offset p − start. For example, position 600 with blocks of 512 lands in the second
            // block at offset 88. Positions outside [0, numSamples) are never sent.
            for (const auto& m : messages)
                if (m.samplePosition >= start && m.samplePosition < start + length)
                    midi.addEvent (m.message, m.samplePosition - start);

            processor.processBlock (block, midi);

            for (int ch = 0; ch < numChannels; ++ch)
                output.copyFrom (ch, start, block, ch, 0, length);
        }

        return output;
    }

    juce::MidiMessage letterOn (int letterIndex, int channel, juce::uint8 velocity)
    {
        return juce::MidiMessage::noteOn (channel, noteForLetter (letterIndex), velocity);
    }

    float peakOf (const juce::AudioBuffer<float>& buffer, int channel)
    {
        return buffer.getMagnitude (channel, 0, buffer.getNumSamples());
    }
}
