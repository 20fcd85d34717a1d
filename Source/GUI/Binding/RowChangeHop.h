#pragma once

#include "GUI/ViewHop.h"

#include <atomic>
#include <functional>

/** A tree row's one hop to the message thread. Notices on any thread add the changes they
    ask for (bits) and queue at most one message for the row; its work takes every change
    gathered so far at once. Destroyed with its row, it revokes what it queued; a message
    dropped by a load leaves the changes for the next notice. */
class RowChangeHop
{
public:
    using Work = std::function<void (juce::uint32 changes)>;

    RowChangeHop (Controller& controller, Work work)
        : apply (std::move (work)), flag (controller, [this] { run(); })
    {
    }

    /** Any thread. */
    void post (juce::uint32 changes)
    {
        pending.fetch_or (changes, std::memory_order_acq_rel);
        flag.set();
    }

    bool isPending() const noexcept { return flag.isPending(); }
    void cancel() noexcept          { flag.cancel(); }

private:
    void run()
    {
        if (const auto changes = pending.exchange (0, std::memory_order_acq_rel); changes != 0)
            apply (changes);
    }

    Work apply;
    std::atomic<juce::uint32> pending { 0 };
    ViewHop::Flag flag;   // last: revoked before the rest goes

    JUCE_DECLARE_NON_COPYABLE (RowChangeHop)
};
