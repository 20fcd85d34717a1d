/*
 * Decides whether a thread rule holds and carries each failure to one process-wide handler. fail
 * copies the installed handler under a mutex and calls the copy, or the default report when none
 * is set. ScopedCapture swaps in a handler of its own and puts the former one back when it ends.
 */
#include "ThreadChecks.h"
#include "../Controller.h"
#include "../../Platform/Threads/LockOwnership.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace
{
    std::mutex& handlerLock()
    {
        // Built on first use, so a check made during static initialisation already finds it.
        static std::mutex lock;
        return lock;
    }

    ThreadChecks::Handler& installedHandler()
    {
        static ThreadChecks::Handler handler;
        return handler;
    }

    /** One line per place, so that a broken rule on a busy road does not flood stderr. */
    void reportByDefault (const ThreadChecks::Failure& failure)
    {
        static std::mutex lock;
        static std::set<std::pair<juce::String, int>> reported;

        {
            const std::lock_guard<std::mutex> sl (lock);

            // The key is file and line without the rule, so two checks on different lines report
            // separately, while a repeat from the same line ends here.
            if (! reported.insert ({ failure.file, failure.line }).second)
                return;
        }

        std::fprintf (stderr, "Threading rule broken (%s) at %s:%d\n", failure.rule.toRawUTF8(),
                      failure.file.toRawUTF8(), failure.line);
        jassertfalse;
    }
}

ThreadChecks::Handler ThreadChecks::setHandler (Handler handler)
{
    const std::lock_guard<std::mutex> sl (handlerLock());
    return std::exchange (installedHandler(), std::move (handler));
}

void ThreadChecks::fail (const char* rule, const char* file, int line)
{
    Handler handler;

    {
        const std::lock_guard<std::mutex> sl (handlerLock());
        // Copied so that the handler runs outside the mutex, which is not recursive: a handler
        // that calls setHandler or fail would otherwise deadlock.
        handler = installedHandler();
    }

    const Failure failure { rule, file, line };

    if (handler != nullptr)
        handler (failure);
    else
        reportByDefault (failure);
}

bool ThreadChecks::isMessageThread()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm == nullptr || mm->isThisTheMessageThread();
}

bool ThreadChecks::isModelLockHeld (Controller* controller)
{
    if (controller == nullptr)
        return true;

    return LockOwnership::isHeldByThisThread (controller->getModelLock()) != LockOwnership::Answer::notHeld;
}

//==============================================================================
struct ThreadChecks::ScopedCapture::Store
{
    mutable std::mutex lock;
    std::vector<Failure> failures;
};

ThreadChecks::ScopedCapture::ScopedCapture() : store (std::make_shared<Store>())
{
    // The handler shares ownership of the store, because another thread may have copied it in fail
    // just before the capture ends and still call it afterwards.
    former = setHandler ([s = store] (const Failure& failure)
    {
        const std::lock_guard<std::mutex> sl (s->lock);
        s->failures.push_back (failure);
    });
}

ThreadChecks::ScopedCapture::~ScopedCapture()
{
    // Captures must end in reverse order of their creation, since each one restores what it found.
    setHandler (std::move (former));
}

std::vector<ThreadChecks::Failure> ThreadChecks::ScopedCapture::getFailures() const
{
    const std::lock_guard<std::mutex> sl (store->lock);
    return store->failures;
}
