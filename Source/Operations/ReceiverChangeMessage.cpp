/*
 * Delivers a value and a code to a receiver that may be destroyed while messages for it still
 * exist. Receiver and messages share one counted state, whose mutex guards the receiver pointer,
 * the pending list and the calling threads. A message joins the pending list when built, and
 * execute checks under the lock before it calls back.
 */
#include "ReceiverChangeMessage.h"

#include <algorithm>

ReceiverChangeMessage::Receiver::Receiver()
    : state (new State())
{
    state->receiver = this;
}

ReceiverChangeMessage::Receiver::~Receiver()
{
    stopReceiving();
}

void ReceiverChangeMessage::Receiver::stopReceiving()
{
    std::unique_lock<std::mutex> sl (state->mutex);

    // The pointers are live here, because a message's destructor takes the same mutex to leave the
    // list.
    for (auto* message : state->pending)
        message->invalidated = true;

    state->pending.clear();
    state->receiver = nullptr;

    // A callback running on another thread finishes before this object goes.
    const auto self = std::this_thread::get_id();
    // Entries of the waiting thread itself are ignored, so a receiver destroyed inside its own
    // callback does not wait for itself.
    state->callFinished.wait (sl, [this, self]
    {
        return std::all_of (state->callingThreads.begin(), state->callingThreads.end(),
                            [self] (std::thread::id t) { return t == self; });
    });
}

void ReceiverChangeMessage::Receiver::receiveChange (juce::var&, int) {}

int ReceiverChangeMessage::Receiver::getNumPendingMessages() const
{
    const std::lock_guard<std::mutex> sl (state->mutex);
    return state->pending.size();
}

//==============================================================================
ReceiverChangeMessage::ReceiverChangeMessage (Receiver* receiver, const juce::var& v, int c)
    : state (receiver != nullptr ? receiver->state : nullptr), value (v), code (c)
{
    if (state != nullptr)
    {
        const std::lock_guard<std::mutex> sl (state->mutex);
        state->pending.addIfNotAlreadyThere (this);
    }
}

ReceiverChangeMessage::~ReceiverChangeMessage()
{
    if (state != nullptr)
    {
        const std::lock_guard<std::mutex> sl (state->mutex);
        state->pending.removeFirstMatchingValue (this);
    }
}

bool ReceiverChangeMessage::execute()
{
    if (state == nullptr)
        return false;

    Receiver* receiver = nullptr;
    const auto self = std::this_thread::get_id();

    {
        const std::lock_guard<std::mutex> sl (state->mutex);

        if (invalidated || state->receiver == nullptr)
            return false;

        receiver = state->receiver;
        // Registered in the same locked section as the check, so stopReceiving either prevents
        // this call or sees it and waits.
        state->callingThreads.push_back (self);
    }

    // Called without the mutex, which is not recursive, so the callback may create messages for
    // this receiver or destroy it.
    receiver->receiveChange (value, code);

    {
        const std::lock_guard<std::mutex> sl (state->mutex);
        auto& threads = state->callingThreads;
        // Removes one entry only: nested calls on one thread list the id twice, and the outer call
        // must still count.
        threads.erase (std::find (threads.begin(), threads.end(), self));
    }

    state->callFinished.notify_all();
    return true;
}

void ReceiverChangeMessage::invalidate()
{
    if (state == nullptr)
        return;

    const std::lock_guard<std::mutex> sl (state->mutex);
    state->pending.removeFirstMatchingValue (this);
    invalidated = true;
}

bool ReceiverChangeMessage::isInvalidated() const
{
    if (state == nullptr)
        return invalidated;

    const std::lock_guard<std::mutex> sl (state->mutex);
    return invalidated || state->receiver == nullptr;
}
