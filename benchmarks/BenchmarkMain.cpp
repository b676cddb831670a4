#include "FigureReport.h"
#include "FirstConstruction.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

// The framework's message manager is needed by editors and images, as in the
// plug-in; the first processor of the process is measured before anything
// else touches the embedded bank.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    first_construction::measure();

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 2;

    figures::RatioReporter reporter;
    const auto ran = benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();

    const auto complete = reporter.printRatios (std::cout);
    return ran > 0 && complete ? 0 : 1;
}
