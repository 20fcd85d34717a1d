/*
 * Passes a signal through three contexts: onSignal in the interrupted thread, watch on its own
 * thread, and the posted lambda on the message thread. The pipe and the former actions have file
 * scope because a signal handler receives no object. The handlers are installed after the pipe is
 * open and taken out before it is closed.
 */
#include "QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>

/** What a posted call reaches: gone with the object, so a call still queued then does
    nothing. Message thread, but for the pending flag. */
struct QuitSignals::Call
{
    explicit Call (std::function<void()> f) : onQuitSignal (std::move (f)) {}

    std::function<void()> onQuitSignal;
    std::atomic<bool> pending { false };
};

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <csignal>
 #include <fcntl.h>
 #include <unistd.h>

namespace
{
    int pipeFds[2] = { -1, -1 };
    struct sigaction formerInterrupt {}, formerTerminate {};
    // No signal has the number 0, so this byte cannot be mistaken for SIGINT or SIGTERM.
    constexpr char stopByte = 0;

    void onSignal (int signalNumber)
    {
        // write may change errno, which the interrupted code may be about to read. If the pipe is
        // full the byte is lost, but the bytes waiting there already ask for the same call.
        const int savedErrno = errno;
        const auto byte = static_cast<char> (signalNumber);
        [[maybe_unused]] const auto written = ::write (pipeFds[1], &byte, 1);
        errno = savedErrno;
    }
}

QuitSignals::QuitSignals (std::function<void()> callback)
    : call (std::make_shared<Call> (std::move (callback)))
{
    jassert (pipeFds[0] < 0);

    if (pipeFds[0] >= 0 || ::pipe2 (pipeFds, O_CLOEXEC) != 0)
        return;

    // The handler never blocks; the watcher waits on its end.
    ::fcntl (pipeFds[1], F_SETFL, ::fcntl (pipeFds[1], F_GETFL) | O_NONBLOCK);
    watcher = std::thread ([this] { watch(); });

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset (&action.sa_mask);
    // Interrupted system calls that can be restarted go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction (SIGINT, &action, &formerInterrupt);
    sigaction (SIGTERM, &action, &formerTerminate);
    installed = true;
}

QuitSignals::~QuitSignals()
{
    if (! installed)
        return;

    // The former handlers return first, so that later signals no longer use the pipe about to be
    // closed.
    sigaction (SIGINT, &formerInterrupt, nullptr);
    sigaction (SIGTERM, &formerTerminate, nullptr);

    [[maybe_unused]] const auto written = ::write (pipeFds[1], &stopByte, 1);
    watcher.join();
    ::close (pipeFds[0]);
    ::close (pipeFds[1]);
    // Lets a later object pass the constructor's check.
    pipeFds[0] = pipeFds[1] = -1;
}

void QuitSignals::watch()
{
    for (;;)
    {
        char byte = stopByte;
        const auto n = ::read (pipeFds[0], &byte, 1);

        if (n < 0 && errno == EINTR)
            continue;

        if (n <= 0 || byte == stopByte)
            return;

        // Of two quick signals, the first finds false and posts; the second finds true and posts
        // nothing.
        if (call->pending.exchange (true))
            continue;

        juce::MessageManager::callAsync ([weak = std::weak_ptr<Call> (call)]
        {
            if (auto c = weak.lock())
            {
                // Cleared before the callback, so a signal arriving while it runs posts another
                // call.
                c->pending = false;

                if (c->onQuitSignal != nullptr)
                    c->onQuitSignal();
            }
        });
    }
}

#else

QuitSignals::QuitSignals (std::function<void()> callback) : call (std::make_shared<Call> (std::move (callback))) {}
QuitSignals::~QuitSignals() = default;
void QuitSignals::watch() {}

#endif
