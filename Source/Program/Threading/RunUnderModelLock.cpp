/*
 * Runs work under the model lock, either at once when the locks are free or later through one of
 * the controller's two queues.
 */
#include "RunUnderModelLock.h"
#include "../Controller.h"
#include "../../Operations/ActionMessageWrapper.h"

void postUnderModelLock (Controller& controller, LaterOn later, std::function<void()> work)
{
    auto* c = &controller;
    auto* message = new ActionMessageWrapper (c, [c, work = std::move (work)]
    {
        // Taken when the message runs, not when it is posted; the controller must still exist
        // then.
        const juce::ScopedLock ml (c->getModelLock());
        work();
        return true;
    });

    if (later == LaterOn::messageThread)
    {
        c->postToMessageThread (message);
        return;
    }

    c->postMessage (message);
    c->notify();
}

bool runUnderModelLockOrPost (Controller& controller, LaterOn later, std::function<void()> work,
                              const juce::CriticalSection* alsoTry)
{
    {
        const juce::ScopedTryLock model (controller.getModelLock());

        if (model.isLocked())
        {
            if (alsoTry == nullptr)
            {
                work();
                return true;
            }

            const juce::ScopedTryLock inner (*alsoTry);

            if (inner.isLocked())
            {
                work();
                return true;
            }
        }
    }

    // Reached with both locks released again, so a failed try on the second lock does not keep the
    // model lock during the post.
    postUnderModelLock (controller, later, std::move (work));
    return false;
}
