#include "ShellFixture.h"

#include <optional>

// Last: Xlib's macros ("None", "Bool") would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
    using WindowSizeHintsTest = ShellFixture;

    /** The smallest size the window manager is told of, read as another client (the
        manager) reads it; none without the hint. */
    std::optional<juce::Point<int>> minimumSizeHintOf (juce::Component& window)
    {
        std::unique_ptr<Display, int (*) (Display*)> display (XOpenDisplay (nullptr), XCloseDisplay);

        if (display == nullptr)
            return std::nullopt;

        const auto handle = static_cast<::Window> (reinterpret_cast<std::uintptr_t> (window.getPeer()->getNativeHandle()));
        XSizeHints hints {};
        long supplied = 0;

        if (XGetWMNormalHints (display.get(), handle, &hints, &supplied) == 0 || (hints.flags & PMinSize) == 0)
            return std::nullopt;

        return juce::Point<int> (hints.min_width, hints.min_height);
    }
}

TEST_F (WindowSizeHintsTest, TheWindowManagerIsToldTheWindowsMinimumSizeAfterEveryMoveAndResize)
{
    openWindow();
    ASSERT_NE (window().getPeer(), nullptr);
    const auto scale = window().getPeer()->getPlatformScaleFactor();
    const auto minimum = juce::Point<int> (juce::roundToInt (1120 * scale), juce::roundToInt (690 * scale));
    EXPECT_EQ (minimumSizeHintOf (window()), minimum);

    // Each of the framework's own moves and resizes writes the hints afresh.
    window().setBounds (20, 30, 1300, 800);
    EXPECT_EQ (minimumSizeHintOf (window()), minimum);
    window().setTopLeftPosition (60, 70);
    EXPECT_EQ (minimumSizeHintOf (window()), minimum);
    window().setFullScreen (true);
    EXPECT_EQ (minimumSizeHintOf (window()), minimum);
    window().setFullScreen (false);
    EXPECT_EQ (minimumSizeHintOf (window()), minimum);
}
