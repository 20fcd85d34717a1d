/*
 * Carries wake-ups as bytes in a non-blocking pipe: wake writes one, wait polls for them without
 * consuming any, and drain reads until none is left.
 */
#include "WakeUpPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

WakeUpPipe::WakeUpPipe()
{
    int ends[2];

    // When no pipe can be made both ends stay -1, so wake and drain do nothing and wait returns
    // false at once.
    if (::pipe2 (ends, O_NONBLOCK | O_CLOEXEC) == 0)
    {
        readEnd = ends[0];
        writeEnd = ends[1];
    }
}

WakeUpPipe::~WakeUpPipe()
{
    for (int fd : { readEnd, writeEnd })
        if (fd >= 0)
            ::close (fd);
}

void WakeUpPipe::wake() noexcept
{
    const char byte = 1;

    // A full pipe already holds a wake-up.
    if (writeEnd >= 0)
        [[maybe_unused]] auto written = ::write (writeEnd, &byte, 1);
}

void WakeUpPipe::drain() noexcept
{
    char bytes[64];

    if (readEnd >= 0)
        while (::read (readEnd, bytes, sizeof (bytes)) > 0) {}
}

bool WakeUpPipe::wait (int timeoutMs) const noexcept
{
    if (readEnd < 0)
        return false;

    pollfd entry { readEnd, POLLIN, 0 };
    return ::poll (&entry, 1, timeoutMs) > 0 && (entry.revents & POLLIN) != 0;
}
