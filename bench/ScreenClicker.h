#pragma once

#include <cstdint>
#include <string>

/** A user's hand and eye on an X display: the pointer moved and its button pressed
    through XTest, one screen pixel read back (XGetImage of a 1×1 area of the root
    window), and a top-level window found by the start of its title. One thread only. */
class ScreenClicker
{
public:
    ScreenClicker() = default;
    ~ScreenClicker();

    ScreenClicker (const ScreenClicker&) = delete;
    ScreenClicker& operator= (const ScreenClicker&) = delete;

    /** Connects to the display (":N"); false with the reason, also when XTest is missing. */
    bool open (const std::string& displayName, std::string& problem);

    struct Area { int x = 0, y = 0, width = 0, height = 0; };

    /** The first mapped top-level window whose title starts with the text, in screen
        coordinates; false when there is none. */
    bool findWindow (const std::string& titleStart, Area& found);

    /** 0xRRGGBB of the screen pixel. */
    std::uint32_t readPixel (int x, int y);
    void movePointer (int x, int y);
    void pressButton();
    void releaseButton();

private:
    struct Connection;
    Connection* connection = nullptr;
};
