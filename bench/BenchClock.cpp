/*
 * Sleeps to within 60 µs of the deadline, then polls the clock, looping again whenever a sleep
 * ends early; a deadline already past returns at once.
 */
#include "BenchClock.h"

#include <sched.h>

namespace BenchClock
{
    void waitUntilNs (std::int64_t deadline) noexcept
    {
        constexpr std::int64_t spinNs = 60000;

        for (auto now = nowNs(); now < deadline; now = nowNs())
        {
            if (deadline - now > spinNs)
            {
                const auto sleepFor = deadline - now - spinNs;
                timespec t { time_t (sleepFor / 1000000000), long (sleepFor % 1000000000) };
                ::nanosleep (&t, nullptr);
            }
        }
    }
}
