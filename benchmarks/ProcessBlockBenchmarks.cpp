/*
 * Compares the processor's processBlock with two yardsticks for the same sound: the framework's
 * Synthesiser with one SamplerVoice and the bank's letter sounds, and PlainLetterLoop. The
 * sounding variants keep the longest letter playing over three block sizes at two sample rates;
 * the silent variants time blocks with no notes, and the 128-event variants feed a fixed burst of
 * note-ons and note-offs into one 512-frame block. Every benchmark reports a real-time factor. The
 * ratios declared at static initialisation use argument strings that must match those that
 * soundingBlocks and oneBlock register.
 */
#include "BankAccess.h"
#include "FigureReport.h"
#include "PlainLetterLoop.h"

#include "engine/LetterNotes.h"
#include "engine/VorelProcessor.h"

namespace
{
    constexpr juce::uint8 fullVelocity = 127;
    constexpr int eventsBlockFrames = 512;
    constexpr int numHostEvents = 128;

    int soundingLetter()
    {
        // Found once, on first use, because finding it opens a reader for every letter.
        static const int letter = bank_access::longestLetter();
        return letter;
    }

    // Keeps one letter sounding: every variant restarts it at the start of the
    // block after the one in which it ended, so all do the same work.
    void restartIfIdle (const juce::Synthesiser& synth, juce::MidiBuffer& midi)
    {
        // Only voice 0 is checked; in PlainSynth it is the single voice. The note-on at sample 0
        // starts the letter at the very beginning of the block.
        if (! synth.getVoice (0)->isVoiceActive())
            midi.addEvent (juce::MidiMessage::noteOn (1, noteForLetter (soundingLetter()), fullVelocity), 0);
    }

    // The framework's own synthesiser and sampler voice with the same sounds.
    struct PlainSynth
    {
        explicit PlainSynth (double rate)
        {
            // A single voice, so just one letter sounds at a time, like the plain loop.
            synth.addVoice (new juce::SamplerVoice());
            for (int letter = 0; letter < numLetters; ++letter)
                synth.addSound (bank_access::makeLetterSound (letter));
            // The sampler voice derives its pitch step from this rate when a note starts, so the
            // rate is set before any rendering.
            synth.setCurrentPlaybackSampleRate (rate);
        }

        void render (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
        {
            // Sampler voices add into the buffer, so it is cleared first; clearing midi afterwards
            // stops the same events from replaying in the next block.
            buffer.clear();
            synth.renderNextBlock (buffer, midi, 0, buffer.getNumSamples());
            midi.clear();
        }

        juce::Synthesiser synth;
    };

    // 64 letter note-ons, each followed by its note-off, spread over the block.
    juce::MidiBuffer hostEvents()
    {
        juce::MidiBuffer events;
        // 512 / 128 = 4 frames, so pair i has its note-on at 8i and its note-off at 8i + 4; the
        // last note-off falls at frame 508, inside the block, and the letters cycle through the
        // alphabet about two and a half times.
        constexpr int spacing = eventsBlockFrames / numHostEvents;

        for (int i = 0; i < numHostEvents / 2; ++i)
        {
            const auto note = noteForLetter (i % numLetters);
            events.addEvent (juce::MidiMessage::noteOn (1, note, fullVelocity), 2 * i * spacing);
            events.addEvent (juce::MidiMessage::noteOff (1, note), (2 * i + 1) * spacing);
        }

        return events;
    }

    // Refills without allocating: the buffer keeps its storage when cleared.
    void refill (juce::MidiBuffer& midi, const juce::MidiBuffer& events)
    {
        // clearQuick keeps the allocation, and addArray copies the raw event bytes straight back
        // in.
        midi.data.clearQuick();
        midi.data.addArray (events.data);
    }

    void reportBlock (benchmark::State& state, int frames, double rate)
    {
        // Audio seconds rendered, which the library divides by the measured time; for example,
        // 1000 blocks of 512 frames at 44100 Hz make about 11.6 s of audio, and if they took 0.116
        // s the factor is 100.
        state.counters["realtime_factor"] = benchmark::Counter (static_cast<double> (state.iterations()) * frames / rate,
                                                                benchmark::Counter::kIsRate);
    }

