#pragma once

#include <functional>
#include <memory>
#include <thread>

/** Turns SIGINT and SIGTERM into one call on the message thread, where the program quits
    in its own way instead of the framework's direct quit on Ctrl+C or the default kill on
    SIGTERM.

    The handler only writes a byte to a pipe. A thread of this object reads the pipe and
    posts the call as a message: the message loop runs posted messages even while a flood
    of them keeps it from the file descriptors (the window's events), so a signal is never
    starved by traffic. Signals that arrive before the call has run ask once. One object
    at a time; it restores the former handlers when it goes. Made and deleted on the
    message thread. Elsewhere than Linux it does nothing. */
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitSignal);
    ~QuitSignals();

private:
    struct Call;

    void watch();

    std::shared_ptr<Call> call;
    std::thread watcher;
    bool installed = false;

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;
};
