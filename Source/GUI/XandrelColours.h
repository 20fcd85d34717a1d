#pragma once

#include <juce_graphics/juce_graphics.h>

/** Every colour the program's views paint with, named once (0xAARRGGBB). A view takes
    its colours from here, or from its look and feel's colour table (findColour), which
    XandrelLookAndFeel::setColourTable fills from these names; no view writes a literal.
    (The palette's six fixed colours are the engine's too: SettingsModel lists them.)

    @code
    g.setColour (juce::Colour (XandrelColours::background));
    label.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::red));
    @endcode */
namespace XandrelColours
{
    // Greys, darkest first.
    constexpr juce::uint32 black          = 0xff000000; ///< window ground, outlines, button labels, table header lines
    constexpr juce::uint32 background     = 0xff191919; ///< panels, consoles, value fields
    constexpr juce::uint32 listBackground = 0xff232323; ///< list boxes
    constexpr juce::uint32 dark           = 0xff2d2d2d; ///< text highlight, slider track, closed open-close button
    constexpr juce::uint32 grey           = 0xff3f3f3f; ///< rows, thumbs, buttons, dialogs, panel titles
    constexpr juce::uint32 switchOff      = 0xff555555; ///< the text of a row's switch while off, the timeline strips' ground
    constexpr juce::uint32 hover          = 0xff5f5f5f; ///< a pick row under the mouse
    constexpr juce::uint32 light          = 0xff757575; ///< buttons on, menu highlight, a picked row
    constexpr juce::uint32 muted          = 0xff808080; ///< disabled or secondary text, the bar slider, the timeline ruler
    constexpr juce::uint32 silver         = 0xffa3a3a3; ///< open-close arrow at rest
    constexpr juce::uint32 dim            = 0xffaaaaaa; ///< idle activity text, a number's unit
    constexpr juce::uint32 lightGrey      = 0xffd3d3d3; ///< address-instance names, an address row's mute notes
    constexpr juce::uint32 pale           = 0xffe5e5e5; ///< top-row wedges, open-close arrow under the mouse
    constexpr juce::uint32 paler          = 0xffececec; ///< open-close arrow pressed
    constexpr juce::uint32 white          = 0xffffffff;

    // The six fixed colours of the palette, in its order (also the top row's buttons).
    constexpr juce::uint32 blue   = 0xff394fa8; ///< messages, consoles
    constexpr juce::uint32 sky    = 0xff00a6ff; ///< settings
    constexpr juce::uint32 green  = 0xff5cf700; ///< namespaces, toggled icons, play
    constexpr juce::uint32 yellow = 0xfff7ea00; ///< scene, out of range, previous files
    constexpr juce::uint32 orange = 0xffff7500; ///< live, current folder
    constexpr juce::uint32 red    = 0xffdc401a; ///< timelines, record, activity, current file

    // Other colours.
    constexpr juce::uint32 darkGreen = 0xff41b000; ///< the play button at rest
    constexpr juce::uint32 darkRed   = 0xff9d2d12; ///< the record button at rest
    constexpr juce::uint32 orangeRed = 0xffff4500; ///< the last selected item's outline
    constexpr juce::uint32 pink      = 0xffffc0cb; ///< the (clear) scrollbar background
    constexpr juce::uint32 warning   = 0xffffff00; ///< warning rows of the event consoles
    constexpr juce::uint32 error     = 0xffff0000; ///< error rows of the event consoles, a clip handle without its keyframe
    constexpr juce::uint32 expressionMarker = 0xffffff00; ///< a matrix cell's or row's expression marker
    constexpr juce::uint32 unplacedLane     = 0xffffff00; ///< a value lane whose clip lane has no address
    constexpr juce::uint32 ringDark  = 0xff1a1a1a; ///< the colour field's marker ring, outside
    constexpr juce::uint32 ringLight = 0xffe6e6e6; ///< the colour field's marker ring, inside
    constexpr juce::uint32 timelineBand = 0x13000000; ///< every other labelled interval of a timeline grid
    constexpr juce::uint32 clearWhite   = 0x00ffffff; ///< transparent: the ruler slider's track, rows that show what lies under them
}
