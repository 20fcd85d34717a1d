#pragma once

#include <functional>

/** A periodic callback on a thread of its own. start and stop never wait for the
    callback, and both may be called from inside it: the last call wins. */
class TickTimer
{
public:
    using Callback = std::function<void()>;

    virtual ~TickTimer() = default;

    /** Starts ticking every periodMs (a running timer restarts with the new period). */
    virtual void start (int periodMs) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    virtual int getPeriod() const = 0;
};
