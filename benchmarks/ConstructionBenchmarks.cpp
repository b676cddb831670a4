/*
 * Times building a VorelProcessor, both the first of the process and later ones, against two
 * yardsticks over the same embedded bank: decoding every letter to floats and copying the raw
 * bytes. The first construction is timed once by first_construction::measure and kept in a
 * file-level Figures, which FirstConstruction only replays. Every benchmark times itself with a
 * steady clock and passes the time through SetIterationTime, which matches UseManualTime at
 * registration. Page faults from getrusage are reported per iteration, and the ratios between the
 * four benchmarks are declared during static initialisation for the figure reporter.
 */
#include "BankAccess.h"
#include "FigureReport.h"
#include "FirstConstruction.h"
#include "PageFaults.h"

#include "engine/LetterNotes.h"
#include "engine/VorelProcessor.h"

#include <chrono>
#include <cstring>

namespace
{
    using Clock = std::chrono::steady_clock;

    double secondsSince (Clock::time_point start)
    {
        return std::chrono::duration<double> (Clock::now() - start).count();
    }

    // Written only by measure and read through figures(); measured stays false until measure has
    // run.
    first_construction::Figures measuredFirst;

    void reportFaults (benchmark::State& state, long faults)
    {
        // kAvgIterations divides the summed faults by the iteration count; for example, 300 faults
        // over 100 iterations shows as 3.
        state.counters["page_faults"] = benchmark::Counter (static_cast<double> (faults), benchmark::Counter::kAvgIterations);
    }

    void FirstConstruction (benchmark::State& state)
    {
        const auto& first = first_construction::figures();
        // Without the start-up measurement there is no figure to replay, and the error marks the
        // whole report incomplete.
        if (! first.measured)
        {
            state.SkipWithError ("the first construction was not measured at start-up");
            return;
        }

        // Registered with one iteration, which only reports the stored start-up time so that it
        // appears beside the other benchmarks.
        for (auto _ : state)
            state.SetIterationTime (first.seconds);

        reportFaults (state, first.pageFaults);
    }

    // The second and every later processor of the process; only the
    // constructor is timed, the destruction of the previous one is not.
    void Construction (benchmark::State& state)
    {
        long faults = 0;

        for (auto _ : state)
        {
            const auto faultsBefore = pageFaultsSoFar();
            const auto start = Clock::now();
            // The previous iteration's processor was destroyed at the end of that iteration,
            // before start was taken.
            auto processor = std::make_unique<VorelProcessor>();
            state.SetIterationTime (secondsSince (start));
            faults += pageFaultsSoFar() - faultsBefore;
            benchmark::DoNotOptimize (processor.get());
        }

        reportFaults (state, faults);
    }

    // The 26 recordings decoded into floats by the framework's WAV reader,
    // with nothing around it: no format manager, no sounds, no synthesiser.
    void BareDecode (benchmark::State& state)
    {
        long faults = 0;

        for (auto _ : state)
        {
            // Buffers from the previous iteration are freed here, before the clock starts, so only
            // decoding and allocation are timed.
            std::unique_ptr<juce::AudioBuffer<float>> decoded[numLetters];
            const auto faultsBefore = pageFaultsSoFar();
            const auto start = Clock::now();

            for (int letter = 0; letter < numLetters; ++letter)
                decoded[letter] = bank_access::decodeLetter (letter);

            state.SetIterationTime (secondsSince (start));
            faults += pageFaultsSoFar() - faultsBefore;
            // Keeps the decoding from being optimised away.
            benchmark::DoNotOptimize (decoded[numLetters - 1].get());
        }

        reportFaults (state, faults);
    }

    // The bank's bytes copied once into memory already touched.
    void CopyBank (benchmark::State& state)
    {
        // Sums the letters' sizes so that a single destination can hold the whole bank.
        size_t total = 0;
        for (int letter = 0; letter < numLetters; ++letter)
            total += static_cast<size_t> (bank_access::letterResource (letter).size);

        // Filled with ones so every page is touched before timing; otherwise the first iteration
        // would pay first-touch page faults.
        std::vector<char> copy (total, 1);

        for (auto _ : state)
        {
            const auto start = Clock::now();
            auto* destination = copy.data();

            for (int letter = 0; letter < numLetters; ++letter)
            {
                const auto resource = bank_access::letterResource (letter);
                std::memcpy (destination, resource.data, static_cast<size_t> (resource.size));
                destination += resource.size;
            }

            // Makes the copied bytes count as observed, so the copies cannot be dropped.
            benchmark::ClobberMemory();
            state.SetIterationTime (secondsSince (start));
        }

        state.counters["bytes"] = static_cast<double> (total);
    }

    // Each declareRatio returns true, so the chain runs all five declarations during static
    // initialisation, and they print in this order.
    [[maybe_unused]] const bool constructionRatiosDeclared =
        figures::declareRatio ({ "first construction / bare decode of the bank", "FirstConstruction", "BareDecode" })
        && figures::declareRatio ({ "first construction / copy of the bank's bytes", "FirstConstruction", "CopyBank" })
        && figures::declareRatio ({ "later construction / bare decode of the bank", "Construction", "BareDecode" })
        && figures::declareRatio ({ "later construction / copy of the bank's bytes", "Construction", "CopyBank" })
        && figures::declareRatio ({ "bare decode of the bank / copy of its bytes", "BareDecode", "CopyBank" });
}

void first_construction::measure()
{
    // Later calls keep the first figures, because only the first processor of the process pays for
    // faulting in the bank.
    if (measuredFirst.measured)
        return;

    const auto faultsBefore = pageFaultsSoFar();
    const auto start = Clock::now();
    // The processor is destroyed when the function returns, after the time and faults have been
    // taken.
    auto processor = std::make_unique<VorelProcessor>();
    measuredFirst.seconds = secondsSince (start);
    measuredFirst.pageFaults = pageFaultsSoFar() - faultsBefore;
    measuredFirst.measured = true;
}

const first_construction::Figures& first_construction::figures()
{
    return measuredFirst;
}

BENCHMARK (FirstConstruction)->Iterations (1)->UseManualTime();
BENCHMARK (Construction)->UseManualTime();
BENCHMARK (BareDecode)->UseManualTime();
BENCHMARK (CopyBank)->UseManualTime();
