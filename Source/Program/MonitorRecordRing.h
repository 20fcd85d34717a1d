#pragma once

#include "../OSCMessageStrings.h"
#include "../Operations/ConsoleMessage.h"

#include <memory>
#include <mutex>
#include <vector>

/** The monitor records waiting for the message thread: a bounded ring that keeps the
    newest. Any thread pushes; a push into a full ring drops the oldest record and counts
    it, so the road never waits for the monitor and what waits is bounded. The message
    thread takes everything at once. The lock is a leaf, held only to move pointers;
    records are freed outside it. */
class MonitorRecordRing
{
public:
    struct Record
    {
        std::unique_ptr<OSCMessageStrings> strings;
        ConsoleMessageType direction = incomingMessage;
    };

    explicit MonitorRecordRing (int capacity);

    /** Keeps the record, dropping the oldest when full (none is kept at capacity 0). */
    void push (std::unique_ptr<OSCMessageStrings> strings, ConsoleMessageType direction);
    /** Every waiting record, oldest first; the ring is empty after. */
    std::vector<Record> take();
    /** Records dropped since the last call. */
    int takeDroppedCount();

    int size() const;
    int getCapacity() const;
    /** Keeps the newest that fit; the others are dropped and counted. */
    void setCapacity (int capacity);
    /** Drops what waits without counting it. */
    void clear();

private:
    std::vector<Record> takeLocked();

    mutable std::mutex lock;
    std::vector<Record> slots;
    size_t first = 0, count = 0;
    int dropped = 0;

    MonitorRecordRing (const MonitorRecordRing&) = delete;
    MonitorRecordRing& operator= (const MonitorRecordRing&) = delete;
};
