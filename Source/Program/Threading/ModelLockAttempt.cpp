/*
 * Supplies the release, the deadline test and the pause that the constructor's try loop relies on.
 */
#include "ModelLockAttempt.h"

ModelLockAttempt::~ModelLockAttempt()
{
    if (held && lock != nullptr)
        lock->exit();
}

bool ModelLockAttempt::isPastDeadline (const Patience& patience, juce::uint32 startedAt)
{
    // Unsigned subtraction survives the counter's wrap: started at 4294967290, now 4, gives 10 ms.
    return patience.deadlineMs >= 0
        && juce::Time::getMillisecondCounter() - startedAt >= static_cast<juce::uint32> (patience.deadlineMs);
}

void ModelLockAttempt::pause (const Patience& patience, int attempt)
{
    if (attempt < patience.yieldsFirst)
        juce::Thread::yield();
    else if (patience.wakeUp != nullptr)
        patience.wakeUp->wait (1);
    else
        juce::Thread::sleep (1);
}
