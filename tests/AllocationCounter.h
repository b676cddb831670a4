#pragma once

// Counts heap allocations made on any thread while armed. The hooks replace
// malloc and friends in the test binary; sanitizer builds bring their own
// allocator, so there the counter is unavailable.
namespace allocation_counter
{
    bool isAvailable() noexcept;
    void arm() noexcept;
    long disarm() noexcept; // returns the allocations made while armed
}
