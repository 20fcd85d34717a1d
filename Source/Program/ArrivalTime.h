#pragma once

#include <juce_core/juce_core.h>

/** When the input now being routed on this thread arrived, in milliseconds of the
    controller's clock. Inputs whose messages wait in a queue (the OSC listener's) set it
    around their routing, so that what looks at the timing of input (the feedback guard)
    sees when it arrived, not when the controller came to it: a backlog worked off in one
    go is not a burst. Inputs routed as they arrive set nothing; the time is then now. */
class ArrivalTime
{
public:
    /** Sets the arrival time for this thread while it lives. */
    class Scope
    {
    public:
        explicit Scope (juce::int64 arrivalMs) noexcept;
        ~Scope() noexcept;

    private:
        juce::int64 previous;

        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

    /** The arrival time set on this thread, or now when none is. */
    static juce::int64 currentOr (juce::int64 now) noexcept;
    /** Whether an arrival time is set on this thread (so that now need not be read). */
    static bool isSet() noexcept;
};
