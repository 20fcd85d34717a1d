#pragma once

#include "../Location.h"

#include <atomic>
#include <limits>

/** What a location that sends OSC tells the user about its outgoing messages: the
    outgoing monitor's record of each one, and console errors for messages too large to
    send and for messages dropped by a full queue, each error at most once per interval,
    counting what happened in between. Safe to call from any thread. */
class OscSendReporter
{
public:
    /** The interval between two reports of the same kind. */
    static constexpr int reportIntervalMs = 1000;

    /** Posts the monitor's record of a message leaving the location, made only while the
        monitor lists outgoing messages. */
    static void postToMonitor (const Location& location, const juce::String& addressPattern,
                               const juce::String& typeTags, const juce::Array<juce::var>& arguments);

    void reportOversize (const Location& location, const juce::String& addressPattern);
    void reportDropped (const Location& location);

private:
    struct RateLimitedReport
    {
        std::atomic<juce::int64> last { std::numeric_limits<juce::int64>::min() };
        std::atomic<int> since { 0 };

        /** Counts one more; true, with the count since the last report, when it is time. */
        bool isDue (juce::int64 now, int& count);
    };

    RateLimitedReport oversizeReport, droppedReport;
};
