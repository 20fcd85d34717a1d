#pragma once

#include <cstdint>
#include <ctime>

/** The clock of every timestamp in the bench: monotonic nanoseconds, cheap to read. */
namespace BenchClock
{
    inline std::int64_t nowNs() noexcept
    {
        timespec t {};
        ::clock_gettime (CLOCK_MONOTONIC, &t);
        return std::int64_t (t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    /** Waits until the time given: sleeps while it is far, then spins. */
    void waitUntilNs (std::int64_t deadline) noexcept;
}
