/*
 * Holds the records in a circular vector, where first is the slot of the oldest and count says how
 * many follow, wrapping at the end. push and takeLocked move pointers under the lock, and
 * setCapacity goes through both to refit what waits. takeLocked needs its caller to hold the lock.
 */
#include "MonitorRecordRing.h"

#include <algorithm>
#include <utility>

MonitorRecordRing::MonitorRecordRing (int capacity) : slots ((size_t) std::max (0, capacity)) {}

void MonitorRecordRing::push (std::unique_ptr<OSCMessageStrings> strings, ConsoleMessageType direction)
{
    Record oldest;   // freed after the lock is let go
    // Locals die in reverse order, so the guard has to come after oldest.
    const std::lock_guard<std::mutex> sl (lock);

    if (slots.empty())
    {
        ++dropped;
        oldest.strings = std::move (strings);
        return;
    }

    if (count == slots.size())
    {
        oldest = std::move (slots[first]);
        first = (first + 1) % slots.size();
        --count;
        ++dropped;
    }

    // With 4 slots, first at 3 and count 2, the record lands in slot (3 + 2) % 4 = 1.
    slots[(first + count) % slots.size()] = { std::move (strings), direction };
    ++count;
}

std::vector<MonitorRecordRing::Record> MonitorRecordRing::takeLocked()
{
    std::vector<Record> taken;
    taken.reserve (count);

    for (size_t i = 0; i < count; ++i)
        taken.push_back (std::move (slots[(first + i) % slots.size()]));

    first = count = 0;
    return taken;
}

std::vector<MonitorRecordRing::Record> MonitorRecordRing::take()
{
    const std::lock_guard<std::mutex> sl (lock);
    return takeLocked();
}

int MonitorRecordRing::takeDroppedCount()
{
    const std::lock_guard<std::mutex> sl (lock);
    return std::exchange (dropped, 0);
}

int MonitorRecordRing::size() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return (int) count;
}

int MonitorRecordRing::getCapacity() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return (int) slots.size();
}

void MonitorRecordRing::setCapacity (int capacity)
{
    std::vector<Record> waiting;
    {
        const std::lock_guard<std::mutex> sl (lock);
        waiting = takeLocked();
        slots = std::vector<Record> ((size_t) std::max (0, capacity));
    }

    // Runs after the guard's scope because push takes the same non-recursive mutex. Five records
    // refitted to capacity 3 lose the two oldest.
    for (auto& record : waiting)
        push (std::move (record.strings), record.direction);
}

void MonitorRecordRing::clear()
{
    std::vector<Record> waiting;
    const std::lock_guard<std::mutex> sl (lock);
    waiting = takeLocked();
}
