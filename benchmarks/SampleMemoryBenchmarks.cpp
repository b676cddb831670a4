/*
 * Measures the memory the processor's loaded sounds take as decoded floats and sets it against the
 * bank's recordings at 16 bits per sample. SampleMemory builds one processor, times decodedBytes
 * walking its synth's sounds, and reports both totals and their ratio as counters.
 * bankSixteenBitBytes opens one reader per letter.
 */
#include "BankAccess.h"

#include "engine/LetterNotes.h"
#include "engine/VorelProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    // What the processor's sounds hold: decoded floats, padding included.
    size_t decodedBytes (const VorelProcessor& processor)
    {
        size_t total = 0;
        const auto& synth = processor.getSynth();

        // Sounds of another type, or without audio data, add nothing.
        for (int i = 0; i < synth.getNumSounds(); ++i)
            if (auto* sound = dynamic_cast<juce::SamplerSound*> (synth.getSound (i).get()))
                if (auto* data = sound->getAudioData())
                    total += static_cast<size_t> (data->getNumChannels()) * static_cast<size_t> (data->getNumSamples()) * sizeof (float);

        return total;
    }

    // The recordings' frames at the bank's 16 bits, headers left out.
    size_t bankSixteenBitBytes()
    {
        size_t total = 0;

        // A letter whose reader cannot be made adds nothing.
        for (int letter = 0; letter < numLetters; ++letter)
            if (auto reader = bank_access::makeReader (letter))
                total += static_cast<size_t> (reader->lengthInSamples) * reader->numChannels * sizeof (juce::int16);

        return total;
    }

    void SampleMemory (benchmark::State& state)
    {
        VorelProcessor processor;
        const auto bankBytes = bankSixteenBitBytes();
        size_t heldBytes = 0;

        for (auto _ : state)
        {
            heldBytes = decodedBytes (processor);
            benchmark::DoNotOptimize (heldBytes);
        }

        // Either total at zero ends the run as an error, which also keeps the ratio from dividing
        // by zero.
        if (heldBytes == 0 || bankBytes == 0)
        {
            state.SkipWithError ("no decoded sample data");
            return;
        }

        state.counters["decoded_bytes"] = static_cast<double> (heldBytes);
        state.counters["bank_16bit_bytes"] = static_cast<double> (bankBytes);
        state.counters["decoded_per_16bit"] = static_cast<double> (heldBytes) / static_cast<double> (bankBytes);
    }
}

BENCHMARK (SampleMemory);
