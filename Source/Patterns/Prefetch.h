#pragma once

#include <cstdint>

/** Asks the core for the cache lines of [begin, end) without waiting for them; reads
    nothing, so a stale or dangling range costs a wasted request and no fault. */
inline void prefetchLines (const void* begin, const void* end) noexcept
{
    constexpr std::uintptr_t line = 64;
    const auto last = reinterpret_cast<std::uintptr_t> (end);

    for (auto at = reinterpret_cast<std::uintptr_t> (begin) & ~(line - 1); at < last; at += line)
        __builtin_prefetch (reinterpret_cast<const void*> (at));
}
