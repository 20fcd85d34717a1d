#pragma once

#include <functional>

/** Turns SIGINT and SIGTERM into one call on the message thread, where the program asks
    its ordinary quit (save prompt, owner shutdown, settings written) instead of the
    framework's direct quit on Ctrl+C or the default kill on SIGTERM.

    The handler only writes a byte to a pipe; the message loop watches the pipe. One object
    at a time; it restores the former handlers when it goes. Message thread. Elsewhere than
    Linux it does nothing. */
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitSignal);
    ~QuitSignals();

private:
    void pipeReadable();

    std::function<void()> onQuitSignal;
    bool installed = false;

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;
};
