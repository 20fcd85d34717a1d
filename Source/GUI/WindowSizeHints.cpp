// The X11 declarations come with JUCE's own header, before anything else includes it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "WindowSizeHints.h"

void WindowSizeHints::tellMinimumSize (juce::Component& window, int minimumWidth, int minimumHeight)
{
   #if JUCE_LINUX || JUCE_BSD
    auto* peer = window.getPeer();
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (peer == nullptr || windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return;

    auto* display = windowSystem->getDisplay();
    const auto handle = reinterpret_cast<::Window> (peer->getNativeHandle());
    const auto scale = peer->getPlatformScaleFactor();

    juce::XWindowSystemUtilities::ScopedXLock xLock;
    XSizeHints hints {};
    long supplied = 0;

    // Keep what JUCE gave (its position and size), add the minimum.
    if (XGetWMNormalHints (display, handle, &hints, &supplied) == 0)
        hints = {};

    hints.flags |= PMinSize;
    hints.min_width = juce::jmax (1, juce::roundToInt (scale * minimumWidth));
    hints.min_height = juce::jmax (1, juce::roundToInt (scale * minimumHeight));
    XSetWMNormalHints (display, handle, &hints);
    XFlush (display);
   #else
    juce::ignoreUnused (window, minimumWidth, minimumHeight);
   #endif
}
