/*
 * Stores copies of what a sACN receiver reports, so a test can look at them after the callbacks
 * have returned. Both callbacks append under one mutex and then signal a condition variable. A
 * test either blocks in waitUntil or takes a snapshot through the getters, which leave the records
 * in place.
 */
#pragma once

#include "Platform/Sacn/SacnReceiver.h"

#include <condition_variable>
#include <mutex>
#include <vector>

/** Keeps what a receiver reports, and lets a test wait for it. */
class RecordingSacnHandler : public SacnReceiver::NotifyHandler
{
public:
    struct Data
    {
        SacnReceiver::SourceAddress from;
        SacnReceiver::RemoteSource source;
        SacnReceiver::UniverseData data;      // values points into levels
        std::vector<juce::uint8> levels;
    };

    void HandleUniverseData (const SacnReceiver*, const SacnReceiver::SourceAddress& from,
                             const SacnReceiver::RemoteSource& source, const SacnReceiver::UniverseData& data) override
    {
        Data d { from, source, data, std::vector<juce::uint8> (data.values, data.values + data.slotCount) };
        // The slot values were copied into levels above, so a test reads them there. Clearing the
        // pointer keeps the record from referring to the receiver's buffer after this call.
        d.data.values = nullptr;

        {
            const std::lock_guard<std::mutex> sl (mutex);
            received.push_back (std::move (d));
        }

        changed.notify_all();
    }

    void HandleSourcesLost (const SacnReceiver*, juce::uint16, const std::vector<SacnReceiver::LostSource>& sources) override
    {
        {
            const std::lock_guard<std::mutex> sl (mutex);
            lost.insert (lost.end(), sources.begin(), sources.end());
        }

        changed.notify_all();
    }

    std::vector<Data> getReceived() const
    {
        const std::lock_guard<std::mutex> sl (mutex);
        return received;
    }

    std::vector<SacnReceiver::LostSource> getLost() const
    {
        const std::lock_guard<std::mutex> sl (mutex);
        return lost;
    }

    /** Waits until condition holds over the records (real time), true when it did. */
    template <typename Condition>
    bool waitUntil (Condition condition, int timeoutMs = 3000)
    {
        // The condition runs with the mutex held, so it must use the two vectors passed to it;
        // calling getReceived or getLost inside it would lock the same mutex twice. It is tested
        // before the first wait, so earlier records count.
        std::unique_lock<std::mutex> sl (mutex);
        return changed.wait_for (sl, std::chrono::milliseconds (timeoutMs), [&] { return condition (received, lost); });
    }

private:
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Data> received;
    std::vector<SacnReceiver::LostSource> lost;
};
