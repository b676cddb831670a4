/*
 * Collects benchmark timings as the library reports runs and, at the end, turns declared pairs of
 * benchmarks into ratios. declareRatio appends to a function-local static list, so benchmark files
 * can declare from their static initialisers whatever order they run in. ReportRuns stores each
 * successful run's seconds under its plain name, or the library's own median when repetitions
 * produce one, then hands the runs on to the console reporter. printRatios reads those stores, so
 * it gives figures only once RunSpecifiedBenchmarks has returned.
 */
#include "FigureReport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>

namespace figures
{
    namespace
    {
        std::vector<Ratio>& declaredRatios()
        {
            // A function-local static is built on first use, so declarations from other files'
            // static initialisers never find it unconstructed.
            static std::vector<Ratio> ratios;
            return ratios;
        }

        // The name without the "/real_time" or "/manual_time" suffix.
        std::string plainName (const benchmark::BenchmarkReporter::Run& run)
        {
            // For example, function "ProcessBlock" with args "512/44100" gives
            // "ProcessBlock/512/44100", the form in which ratios are declared.
            return run.run_name.args.empty() ? run.run_name.function_name
                                             : run.run_name.function_name + "/" + run.run_name.args;
        }

        double median (std::vector<double> values)
        {
            // Sorts its own copy; an even count averages the two middle values, so {1, 2, 3, 4}
            // gives 2.5.
            std::sort (values.begin(), values.end());
            const auto middle = values.size() / 2;
            return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
        }
    }

    bool declareRatio (Ratio ratio)
    {
        declaredRatios().push_back (std::move (ratio));
        return true;
    }

    void RatioReporter::ReportRuns (const std::vector<Run>& runs)
    {
        for (const auto& run : runs)
        {
            // CPU time, which a loaded machine disturbs less, except where the
            // benchmark times itself (only part of each iteration counts).
            const auto manual = run.run_name.time_type == "manual_time";
            // Adjusted times are per iteration, in the run's unit; 2.5 in milliseconds divided by
            // the multiplier 1000 gives 0.0025 s.
            const auto seconds = (manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime())
                                 / benchmark::GetTimeUnitMultiplier (run.time_unit);

            // A failed run stores no time, but it makes printRatios report missing figures.
            if (run.error_occurred)
                anyError = true;
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                secondsPerIteration[plainName (run)].push_back (seconds);
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medianSeconds[plainName (run)] = seconds; // repetitions: the library's own median
        }

        // Passed on so the console output stays as the library prints it.
        benchmark::ConsoleReporter::ReportRuns (runs);
    }

    RatioReporter::Figure RatioReporter::secondsFor (const std::string& name, double fixedSeconds) const
    {
        // An empty name stands for a fixed duration, such as a 60 Hz frame, which always counts as
        // having run.
        if (name.empty())
            return { fixedSeconds, true };

        // The library's median over repetitions takes precedence over the per-iteration values.
        if (const auto aggregate = medianSeconds.find (name); aggregate != medianSeconds.end())
            return { aggregate->second, true };

        const auto found = secondsPerIteration.find (name);
        if (found == secondsPerIteration.end())
            return { 0.0, false };

        return { median (found->second), true };
    }

    bool RatioReporter::printRatios (std::ostream& out) const
    {
        // Starts false if any benchmark failed or if no run was stored at all.
        bool complete = ! anyError && ! (secondsPerIteration.empty() && medianSeconds.empty());

        out << "\nRatios (median CPU time per iteration, or the benchmark's own timing, this run)\n";

        for (const auto& ratio : declaredRatios())
        {
            const auto numerator = secondsFor (ratio.numerator, ratio.numeratorSeconds);
            const auto denominator = secondsFor (ratio.denominator, ratio.denominatorSeconds);
            // An empty denominatorLess yields 0.0, which leaves the denominator unchanged.
            const auto less = secondsFor (ratio.denominatorLess, 0.0);

            if (! numerator.ran || ! denominator.ran || ! less.ran)
                continue; // one side filtered out of this run

            // For example, a 4 ms shadow against a 10 ms paint that includes it gives 4 / (10 - 4)
            // ≈ 0.667; a zero or negative difference gives an infinite, NaN or negative value.
            const auto value = numerator.seconds / (denominator.seconds - less.seconds);
            const auto valid = std::isfinite (value) && value > 0.0;
            out << "  " << std::left << std::setw (72) << ratio.label << std::right << std::setw (12);

            // A part against the rest of a whole is lost in the noise when the
            // part measures as much as the whole: no figure, but nothing broken.
            if (! valid && ! ratio.denominatorLess.empty())
            {
                out << "noise" << "\n";
                continue;
            }

            // Only ratios without denominatorLess can make the report incomplete.
            complete = complete && valid;

            if (valid)
                out << std::setprecision (4) << value << "\n";
            else
                out << "NO FIGURE" << "\n";
        }

        out << (complete ? "All figures present.\n" : "Some figures are missing.\n");
        return complete;
    }
}
