#pragma once

#include <atomic>
#include <functional>
#include <memory>

class Controller;

/** Hands a view's work from any thread to the message thread, through the controller's
    message-thread queue (Controller::postToMessageThread, drained by
    Controller::processGuiQueue every 16 ms).

    A hop coalesces: trigger() queues one call of its work and adds nothing more while that
    call waits, so a stream of callbacks costs one message. The call clears the flag as it
    starts, so a trigger during the work queues the next one; a message dropped unrun (a
    load clears the queues) clears it too, so the next trigger queues again.

    Destroying the hop (or cancel()) revokes its queued call: the work never runs after its
    owner is gone. The owner is destroyed on the message thread, where the work runs. */
class MessageThreadHop
{
public:
    using Work = std::function<void()>;

    /** The work runs on the message thread; the controller must outlive the hop. */
    MessageThreadHop (Controller& controller, Work work);
    virtual ~MessageThreadHop();

    /** Any thread: queues one call of the work unless one is queued already. */
    void trigger();

    /** Whether a call is queued and has not started. */
    bool isPending() const noexcept;

    /** Revokes the queued call and every later trigger. */
    void cancel() noexcept;

    /** One call of work on the message thread, made only when stillThere answers true
        there (a weak reference to the view that is not gone); not coalesced. Any thread. */
    static void post (Controller& controller, std::function<bool()> stillThere, Work work);

private:
    struct State;
    class Message;

    Controller& controller;
    std::shared_ptr<State> state;

    MessageThreadHop (const MessageThreadHop&) = delete;
    MessageThreadHop& operator= (const MessageThreadHop&) = delete;
};
