/*
 * Drives an X display over a single Xlib connection that open() makes and the destructor closes.
 * The window search, the pixel read and the input methods use that connection without checking for
 * it, so none of them may be called before open() has returned true. Input is injected through
 * XTest and flushed at once, while reads wait for the server's reply.
 */
#include "ScreenClicker.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// The header only declares this struct, which keeps the Xlib headers and their many macros away
// from code that includes it.
struct ScreenClicker::Connection
{
    Display* display = nullptr;
    Window root = 0;
    int screen = 0;
};

ScreenClicker::~ScreenClicker()
{
    if (connection != nullptr)
    {
        XCloseDisplay (connection->display);
        delete connection;
    }
}

bool ScreenClicker::open (const std::string& displayName, std::string& problem)
{
    auto* display = XOpenDisplay (displayName.c_str());

    if (display == nullptr)
    {
        problem = "cannot open display " + displayName;
        return false;
    }

    int event = 0, error = 0, major = 0, minor = 0;

    if (! XTestQueryExtension (display, &event, &error, &major, &minor))
    {
        XCloseDisplay (display);
        problem = "the display has no XTest extension";
        return false;
    }

    connection = new Connection { display, DefaultRootWindow (display), DefaultScreen (display) };
    return true;
}

bool ScreenClicker::findWindow (const std::string& titleStart, Area& found)
{
    auto* d = connection->display;
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (! XQueryTree (d, connection->root, &rootReturn, &parent, &children, &count))
        return false;

    bool matched = false;

    for (unsigned int i = 0; i < count && ! matched; ++i)
    {
        // The title may be UTF-8 (which XFetchName refuses); its start is compared as bytes.
        XTextProperty name {};
        XWindowAttributes attributes {};

        if (XGetWMName (d, children[i], &name) && name.value != nullptr)
        {
            // Searching backwards from position 0 can match only at the very start: "QEL" fits
            // "QEL - QEL" but not "My QEL". The attributes are asked for only once the title fits.
            // These windows are children of the root, so their x and y are already screen
            // coordinates.
            matched = std::string (reinterpret_cast<const char*> (name.value), name.nitems).rfind (titleStart, 0) == 0
                   && XGetWindowAttributes (d, children[i], &attributes)
                   && attributes.map_state == IsViewable;
            XFree (name.value);
        }

        if (matched)
            found = { attributes.x, attributes.y, attributes.width, attributes.height };
    }

    if (children != nullptr)
        XFree (children);

    return matched;
}

std::uint32_t ScreenClicker::readPixel (int x, int y)
{
    auto* image = XGetImage (connection->display, connection->root, x, y, 1, 1, AllPlanes, ZPixmap);

    // Real pixels are masked to 24 bits below, so this value equals no colour that a successful
    // read can return.
    if (image == nullptr)
        return 0xffffffffu;

    const auto pixel = static_cast<std::uint32_t> (XGetPixel (image, 0, 0)) & 0xffffffu;
    XDestroyImage (image);
    return pixel;
}

void ScreenClicker::movePointer (int x, int y)
{
    XTestFakeMotionEvent (connection->display, connection->screen, x, y, CurrentTime);
    // Xlib buffers requests; without the flush the movement could wait in this process until some
    // later call.
    XFlush (connection->display);
}

void ScreenClicker::pressButton()
{
    XTestFakeButtonEvent (connection->display, 1, True, CurrentTime);
    XFlush (connection->display);
}

void ScreenClicker::releaseButton()
{
    XTestFakeButtonEvent (connection->display, 1, False, CurrentTime);
    XFlush (connection->display);
}
