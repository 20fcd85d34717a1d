#pragma once

#include "TickTimer.h"

#include <juce_events/juce_events.h>

#include <atomic>

/** A TickTimer over the framework's message-thread timer: start, stop and the callback
    belong to the message thread; isRunning may be read from any thread. */
class MessageThreadTickTimer final : public TickTimer,
                                     private juce::Timer
{
public:
    explicit MessageThreadTickTimer (Callback callback);
    ~MessageThreadTickTimer() override;

    void start (int periodMs) override;
    void stop() override;
    bool isRunning() const override { return running; }
    int getPeriod() const override  { return period; }

private:
    void timerCallback() override;

    Callback callback;
    std::atomic<bool> running { false };
    std::atomic<int> period { 0 };
};
