#pragma once

// Floating-point comparisons where exactness is the point, written once so
// that the float-equality warning stays on everywhere else: digital silence
// is a sample of exactly zero, and a WAV file's rate is a whole number that
// its reader hands over unchanged.
namespace exact
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
    template <typename Value>
    constexpr bool equal (Value a, Value b)
    {
        return a == b;
    }
#pragma GCC diagnostic pop

    constexpr bool isSilent (float sample) { return equal (sample, 0.0f); }
}
