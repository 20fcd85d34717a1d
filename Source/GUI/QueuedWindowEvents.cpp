#include "QueuedWindowEvents.h"

// The framework's X11 declarations (its window system and the connection's symbols).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 // The framework's own entry for hosts that run its loop; JUCE 7 has no public one.
 #include <juce_events/native/juce_linux_EventLoopInternal.h>

void QueuedWindowEvents::dispatch()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return;

    auto* x11 = juce::X11Symbols::getInstance();
    int queued = 0;

    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        queued = x11->xEventsQueued (display, QueuedAlready);
    }

    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x11->xConnectionNumber (display));
}

#else

void QueuedWindowEvents::dispatch() {}

#endif
