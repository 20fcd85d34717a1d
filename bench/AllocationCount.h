#pragma once

#include <cstdint>

/** Heap allocations of the whole bench process while counting is on: the bench replaces
    the global operator new and interposes the C allocator (which the framework's heap
    blocks use), so every allocation on every thread is seen once. */
namespace AllocationCount
{
    void start() noexcept;
    /** Stops and answers the allocations since start. */
    std::int64_t stop() noexcept;
}
