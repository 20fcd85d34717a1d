#include "AllocationCounter.h"

#include <cstdlib>

#if defined (__SANITIZE_THREAD__) || defined (__SANITIZE_ADDRESS__)
 #define QEL_COUNT_ALLOCATIONS 0
#else
 #define QEL_COUNT_ALLOCATIONS 1
#endif

// The test binary interposes the C allocator, through which every allocation passes
// (operator new, the framework's heap blocks), and counts the calls made on a thread
// while it counts.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
}

namespace
{
    thread_local bool counting = false;
    thread_local std::size_t allocations = 0;

    inline void count() noexcept
    {
        if (counting)
            ++allocations;
    }
}

#if QEL_COUNT_ALLOCATIONS
extern "C"
{
    void* malloc (std::size_t size)                    { count(); return __libc_malloc (size); }
    void* calloc (std::size_t n, std::size_t size)     { count(); return __libc_calloc (n, size); }
    void* realloc (void* p, std::size_t size)          { count(); return __libc_realloc (p, size); }
}
#endif

bool AllocationCounter::isAvailable() noexcept { return QEL_COUNT_ALLOCATIONS != 0; }

AllocationCounter::AllocationCounter() : start (allocations), wasCounting (counting) { counting = true; }
AllocationCounter::~AllocationCounter() { counting = wasCounting; }
std::size_t AllocationCounter::getCount() const { return allocations - start; }
