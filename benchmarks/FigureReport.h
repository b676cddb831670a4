#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Machines here are shared and noisy, so the figures to read are ratios of two
// benchmarks measured in the same run. Each benchmark file declares its ratios;
// the reporter collects the runs and prints the ratios at the end.
namespace figures
{
    // numerator / denominator, each the median time per iteration of a
    // benchmark named "Function/arg/arg", or, where the name is empty, a fixed
    // number of seconds (a frame of 60 Hz, the duration of an audio block).
    // A denominatorLess benchmark is taken off the denominator: a part against
    // the rest of a whole.
    struct Ratio
    {
        std::string label;
        std::string numerator;
        std::string denominator;
        double numeratorSeconds = 0.0;
        double denominatorSeconds = 0.0;
        std::string denominatorLess = {};
    };

    bool declareRatio (Ratio ratio);

    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override;

        // Prints the ratios whose benchmarks ran; returns false when a
        // benchmark failed, nothing ran, or a ratio has no finite value.
        bool printRatios (std::ostream& out) const;

    private:
        struct Figure
        {
            double seconds;
            bool ran;
        };

        Figure secondsFor (const std::string& name, double fixedSeconds) const;

        std::map<std::string, std::vector<double>> secondsPerIteration;
        std::map<std::string, double> medianSeconds;
        bool anyError = false;
    };
}
