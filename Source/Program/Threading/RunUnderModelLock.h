#pragma once

#include <functional>

namespace juce { class CriticalSection; }
class Controller;

/** The thread that runs work the model lock kept from running at once. */
enum class LaterOn
{
    messageThread,     ///< the queue the message thread drains every 16 ms
    controllerThread   ///< the controller queue, woken at once
};

/** Posts work to run on the given thread under the model lock. It runs after the caller
    has returned: it holds weak references to what it touches and checks them. */
void postUnderModelLock (Controller& controller, LaterOn later, std::function<void()> work);

/** Runs work at once on this thread when the model lock, then alsoTry (a lock that comes
    after it, or null), can be had without waiting (free, or held by this thread), and
    otherwise posts it as postUnderModelLock does; the posted work takes alsoTry itself.
    For reactions that run under a lock that comes after the model lock (a Value's
    notification lock) and so may only try it there. Returns true when the work ran at
    once. */
bool runUnderModelLockOrPost (Controller& controller, LaterOn later, std::function<void()> work,
                              const juce::CriticalSection* alsoTry = nullptr);
