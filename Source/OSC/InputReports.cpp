/*
 * Turns faults and dropped messages into a bounded number of console posts. Each fault category
 * keeps its own counters, and drops share one count for the input. New events post a summary that
 * is due; flush, called regularly, posts those left over when events stop.
 */
#include "InputReports.h"

InputReports::InputReports (Post p, std::function<juce::String()> name, int bound, int byteBound)
    : post (std::move (p)), sourceName (std::move (name)), queueBound (bound), queueByteBound (byteBound)
{
}

void InputReports::fault (int entryKind, const juce::String& category, const juce::String& text, juce::int64 now)
{
    auto& kind = kinds[category];
    kind.entryKind = entryKind;

    // A quiet second starts the kind afresh.
    if (kind.inFull > 0 && now - kind.lastSeen >= summaryIntervalMs)
    {
        // Posted first, so the old burst's count comes before the new report in full.
        summarise (category, kind, now);
        kind.inFull = 0;
    }

    kind.lastSeen = now;

    if (kind.inFull < reportsInFull)
    {
        ++kind.inFull;
        // The interval runs from the last full report: with 12 faults in 300 ms, five are posted
        // and seven counted, summed up as ×7 once 1000 ms have passed since the fifth.
        kind.lastSummary = now;
        post (entryKind, text);
        return;
    }

    ++kind.counted;

    if (now - kind.lastSummary >= summaryIntervalMs)
        summarise (category, kind, now);
}

void InputReports::summarise (const juce::String& category, Kind& kind, juce::int64 now)
{
    if (kind.counted == 0)
        return;

    post (kind.entryKind, category + " " + juce::String (juce::CharPointer_UTF8 ("\xc3\x97")) + juce::String (kind.counted)
                              + " (reported in full " + juce::String (reportsInFull) + " times, then counted)");
    kind.counted = 0;
    kind.lastSummary = now;
}

void InputReports::dropped (juce::int64 now)
{
    ++droppedSince;
    totalDropped.fetch_add (1, std::memory_order_relaxed);

    // The first drop is told at once; later ones gather until the interval ends.
    if (! dropReported || now - lastDropReport >= summaryIntervalMs)
        flush (now);
}

void InputReports::flush (juce::int64 now)
{
    for (auto& [category, kind] : kinds)
        if (kind.counted > 0 && now - kind.lastSummary >= summaryIntervalMs)
            summarise (category, kind, now);

    if (droppedSince == 0 || (dropReported && now - lastDropReport < summaryIntervalMs))
        return;

    post (2, "OSC input dropped on location \"" + sourceName() + "\": " + juce::String (droppedSince)
                 + (droppedSince == 1 ? " message" : " messages") + " while the controller had "
                 + juce::String (queueBound)
                 + (queueByteBound > 0 ? " messages or " + juce::String (queueByteBound / (1024 * 1024)) + " MiB" : juce::String())
                 + " waiting");
    // Only the count since the last report restarts; totalDropped keeps growing.
    droppedSince = 0;
    lastDropReport = now;
    dropReported = true;
}
