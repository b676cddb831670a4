/*
 * Checks how VorelProcessor builds its per-letter sampler sounds and how loadLetterSample replaces
 * them. A fresh processor is expected to hold numLetters sounds in letter order, each answering
 * only its own letter's note. loadLetterSample takes an audio reader and always consumes it, but
 * accepts it only within limits on length, sample rate and letter index. An accepted load removes
 * the letter's old sound and appends the new one at the end, so the sound count and the
 * one-sound-per-note rule both hold. Readers come from ConstantReader or from WAV files written
 * into memory by the helpers below.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
    // Counts the sounds that answer a note; the tests expect exactly one for each letter's note,
    // before and after any load.
    int soundsForNote (const juce::Synthesiser& synth, int note)
    {
        int count = 0;
        for (int i = 0; i < synth.getNumSounds(); ++i)
            count += synth.getSound (i)->appliesToNote (note) ? 1 : 0;
        return count;
    }

    // Wraps PCM in a WAV file held in memory.
    juce::MemoryBlock makeWav (int frames, double rate)
    {
        juce::MemoryBlock block;
        juce::WavAudioFormat wav;
        // Writes a mono 16-bit WAV of frames silent samples at the given rate into block; the
        // writer owns the output stream it is handed.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::MemoryOutputStream (block, false), rate, 1, 16, {}, 0));

        // jmax keeps the buffer at least one sample long, so frames of 0 still gives a valid
        // buffer while writing no frames.
        juce::AudioBuffer<float> samples (1, juce::jmax (1, frames));
        samples.clear();
        writer->writeFromAudioSampleBuffer (samples, 0, frames);
        // Destroying the writer finishes the file in block, so the block is returned only after
        // this.
        writer.reset();
        return block;
    }

    std::unique_ptr<juce::AudioFormatReader> readerFor (const juce::MemoryBlock& bytes)
    {
        // A local manager tries every basic format and returns null when none recognises the
        // bytes, as the garbage case expects. The false flag makes the stream read the bytes in
        // place, so they must outlive the reader; at the call sites the temporary from makeWav
        // lives until loadLetterSample has returned.
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        return std::unique_ptr<juce::AudioFormatReader> (
            formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (bytes, false)));
    }
}

TEST (LetterLoading, TheBankGivesOneSoundPerLetterInOrder)
{
    VorelProcessor processor;
    const auto& synth = processor.getSynth();

    // ASSERT rather than EXPECT, because the loop below indexes getSound by letter and must not
    // run past the bank.
    ASSERT_EQ (synth.getNumSounds(), numLetters);
    EXPECT_EQ (synth.getNumVoices(), 1);

    for (int letter = 0; letter < numLetters; ++letter)
    {
        auto* sound = dynamic_cast<juce::SamplerSound*> (synth.getSound (letter).get());
        ASSERT_NE (sound, nullptr);
        EXPECT_EQ (sound->getName(), juce::String::charToString (static_cast<juce::juce_wchar> ('A' + letter)));

        // All 128 MIDI notes are checked, so a sound that also answers a neighbouring note fails.
        for (int note = 0; note < 128; ++note)
            EXPECT_EQ (sound->appliesToNote (note), note == noteForLetter (letter)) << "letter " << letter << " note " << note;

        // The sampler's stored buffer is expected to be four samples longer than the decoded
        // letter; the reload test expects the same padding.
        EXPECT_EQ (sound->getAudioData()->getNumSamples() - 4, decodeLetter (letter).getNumSamples());
    }
}

TEST (LetterLoading, ReadersAreCheckedBeforeASoundIsInstalled)
{
    struct Case
    {
        const char* what;
        int letter;
        juce::int64 length;
        double rate;
        bool loads;
    };

    // 1323000 frames is 30 s at 44100 Hz, the longest accepted. Every case but the two index ones
    // aims at letter 3, so that letter's sound can be watched.
    const Case cases[] = {
        { "exactly 30 s", 3, 1323000, 44100.0, true },
        { "one frame over 30 s", 3, 1323001, 44100.0, false },
        { "no frames", 3, 0, 44100.0, false },
        { "negative length", 3, -5, 44100.0, false },
        { "no sample rate", 3, 100, 0.0, false },
        { "negative sample rate", 3, 100, -44100.0, false },
        { "index 26", 26, 100, 44100.0, false },
        { "index -1", -1, 100, 44100.0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestProcessor processor;
        auto& synth = processor.getSynth();
        // Keeps letter 3's sound so a rejected load can be shown to leave that same object at
        // index 3.
        const auto soundBefore = synth.getSound (3);

        bool deleted = false;
        // The flag handed to ConstantReader is expected to be set once loadLetterSample has
        // disposed of the reader, accepted or not.
        EXPECT_EQ (processor.loadLetterSample (c.letter, std::make_unique<ConstantReader> (c.length, c.rate, 0.5f, &deleted)), c.loads);
        EXPECT_TRUE (deleted) << "the reader is consumed either way";

        EXPECT_EQ (synth.getNumSounds(), numLetters);
        // Whatever the outcome, letter 3's note still has exactly one sound: no duplicate and no
        // gap.
        EXPECT_EQ (soundsForNote (synth, noteForLetter (3)), 1);

        if (c.loads)
        {
            EXPECT_TRUE (synth.getSound (numLetters - 1)->appliesToNote (noteForLetter (3))) << "the new sound goes last";
        }
        else
        {
            EXPECT_EQ (synth.getSound (3), soundBefore) << "a rejected reader leaves the synthesiser as it was";
        }
    }
}

TEST (LetterLoading, WavFilesBuiltInMemory)
{
    TestProcessor processor;

    // These readers parse real WAV data, and the same 30 s limit applies: 1323000 frames pass,
    // while one frame more or none at all is refused.
    EXPECT_TRUE (processor.loadLetterSample (0, readerFor (makeWav (1323000, 44100.0))));
    EXPECT_FALSE (processor.loadLetterSample (0, readerFor (makeWav (1323001, 44100.0))));
    EXPECT_FALSE (processor.loadLetterSample (0, readerFor (makeWav (0, 44100.0))));

    juce::MemoryBlock garbage ("not a sound file at all", 23);
    auto noReader = readerFor (garbage);
    EXPECT_EQ (noReader, nullptr);
    // A null reader is refused rather than installed.
    EXPECT_FALSE (processor.loadLetterSample (0, std::move (noReader)));

    // Only the first load changed letter 0, and the letter still has a single sound.
    EXPECT_EQ (soundsForNote (processor.getSynth(), noteForLetter (0)), 1);
}

TEST (LetterLoading, ReloadingALetterReplacesItsSound)
{
    TestProcessor processor;
    auto& synth = processor.getSynth();

    // Both loads succeed; the second must replace the first rather than add to it.
    ASSERT_TRUE (processor.loadLetterSample (10, std::make_unique<ConstantReader> (1000, 44100.0, 0.5f)));
    ASSERT_TRUE (processor.loadLetterSample (10, std::make_unique<ConstantReader> (2000, 44100.0, 0.5f)));

    EXPECT_EQ (synth.getNumSounds(), numLetters);
    EXPECT_EQ (soundsForNote (synth, noteForLetter (10)), 1);

    // The newest sound sits last, and its 2000 frames plus four padding samples show it came from
    // the second load.
    auto* latest = dynamic_cast<juce::SamplerSound*> (synth.getSound (numLetters - 1).get());
    ASSERT_NE (latest, nullptr);
    EXPECT_TRUE (latest->appliesToNote (noteForLetter (10)));
    EXPECT_EQ (latest->getAudioData()->getNumSamples(), 2000 + 4);
}
