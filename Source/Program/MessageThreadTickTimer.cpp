/*
 * Runs the given callback on each timer tick, with a period of at least 1 ms, and stops the timer
 * before its members are destroyed.
 */
#include "MessageThreadTickTimer.h"

MessageThreadTickTimer::MessageThreadTickTimer (Callback cb) : callback (std::move (cb)) {}

MessageThreadTickTimer::~MessageThreadTickTimer()
{
    stopTimer();
}

void MessageThreadTickTimer::start (int periodMs)
{
    period = juce::jmax (1, periodMs);
    running = true;
    startTimer (period);
}

void MessageThreadTickTimer::stop()
{
    running = false;
    stopTimer();
}

void MessageThreadTickTimer::timerCallback()
{
    if (callback != nullptr)
        callback();
}
