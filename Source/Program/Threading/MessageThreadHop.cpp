#include "MessageThreadHop.h"
#include "../Controller.h"
#include "../../Operations/ActionMessageWrapper.h"
#include "ThreadChecks.h"

struct MessageThreadHop::State
{
    explicit State (Work w) : work (std::move (w)) {}

    Work work;
    std::atomic<bool> queued { false };
    std::atomic<bool> revoked { false };
};

/** The one queued call of a hop. Whether it runs or is dropped, it leaves the hop free
    to queue again. */
class MessageThreadHop::Message final : public QelMessage
{
public:
    explicit Message (std::shared_ptr<State> s) : state (std::move (s)) {}

    ~Message() override
    {
        // Dropped unrun (the queue was cleared): the next trigger must queue again.
        if (! started)
            state->queued = false;
    }

    bool execute() override
    {
        if (started)
            return false;

        started = true;
        // Cleared before the work reads anything, so a write during the work hops again.
        state->queued.exchange (false, std::memory_order_acq_rel);

        if (invalidated || state->revoked || state->work == nullptr)
            return false;

        QEL_ASSERT_MESSAGE_THREAD();
        state->work();
        return true;
    }

    void invalidate() override { invalidated = true; }

private:
    std::shared_ptr<State> state;
    bool started = false;
    std::atomic<bool> invalidated { false };
};

MessageThreadHop::MessageThreadHop (Controller& c, Work work)
    : controller (c), state (std::make_shared<State> (std::move (work)))
{
}

MessageThreadHop::~MessageThreadHop()
{
    cancel();
}

void MessageThreadHop::trigger()
{
    if (state->revoked || state->queued.exchange (true, std::memory_order_acq_rel))
        return;

    controller.postToMessageThread (new Message (state));
}

bool MessageThreadHop::isPending() const noexcept
{
    return state->queued;
}

void MessageThreadHop::cancel() noexcept
{
    state->revoked = true;
}

void MessageThreadHop::post (Controller& controller, std::function<bool()> stillThere, Work work)
{
    controller.postToMessageThread (new ActionMessageWrapper (&controller,
        [stillThere = std::move (stillThere), work = std::move (work)]
        {
            QEL_ASSERT_MESSAGE_THREAD();

            if (stillThere == nullptr || ! stillThere())
                return false;

            work();
            return true;
        }));
}
