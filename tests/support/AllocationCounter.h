#pragma once

#include <cstddef>

/** Counts the heap allocations made on the calling thread while a scope lives (the test
    binary replaces the global operator new to do so). */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    /** False in a sanitizer build, whose runtime owns the allocator: nothing is counted. */
    static bool isAvailable() noexcept;

    /** Allocations on this thread since construction. */
    std::size_t getCount() const;

private:
    std::size_t start;
    bool wasCounting;
};
