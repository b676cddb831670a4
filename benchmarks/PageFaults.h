#pragma once

#include <sys/resource.h>

// Page faults of this process so far, minor and major together.
inline long pageFaultsSoFar()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}
