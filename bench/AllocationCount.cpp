/*
 * Counts the heap allocations made through malloc, calloc, realloc and operator new between
 * start() and stop(), on every thread, by replacing those functions for the whole process. Each
 * replacement calls count() and then goes to the C library's internal functions. On request the
 * first call stacks are kept in fixed arrays, which stop() writes to standard error. Frees are not
 * counted.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

// operator new takes its memory from the C library directly, so that an allocation is
// counted once whichever way it is asked for.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);
    void* __libc_memalign (std::size_t, std::size_t);
}

namespace
{
    // Constant-initialised, so a malloc made before any constructor has run already finds them
    // valid.
    std::atomic<bool> counting { false };
    std::atomic<std::int64_t> allocations { 0 };

    // QEL_BENCH_TRACE_ALLOCATIONS=n prints where the first n counted allocations were made.
    constexpr int maxTraced = 64, maxDepth = 24;
    int tracedWanted = 0;
    std::atomic<int> traced { 0 };
    void* traces[maxTraced][maxDepth];
    int traceDepths[maxTraced];
    // backtrace() may allocate and so come back here through malloc; the flag, one per thread,
    // ends that recursion.
    thread_local bool tracing = false;

    void trace() noexcept
    {
        if (tracing)
            return;

        // Each call draws its own slot, whatever its thread. The number keeps rising past the
        // limit: with 3 wanted and 10 traced calls, traced ends at 10 with slots 0 to 2 filled.
        const int slot = traced.fetch_add (1);

        if (slot >= tracedWanted || slot >= maxTraced)
            return;

        tracing = true;
        traceDepths[slot] = ::backtrace (traces[slot], maxDepth);
        tracing = false;
    }

    inline void count() noexcept
    {
        if (counting.load (std::memory_order_relaxed))
        {
            allocations.fetch_add (1, std::memory_order_relaxed);

            if (tracedWanted > 0)
                trace();
        }
    }

    void* allocate (std::size_t size)
    {
        count();

        // operator new may not return null for size 0, but malloc may, which would look like a
        // failure here.
        if (auto* p = __libc_malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        count();

        if (auto* p = __libc_memalign (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }
}

extern "C"
{
    void* malloc (std::size_t size)                { count(); return __libc_malloc (size); }
    void* calloc (std::size_t n, std::size_t size) { count(); return __libc_calloc (n, size); }
    // Counts as one allocation even where the block grows in place.
    void* realloc (void* p, std::size_t size)      { count(); return __libc_realloc (p, size); }
}

void* operator new (std::size_t size)                                   { return allocate (size); }
void* operator new[] (std::size_t size)                                 { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept   { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)               { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)             { return allocateAligned (size, a); }

// Every form ends in the same free, since aligned blocks from __libc_memalign are released that
// way too.
void operator delete (void* p) noexcept                                 { __libc_free (p); }
void operator delete[] (void* p) noexcept                               { __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept                    { __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept                  { __libc_free (p); }
void operator delete (void* p, std::align_val_t) noexcept               { __libc_free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept             { __libc_free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept  { __libc_free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { __libc_free (p); }

namespace AllocationCount
{
    void start() noexcept
    {
        if (const char* wanted = std::getenv ("QEL_BENCH_TRACE_ALLOCATIONS"))
        {
            void* warm[1];
            ::backtrace (warm, 1); // loads the unwinder before counting starts
            tracedWanted = std::atoi (wanted);
        }

        // Cleared before counting is switched on, so that the reset wipes no allocation counted in
        // this run.
        traced.store (0);
        allocations.store (0);
        counting.store (true);
    }

    std::int64_t stop() noexcept
    {
        counting.store (false);

        // Bounded three ways, as traced can exceed both the wanted number and the 64 slots.
        // backtrace_symbols_fd() writes without calling malloc.
        for (int i = 0; i < tracedWanted && i < traced.load() && i < maxTraced; ++i)
        {
            static const char separator[] = "---- counted allocation\n";
            ::write (2, separator, sizeof (separator) - 1);
            ::backtrace_symbols_fd (traces[i], traceDepths[i], 2);
        }

        return allocations.load();
    }
}
