#pragma once

#include <chrono>
#include <thread>

/** Before a worker thread sleeps: a stream of work arrives microseconds apart, and
    looking for the next item a little while (yielding) spares the thread that hands it
    over a wake-up per item. True as soon as found() is, false once the time is up. */
template <typename Found>
bool lookAheadFor (int microseconds, Found&& found)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds (microseconds);

    do
    {
        if (found())
            return true;

        std::this_thread::yield();
    }
    while (std::chrono::steady_clock::now() < until);

    return false;
}
