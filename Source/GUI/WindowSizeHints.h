#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Tells the window manager the smallest size of a desktop window, so that a resize from
    outside (the manager's own frame, a script) cannot make it smaller than its layout.
    On X11 JUCE 7 gives these hints only to windows with a native title bar, and every
    move or resize it makes rewrites the window's size hints without them: the window
    calls this again after each of its own moves and resizes. Message thread; nothing
    where the window is not on the desktop or the platform has no such hints. */
struct WindowSizeHints
{
    static void tellMinimumSize (juce::Component& window, int minimumWidth, int minimumHeight);
};
