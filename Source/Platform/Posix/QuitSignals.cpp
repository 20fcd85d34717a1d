#include "QuitSignals.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <csignal>
 #include <fcntl.h>
 #include <unistd.h>

namespace
{
    int pipeFds[2] = { -1, -1 };
    struct sigaction formerInterrupt {}, formerTerminate {};

    void onSignal (int signalNumber)
    {
        const int savedErrno = errno;
        const auto byte = static_cast<char> (signalNumber);
        [[maybe_unused]] const auto written = ::write (pipeFds[1], &byte, 1);
        errno = savedErrno;
    }
}

QuitSignals::QuitSignals (std::function<void()> callback)
    : onQuitSignal (std::move (callback))
{
    jassert (pipeFds[0] < 0);

    if (pipeFds[0] >= 0 || ::pipe2 (pipeFds, O_NONBLOCK | O_CLOEXEC) != 0)
        return;

    juce::LinuxEventLoop::registerFdCallback (pipeFds[0], [this] (int) { pipeReadable(); });

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction (SIGINT, &action, &formerInterrupt);
    sigaction (SIGTERM, &action, &formerTerminate);
    installed = true;
}

QuitSignals::~QuitSignals()
{
    if (! installed)
        return;

    sigaction (SIGINT, &formerInterrupt, nullptr);
    sigaction (SIGTERM, &formerTerminate, nullptr);
    juce::LinuxEventLoop::unregisterFdCallback (pipeFds[0]);
    ::close (pipeFds[0]);
    ::close (pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void QuitSignals::pipeReadable()
{
    char bytes[64];
    bool signalled = false;

    while (::read (pipeFds[0], bytes, sizeof (bytes)) > 0)
        signalled = true;

    // Several signals before the loop came round ask once.
    if (signalled && onQuitSignal != nullptr)
        onQuitSignal();
}

#else

QuitSignals::QuitSignals (std::function<void()> callback) : onQuitSignal (std::move (callback)) {}
QuitSignals::~QuitSignals() = default;
void QuitSignals::pipeReadable() {}

#endif
