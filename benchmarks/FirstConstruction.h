#pragma once

// The first processor of a process pays for faulting in the embedded bank and
// fresh heap pages; that happens once per process, so it is measured once at
// start-up, before any benchmark runs, and reported by its own benchmark.
namespace first_construction
{
    void measure();

    struct Figures
    {
        double seconds = 0.0;
        long pageFaults = 0;
        bool measured = false;
    };

    const Figures& figures();
}
