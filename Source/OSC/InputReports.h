#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <map>

/** The console reports of one input thread, bounded so that a flood of bad or surplus
    datagrams cannot flood the console: per kind of fault the first few reports go out in
    full, further ones are counted and summed up at most once a second ("... ×486783");
    input dropped because the controller is too far behind is only counted and reported
    once a second. The counts wait for flush when nothing more comes, so the last second
    of a flood is reported too.

    One thread only (the input's own), but for the drop count; nothing is locked. */
class InputReports
{
public:
    /** Posts one console entry: 2 an error, 3 a notification. */
    using Post = std::function<void (int kind, const juce::String& text)>;

    /** Reports of one kind in full before counting starts; again after a quiet second. */
    static constexpr int reportsInFull = 5;
    static constexpr juce::int64 summaryIntervalMs = 1000;

    /** sourceName names the input (its location) in the drop reports, asked only then;
        queueBound is the queue length past which input is dropped, queueByteBound (when
        not 0) the memory. */
    InputReports (Post post, std::function<juce::String()> sourceName, int queueBound, int queueByteBound = 0);

    /** A fault of one kind (the text's start, such as "OSC Malformed Packet, on Port 9000"). */
    void fault (int kind, const juce::String& category, const juce::String& text, juce::int64 now);

    /** One message dropped because the queue it goes to is full. */
    void dropped (juce::int64 now);

    /** Posts the summaries that are due. */
    void flush (juce::int64 now);

    /** Messages dropped since the input began; any thread. */
    juce::int64 getTotalDropped() const noexcept { return totalDropped.load (std::memory_order_relaxed); }

private:
    struct Kind
    {
        int entryKind = 2;
        int inFull = 0;
        int counted = 0;
        juce::int64 lastSeen = 0;
        juce::int64 lastSummary = 0;
    };

    void summarise (const juce::String& category, Kind& kind, juce::int64 now);

    Post post;
    std::function<juce::String()> sourceName;
    int queueBound, queueByteBound;
    std::map<juce::String, Kind> kinds;

    int droppedSince = 0;
    juce::int64 lastDropReport = 0;
    bool dropReported = false;
    std::atomic<juce::int64> totalDropped { 0 };   // read by other threads
};