    int framesOf (const benchmark::State& state) { return static_cast<int> (state.range (0)); }
    double rateOf (const benchmark::State& state) { return static_cast<double> (state.range (1)); }

    void ProcessBlock (benchmark::State& state)
    {
        const auto frames = framesOf (state);
        VorelProcessor processor;
        processor.prepareToPlay (rateOf (state), frames);
        juce::AudioBuffer<float> buffer (2, frames);
        juce::MidiBuffer midi;
        // Room reserved up front so that adding the restart event never allocates inside the timed
        // loop.
        midi.ensureSize (1024);

        // The letter starts before timing, so the first timed block is like the rest.
        restartIfIdle (processor.getSynth(), midi);
        // A warm-up block, outside timing.
        processor.processBlock (buffer, midi);

        for (auto _ : state)
        {
            restartIfIdle (processor.getSynth(), midi);
            processor.processBlock (buffer, midi);
            // Reading the last right-channel sample keeps the block's output from being optimised
            // away.
            benchmark::DoNotOptimize (buffer.getReadPointer (1)[frames - 1]);
        }

        reportBlock (state, frames, rateOf (state));
    }

    void JuceSynthRender (benchmark::State& state)
    {
        const auto frames = framesOf (state);
        PlainSynth plain (rateOf (state));
        juce::AudioBuffer<float> buffer (2, frames);
        juce::MidiBuffer midi;
        midi.ensureSize (1024);

        restartIfIdle (plain.synth, midi);
        plain.render (buffer, midi);

        for (auto _ : state)
        {
            restartIfIdle (plain.synth, midi);
            plain.render (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (1)[frames - 1]);
        }

        reportBlock (state, frames, rateOf (state));
    }

    void PlainLoop (benchmark::State& state)
    {
        const auto frames = framesOf (state);
        const auto reader = bank_access::makeReader (soundingLetter());
        const auto samples = bank_access::decodeLetter (soundingLetter());
        // The step is the recording's rate over the playback rate; a 44100 Hz recording played at
        // 48000 Hz advances 0.91875 frames per output frame. The length comes from the reader,
        // without the four padding frames.
        PlainLetterLoop loop (*samples, static_cast<int> (reader->lengthInSamples), reader->sampleRate / rateOf (state));
        juce::AudioBuffer<float> buffer (2, frames);

        for (auto _ : state)
        {
            // Restarts at the start of the block after the one in which the letter ended, the same
            // timing that restartIfIdle gives the other variants.
            if (loop.hasEnded())
                loop.restart();

            loop.render (buffer.getWritePointer (0), buffer.getWritePointer (1), frames);
            benchmark::DoNotOptimize (buffer.getReadPointer (1)[frames - 1]);
        }

        reportBlock (state, frames, rateOf (state));
    }

    void ProcessBlockSilent (benchmark::State& state)
    {
        const auto frames = framesOf (state);
        VorelProcessor processor;
        processor.prepareToPlay (rateOf (state), frames);
        juce::AudioBuffer<float> buffer (2, frames);
        // Stays empty, so no note ever starts and only the idle cost of a block is timed.
        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (1)[frames - 1]);
        }

