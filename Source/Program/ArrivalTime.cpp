/*
 * Keeps the arrival time in a thread-local value that each Scope saves on entry and puts back on
 * exit, so nested scopes unwind in order.
 */
#include "ArrivalTime.h"

namespace
{
    constexpr juce::int64 unset = std::numeric_limits<juce::int64>::min();
    thread_local juce::int64 current = unset;
}

ArrivalTime::Scope::Scope (juce::int64 arrivalMs) noexcept : previous (current)
{
    current = arrivalMs;
}

ArrivalTime::Scope::~Scope() noexcept
{
    current = previous;
}

bool ArrivalTime::isSet() noexcept
{
    return current != unset;
}

juce::int64 ArrivalTime::currentOr (juce::int64 now) noexcept
{
    return current != unset ? current : now;
}
