/*
 * Dispatches JUCE messages in slices of 2 ms until a condition holds; the condition is checked
 * before the deadline, so one that already holds succeeds even with a time-out of 0.
 */
#include "MessageLoop.h"

#include <juce_events/juce_events.h>

namespace MessageLoop
{
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        auto* mm = juce::MessageManager::getInstance();
        const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounterHiRes() > end)
                return false;

            mm->runDispatchLoopUntil (2);
        }

        return true;
    }

    void pumpFor (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }
}
