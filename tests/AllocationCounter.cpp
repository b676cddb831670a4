/*
 * Counts heap allocations by defining malloc and its relatives in the glibc test binary. Each one
 * bumps a counter while armed and then forwards to glibc's internal __libc_ entry points.
 * Sanitizer builds and other C libraries get no hooks, and isAvailable then reports false so tests
 * can skip. free is not replaced, so only acquisitions are counted.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>

#if defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  // Sanitizer runtimes replace malloc themselves, so these clang and GCC checks switch the hooks
  // off.
  #define VOREL_SANITIZED 1
 #endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define VOREL_SANITIZED 1
#endif

namespace
{
    std::atomic<bool> armed { false };
    std::atomic<long> allocations { 0 };

    void noteAllocation() noexcept
    {
        if (armed.load (std::memory_order_relaxed))
            allocations.fetch_add (1, std::memory_order_relaxed);
    }
}

#if ! defined(VOREL_SANITIZED) && defined(__GLIBC__)
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);

    // operator new, new[] and aligned new all end up in these.
    void* malloc (std::size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size)
    {
        // Each call counts once, even one that only shrinks a block.
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        noteAllocation();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : 12; // ENOMEM
    }
}

bool allocation_counter::isAvailable() noexcept { return true; }
#else
bool allocation_counter::isAvailable() noexcept { return false; }
#endif

void allocation_counter::arm() noexcept
{
    // The count is zeroed before arming, so nothing allocated outside the window is counted.
    allocations.store (0);
    armed.store (true);
}

long allocation_counter::disarm() noexcept
{
    armed.store (false);
    return allocations.load();
}