        reportBlock (state, frames, rateOf (state));
    }

    void JuceSynthSilent (benchmark::State& state)
    {
        const auto frames = framesOf (state);
        PlainSynth plain (rateOf (state));
        juce::AudioBuffer<float> buffer (2, frames);
        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            plain.render (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (1)[frames - 1]);
        }

        reportBlock (state, frames, rateOf (state));
    }

    void ProcessBlock128Events (benchmark::State& state)
    {
        const auto frames = framesOf (state);
        VorelProcessor processor;
        processor.prepareToPlay (rateOf (state), frames);
        juce::AudioBuffer<float> buffer (2, frames);
        const auto events = hostEvents();
        // Refilled before every block because PlainSynth::render clears the buffer, and
        // processBlock receives it by reference too.
        juce::MidiBuffer midi (events);

        for (auto _ : state)
        {
            refill (midi, events);
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (1)[frames - 1]);
        }

        reportBlock (state, frames, rateOf (state));
    }

    void JuceSynth128Events (benchmark::State& state)
    {
        const auto frames = framesOf (state);
        PlainSynth plain (rateOf (state));
        juce::AudioBuffer<float> buffer (2, frames);
        const auto events = hostEvents();
        juce::MidiBuffer midi (events);

        for (auto _ : state)
        {
            refill (midi, events);
            plain.render (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (1)[frames - 1]);
        }

        reportBlock (state, frames, rateOf (state));
    }

    void soundingBlocks (benchmark::internal::Benchmark* b)
    {
        // Six argument pairs, which the library names like "ProcessBlock/64/44100", the same
        // spelling declareBlockRatios builds.
        for (const auto rate : { 44100, 48000 })
            for (const auto frames : { 64, 512, 4096 })
                b->Args ({ frames, rate });
    }

    void oneBlock (benchmark::internal::Benchmark* b)
    {
        b->Args ({ eventsBlockFrames, 44100 });
    }

    bool declareBlockRatios()
    {
        // These strings must match soundingBlocks' numbers, or the ratio finds no run and is
        // skipped.
        for (const auto* rate : { "44100", "48000" })
            for (const auto* frames : { "64", "512", "4096" })
            {
                const auto args = std::string ("/") + frames + "/" + rate;
                const auto where = std::string (", ") + frames + " frames, " + rate + " Hz";
                // For example, 512 / 44100 ≈ 0.01161 s of audio per block.
                const auto blockSeconds = std::stod (frames) / std::stod (rate);

                // The empty numerator makes the ratio the fixed block duration over the measured
                // processing time, which is the real-time factor.
                figures::declareRatio ({ "processBlock real-time factor" + where, "", "ProcessBlock" + args, blockSeconds, 0.0 });
                figures::declareRatio ({ "processBlock / JUCE synthesiser render" + where, "ProcessBlock" + args, "JuceSynthRender" + args });
                figures::declareRatio ({ "processBlock / plain loop" + where, "ProcessBlock" + args, "PlainLoop" + args });
                figures::declareRatio ({ "JUCE synthesiser render / plain loop" + where, "JuceSynthRender" + args, "PlainLoop" + args });
            }

        // Matches oneBlock's single pair: eventsBlockFrames frames at 44100 Hz.
        const std::string args = "/512/44100";
        figures::declareRatio ({ "silent processBlock / silent JUCE synthesiser render, 512 frames", "ProcessBlockSilent" + args, "JuceSynthSilent" + args });
        figures::declareRatio ({ "silent processBlock real-time factor, 512 frames", "", "ProcessBlockSilent" + args, 512.0 / 44100.0, 0.0 });
        figures::declareRatio ({ "processBlock / JUCE synthesiser render, 128 host events, 512 frames", "ProcessBlock128Events" + args, "JuceSynth128Events" + args });
        figures::declareRatio ({ "processBlock with 128 host events real-time factor, 512 frames", "", "ProcessBlock128Events" + args, 512.0 / 44100.0, 0.0 });
        return true;
    }

    [[maybe_unused]] const bool blockRatiosDeclared = declareBlockRatios();
}

BENCHMARK (ProcessBlock)->Apply (soundingBlocks);
BENCHMARK (JuceSynthRender)->Apply (soundingBlocks);
BENCHMARK (PlainLoop)->Apply (soundingBlocks);
BENCHMARK (ProcessBlockSilent)->Apply (oneBlock);
BENCHMARK (JuceSynthSilent)->Apply (oneBlock);
BENCHMARK (ProcessBlock128Events)->Apply (oneBlock);
BENCHMARK (JuceSynth128Events)->Apply (oneBlock);
