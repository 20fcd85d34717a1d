#pragma once

/** Window events that the display connection has read but the message loop has not seen.

    The loop waits for the X connection's socket to become readable. Every round trip to
    the server (a component asking whether its window is minimised, a property read) reads
    the events that arrived meanwhile into the connection's own queue, where the socket no
    longer shows them: while the window is busy, a click can wait there until some later
    event happens to arrive. `dispatch`, called from a frame timer, hands such events to
    the loop's handler. Message thread. Elsewhere than on X11 it does nothing. */
class QueuedWindowEvents
{
public:
    /** Runs the window system's event handler when events wait in the connection's queue. */
    static void dispatch();
};
