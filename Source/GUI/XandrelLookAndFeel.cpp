/*
 * Paints the program's widgets in one dark, rounded style. The constructor takes the cell size
 * from the settings, finds the icons and fills the colour table; the drawing methods then mostly
 * ask the component for its colours, so a colour set on one widget overrides the table. The cell
 * size sets the scale of scrollbars, menus and the combo boxes' text area, while fonts are asked
 * of the settings model whenever they are needed. Without a controller or an icon factory the look
 * still works, with fallback fonts and without icons.
 */
#include "XandrelLookAndFeel.h"

#include "GuiFactory.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

namespace
{
// The corner radius, in pixels, shared by roundedRectangle and the scrollbar arrows.
constexpr float corner = 2.0f;

// Clears the alpha but keeps the red, green and blue. The cast is needed: a plain 0 would fit the
// float and the 8-bit overload of withAlpha equally well and not compile.
juce::Colour transparent (juce::uint32 argb) { return juce::Colour (argb).withAlpha ((juce::uint8) 0); }

// Pressed wins over hovered, so a widget held down under the mouse takes the stronger step of 0.2.
// contrasting moves the colour away from its own brightness, so a dark grey gets lighter.
juce::Colour pressedOrOver (juce::Colour c, bool down, bool over)
{
    return down ? c.contrasting (0.2f) : over ? c.contrasting (0.1f) : c;
}

// A corner whose flag is false stays square. drawButtonBackground uses this to join neighbouring
// buttons; the other callers round all four.
juce::Path roundedRectangle (juce::Rectangle<float> r, bool topLeft = true, bool topRight = true,
                             bool bottomLeft = true, bool bottomRight = true)
{
    juce::Path p;
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), corner, corner,
                           topLeft, topRight, bottomLeft, bottomRight);
    return p;
}
} // namespace

XandrelLookAndFeel::XandrelLookAndFeel (Controller* c, GuiFactory* f)
    : controller (c), guiFactory (f)
{
    // Read at construction, unlike the fonts, which plainFont and italicFont fetch from the model
    // at each call.
    if (controller != nullptr && controller->getSettingsModel() != nullptr)
        cellSize = controller->getSettingsModel()->getCellSize();

    if (guiFactory != nullptr)
    {
        cellIcon = guiFactory->getIcon ("MultipleCellIcon.svg");
        rowBackground = guiFactory->getIcon ("PropertyPanelItemBackground.svg");

        // Looks up "cell1" to "cell9" in the icon once, so that drawScrollbar can recolour the
        // shapes at each paint without searching by name. A name that is not found is skipped.
        for (int i = 1; i <= 9; ++i)
            if (auto* shape = guiFactory->findShape (cellIcon.get(), "cell" + juce::String (i)))
                cells.add (shape);
    }

    setColourTable();
}

XandrelLookAndFeel::~XandrelLookAndFeel()
{
    // The desktop's default must never outlive us: take it back, which also tells every
    // window to look again, before the icons and the base go.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

// Sets the defaults that findColour falls back on when a component has no colour of its own. The
// drawing methods rely on these ids being set, so a widget kind that is new to the program may
// need its entries here.
void XandrelLookAndFeel::setColourTable()
{
    using namespace XandrelColours;
    // With clear set, the entry keeps its red, green and blue but is stored fully transparent.
    struct Entry { int id; juce::uint32 argb; bool clear; };

    const Entry table[] {
        { juce::Label::textColourId, white, false },
        { juce::ScrollBar::thumbColourId, grey, false },
        { juce::ScrollBar::trackColourId, white, true },
        { juce::ScrollBar::backgroundColourId, pink, true },
        { juce::ListBox::backgroundColourId, listBackground, false },
        { juce::ListBox::textColourId, white, false },
        { juce::TextEditor::textColourId, white, false },
        { juce::TextEditor::highlightColourId, dark, false },
        { juce::TextEditor::highlightedTextColourId, white, false },
        { juce::TextEditor::backgroundColourId, grey, true },
        { juce::TextEditor::outlineColourId, grey, true },
        { juce::TextEditor::focusedOutlineColourId, grey, true },
        { juce::DrawableButton::textColourId, dark, false },
        { juce::DrawableButton::textColourOnId, dark, false },
        { juce::Slider::textBoxTextColourId, white, false },
        { juce::Slider::thumbColourId, grey, false },
        { juce::Slider::trackColourId, dark, false },
        { juce::TooltipWindow::textColourId, white, false },
        { juce::GroupComponent::outlineColourId, white, false },
        { juce::GroupComponent::textColourId, white, false },
        { juce::PropertyComponent::backgroundColourId, grey, false },
        { juce::BooleanPropertyComponent::backgroundColourId, grey, true },
        { juce::ComboBox::backgroundColourId, grey, true },
        { juce::ComboBox::outlineColourId, grey, true },
        { juce::ComboBox::textColourId, white, false },
        { juce::ComboBox::arrowColourId, white, false },
        { juce::ComboBox::buttonColourId, white, false },
        { juce::Label::backgroundColourId, grey, true },
        { juce::Label::outlineColourId, grey, true },
        { juce::TextButton::textColourOnId, white, false },
        { juce::TextButton::textColourOffId, white, false },
        { juce::TextButton::buttonColourId, grey, false },
        { juce::TextButton::buttonOnColourId, light, false },
        { juce::TextPropertyComponent::backgroundColourId, grey, true },
        { juce::TextPropertyComponent::outlineColourId, grey, true },
        { juce::TextPropertyComponent::textColourId, white, false },
        { juce::PopupMenu::textColourId, white, false },
        { juce::PopupMenu::highlightedBackgroundColourId, light, false },
        { juce::PopupMenu::highlightedTextColourId, white, false },
        { juce::PopupMenu::backgroundColourId, grey, false },
        { juce::ToggleButton::textColourId, white, false },
        // The file dialog's lists lie on the list background: light names on it.
        { juce::DirectoryContentsDisplayComponent::textColourId, white, false },
        { juce::DirectoryContentsDisplayComponent::highlightedTextColourId, white, false },
        { juce::DirectoryContentsDisplayComponent::highlightColourId, light, false },
    };

    // For example, the scrollbar background is pink and clear, so 0xffffc0cb is stored as
    // 0x00ffc0cb. Entries are applied in order: if an id were listed twice, the later one would
    // win.
    for (const auto& entry : table)
        setColour (entry.id, entry.clear ? transparent (entry.argb) : juce::Colour (entry.argb));
}

// The settings' font when there is a controller with a settings model. Both are tested because the
// look can be built without a controller, and the model pointer may be null too.
juce::Font XandrelLookAndFeel::plainFont() const
{
    if (controller != nullptr && controller->getSettingsModel() != nullptr)
        return controller->getSettingsModel()->getPlainFont();
    return juce::Font (12.0f, juce::Font::plain);
}

// The same choice as plainFont, for labels whose own font is italic.
juce::Font XandrelLookAndFeel::italicFont() const
{
    if (controller != nullptr && controller->getSettingsModel() != nullptr)
        return controller->getSettingsModel()->getItalicFont();
    return juce::Font (12.0f, juce::Font::italic);
}

bool XandrelLookAndFeel::isMouseTouchOn() const
{
    return controller != nullptr && controller->isMouseTouchEnabled();
}

// The thickness of a scrollbar: a whole cell when mouse touch is on, so that a finger can hit it,
// else half a cell. A cell of 40 gives 40 or 20.
int XandrelLookAndFeel::scrollbarSize() const
{
    return isMouseTouchOn() ? cellSize : cellSize / 2;
}

//==============================================================================
void XandrelLookAndFeel::drawScrollbarButton (juce::Graphics& g, juce::ScrollBar& bar, int width, int height,
                                              int direction, bool, bool, bool down)
{
    // The triangle is laid out in fractions of the button, with its base kept one pixel from the
    // sides. In a 20 by 20 button, direction 0 has its tip at (10, 2) and its base from (1, 18) to
    // (19, 18).
    const auto w = (float) width, h = (float) height;
    juce::Path p;
    // The directions go clockwise: 0 points up, 1 right, 2 down, 3 left. Another value draws
    // nothing.
    switch (direction)
    {
        case 0: p.addTriangle (0.5f * w, 0.1f * h, 1.0f, 0.9f * h, w - 1.0f, 0.9f * h); break;
        case 1: p.addTriangle (0.9f * w, 0.5f * h, 0.1f * w, 1.0f, 0.1f * w, h - 1.0f); break;
        case 2: p.addTriangle (0.5f * w, 0.9f * h, 1.0f, 0.1f * h, w - 1.0f, 0.1f * h); break;
        case 3: p.addTriangle (0.1f * w, 0.5f * h, 0.9f * w, 1.0f, 0.9f * w, h - 1.0f); break;
        default: return;
    }

    // The hover argument is fixed to false, so the arrow changes its shade when pressed but not
    // under the mouse.
    g.setColour (pressedOrOver (bar.findColour (juce::ScrollBar::thumbColourId), down, false));
    g.fillPath (p.createPathWithRoundedCorners (corner));
}

// Paints the thumb and the cell icon on it; the track gets no paint here. The icon is shared by
// the scrollbars that use this look, so its shapes must be filled anew at each paint, or one bar
// would show the hover or pressed shade of another.
void XandrelLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                        bool vertical, int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown)
{
    const auto thumbColour = pressedOrOver (bar.findColour (juce::ScrollBar::thumbColourId), isMouseDown, isMouseOver);
    const auto cellColour = thumbColour.darker (0.1f);

    for (auto* cell : cells)
        cell->setFill (cellColour);

    // A thumb size of zero means that there is nothing to scroll, and then no thumb is drawn.
    if (thumbSize < 1)
        return;

    // thumbStart and thumbSize run along the bar, the other two sides come from its bounds. A
    // vertical bar 20 wide with its thumb at 30 and 50 long gives the rectangle (0, 30, 20, 50).
    const auto area = vertical ? juce::Rectangle<int> (x, thumbStart, width, thumbSize)
                               : juce::Rectangle<int> (thumbStart, y, thumbSize, height);

    g.setColour (thumbColour);
    g.fillPath (roundedRectangle (area.reduced (1).toFloat()));

    // The icon lies 9 pixels inside the thumb on all sides. A thumb 20 wide leaves it 2 pixels;
    // one of 18 or less leaves nothing, and the icon is skipped.
    if (const auto iconArea = area.reduced (9); cellIcon != nullptr && ! iconArea.isEmpty())
        cellIcon->drawWithin (g, iconArea.toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

// The shortest thumb is as long as the bar is thick, so it never gets smaller than a square that
// can still be grabbed.
int XandrelLookAndFeel::getMinimumScrollbarThumbSize (juce::ScrollBar&) { return scrollbarSize(); }
int XandrelLookAndFeel::getDefaultScrollbarWidth()                      { return scrollbarSize(); }

//==============================================================================
void XandrelLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                                               bool highlighted, bool down)
{
    // Keyboard focus, on the button or a child of it, shows as a stronger saturation; a disabled
    // button is painted at half its alpha. On a pure grey the saturation factor changes nothing.
    const auto base = background.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                                .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    // Leaves a margin of one pixel on each side. A button 2 pixels wide or high has no room left
    // and is not painted.
    const auto w = (float) button.getWidth() - 2.0f, h = (float) button.getHeight() - 2.0f;
    if (w <= 0.0f || h <= 0.0f)
        return;

    // A corner is round only when neither of the two edges that meet there touches a neighbour. A
    // button connected on its left alone gets square corners at the left and round ones at the
    // right, so a row of buttons looks like one piece.
    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    g.setColour (pressedOrOver (base, down, highlighted));
    g.fillPath (roundedRectangle ({ 1.0f, 1.0f, w, h }, ! (left || top), ! (right || top),
                                  ! (left || bottom), ! (right || bottom)));
}

// The height passed in is ignored: button texts follow the settings' font, whatever the size of
// the button.
juce::Font XandrelLookAndFeel::getTextButtonFont (juce::TextButton&, int) { return plainFont(); }

void XandrelLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    if (button.hasKeyboardFocus (true))
    {
        g.setColour (button.findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRect (button.getLocalBounds());
    }

    const auto height = (float) button.getHeight();
    // The box grows with the button up to a limit. A height of 16 gives 8 * 1.6 = 12.8; from a
    // height of 20 on it stays at 10 * 1.6 = 16. At a height of 24 the box thus starts at y = 4.
    const auto tick = juce::jmin (0.5f * height, 10.0f) * 1.6f;
    drawTickBox (g, button, 4.0f, (height - tick) * 0.5f, tick, tick, button.getToggleState(),
                 button.isEnabled(), highlighted, down);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (plainFont());
    // Must come after setColour, which replaces the current colour together with its opacity.
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // Starts the text to the right of the tick box, which begins at x = 4. A tick size of 16 puts
    // the text at 31, and the width passed below leaves 2 pixels free at the right.
    const int textX = (int) tick + 15;
    g.drawFittedText (button.getButtonText(), textX, 0, button.getWidth() - textX - 2, button.getHeight(),
                      juce::Justification::centredLeft, 10);
}

// Draws the outline of the box and, when ticked, a tick that may reach above it. The component is
// not used: the colours are fixed here, and the state comes in through the flags.
void XandrelLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                      bool ticked, bool isEnabled, bool highlighted, bool down)
{
    const auto colour = juce::Colours::black.withMultipliedAlpha (isEnabled ? 1.0f : 0.5f).withMultipliedSaturation (1.3f);
    // The box takes 0.7 of the width, flush left and centred in the height. For a 16 by 16 area it
    // is 11.2 wide and starts 2.4 below the top.
    const auto side = 0.7f * w;

    g.setColour (pressedOrOver (colour, down, highlighted));
    g.strokePath (roundedRectangle ({ x, y + (h - side) * 0.5f, side, side }), juce::PathStrokeType (1.5f));

    if (! ticked)
        return;

    // The tick is laid out on a grid of 9 by 9 units and scaled to the area when stroked. In a 16
    // by 16 area a unit is about 1.78 pixels, so its lowest point (3, 6) lands near (5.3, 10.7).
    // The scaling applies to the points, not to the 2.5 pixel line.
    juce::Path tickPath;
    tickPath.startNewSubPath (1.5f, 3.0f);
    tickPath.lineTo (3.0f, 6.0f);
    tickPath.lineTo (6.0f, 0.0f);

    g.setColour (isEnabled ? juce::Colours::white : juce::Colour (XandrelColours::muted));
    g.strokePath (tickPath, juce::PathStrokeType (2.5f),
                  juce::AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y));
}

// Paints just the caption. Styles without a text under the image need nothing here, as the image
// is a child component that paints itself.
void XandrelLookAndFeel::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool, bool)
{
    if (button.getStyle() != juce::DrawableButton::ImageAboveTextLabel)
        return;

    // A quarter of the height, 16 at most: a button 40 high gets a text of 10 pixels starting at y
    // = 29, one pixel above the bottom edge. A button too low for one pixel of text gets none.
    const int textHeight = juce::jmin (16, juce::roundToInt ((float) button.getHeight() * 0.25f));
    if (textHeight < 1)
        return;

    const auto colourId = button.getToggleState() ? juce::DrawableButton::textColourOnId : juce::DrawableButton::textColourId;
    g.setFont (juce::Font ((float) textHeight, juce::Font::plain));
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.4f));
    g.drawFittedText (button.getButtonText(), 2, button.getHeight() - textHeight - 1, button.getWidth() - 4,
                      textHeight, juce::Justification::centred, 1);
}

//==============================================================================
void XandrelLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

// Paints one row by cutting its rectangle from the outside in: first the icon column at the left,
// then the submenu arrow at the right. The texts get what remains, so the order of the cuts must
// stay as it is.
void XandrelLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                            bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                                            const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // A dark line with a light one right below it looks engraved. In a row 10 high the first 4
        // pixels are cut away, so the dark line lies at y = 4 and the light one at y = 5.
        auto line = area.reduced (5, 0);
        line.removeFromTop (area.getHeight() / 2 - 1);
        g.setColour (juce::Colour (XandrelColours::black).withAlpha ((juce::uint8) 0x33));
        g.fillRect (line.removeFromTop (1));
        g.setColour (juce::Colour (XandrelColours::white).withAlpha ((juce::uint8) 0x66));
        g.fillRect (line.removeFromTop (1));
        return;
    }

    auto r = area;
    // An item may bring its own text colour, but the highlight replaces it below, so that the text
    // stays readable on the highlighted ground.
    auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        colour = findColour (juce::PopupMenu::highlightedTextColourId);
    }

    g.setColour (colour);
    // Follows setColour, which would reset the opacity, and the highlight's fill, which is to stay
    // solid. The faded colour then serves for the tick, the arrow and the texts.
    if (! isActive)
        g.setOpacity (0.3f);

    auto font = getPopupMenuFont();
    // Keeps the text to half the height of the row: the font of 15 shrinks to 10 in a row of 20
    // and stays as it is from 30 on. The lower limit keeps the height above zero when the row has
    // none.
    if (const auto limit = (float) area.getHeight() / 2.0f; font.getHeight() > limit)
        font.setHeight (juce::jlimit (0.1f, 10000.0f, limit));
    g.setFont (font);

    // The column is 1.25 times as wide as the row is high, or the whole row if that is narrower. A
    // row of 40 with a cell of 40 gives a column of 50; 3 and then 10 pixels off each side leave
    // 24 by 14 for the picture. The column is cut off even without icon or tick, so the names of a
    // menu line up.
    const auto iconArea = r.removeFromLeft (juce::jmin (r.getWidth(), (r.getHeight() * 5) / 4))
                              .reduced (3).reduced (cellSize / 4).toFloat();
    if (icon != nullptr)
    {
        // A small icon is centred at its own size; onlyReduceInSize prevents it from being blown
        // up.
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked && ! iconArea.isEmpty())
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea, true));
    }

    if (hasSubMenu)
    {
        // The size comes from the menu's full font, not from the one reduced above. The strip is
        // cut from the row before the texts are placed, which keeps them clear of the arrow.
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        const auto strip = r.removeFromRight ((int) arrowHeight);
        const auto sx = (float) strip.getX(), cy = (float) r.getCentreY();
        juce::Path arrow;
        arrow.addTriangle (sx, cy - arrowHeight * 0.5f, sx, cy + arrowHeight * 0.5f, sx + 0.6f * arrowHeight, cy);
        g.fillPath (arrow);
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut shares the rectangle of the name but is set from the right, in three
        // quarters of its size: 11.25 beside a name of 15.
        auto small = font;
        small.setHeight (juce::jlimit (0.1f, 10000.0f, font.getHeight() * 0.75f));
        small.setHorizontalScale (0.95f);
        g.setFont (small);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

juce::Font XandrelLookAndFeel::getPopupMenuFont() { return juce::Font (15.0f, juce::Font::plain); }

// Sizes an item for the menu's layout. The height depends on the cell size and on mouse touch;
// standardHeight matters for separators and for the font that measures the text.
void XandrelLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardHeight,
                                                    int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // A height of zero or less means that the menu has no standard height, and 10 is used.
        idealHeight = standardHeight > 0 ? standardHeight / 2 : 10;
        return;
    }

    auto font = getPopupMenuFont();
    // The text is measured in the font that a standard row can hold: a standard height of 13
    // lowers it from 15 to 10.
    if (standardHeight > 0 && font.getHeight() > (float) standardHeight / 1.3f)
        font.setHeight ((float) standardHeight / 1.3f);

    idealHeight = isMouseTouchOn() ? cellSize : cellSize / 2;
    // The two extra cells make room for the icon column, the arrow and the margins. A text 70.2
    // wide with a cell of 40 gives 71 + 80 = 151.
    idealWidth = (int) std::ceil (font.getStringWidthFloat (text)) + 2 * cellSize;
}

//==============================================================================
void XandrelLookAndFeel::drawComboBox (juce::Graphics& g, int, int, bool, int bx, int by, int bw, int bh, juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    // A disabled box shows its ground without arrows.
    if (! box.isEnabled())
        return;

    const auto x = (float) bx, y = (float) by, w = (float) bw, h = (float) bh;
    juce::Path arrows;
    // Two triangles, one pointing up and one down, around the middle of the button area. In an
    // area of 20 by 20 the upper has its tip at (10, 5) and its base at y = 9, the lower its base
    // at y = 11 and its tip at (10, 15).
    arrows.addTriangle (x + 0.5f * w, y + 0.25f * h, x + 0.7f * w, y + 0.45f * h, x + 0.3f * w, y + 0.45f * h);
    arrows.addTriangle (x + 0.5f * w, y + 0.75f * h, x + 0.7f * w, y + 0.55f * h, x + 0.3f * w, y + 0.55f * h);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.fillPath (arrows);
}

juce::Font XandrelLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // A box 10 high gets 8.5; from about 14 on the limit of 12 holds.
    return juce::Font (juce::jmin ((float) box.getHeight() * 0.85f, 12.0f), juce::Font::plain);
}

// The combo box takes ownership of the label and deletes it, so a new one must be made for each
// call.
juce::Label* XandrelLookAndFeel::createComboBoxTextBox (juce::ComboBox&)
{
    return new juce::Label ({}, {});
}

void XandrelLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves half a cell at the right for the arrows: the combo box takes the label's right edge
    // as the start of the area it passes to drawComboBox. With a cell of 40, a box 120 wide gets a
    // label from 1 to 101 and 19 pixels for the arrows.
    label.setBounds (1, 1, box.getWidth() - cellSize / 2, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
    label.setMinimumHorizontalScale (0.6f);   // a narrow combo squeezes a short text rather than showing "..."
}

//==============================================================================
void XandrelLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    // During editing the text editor lies on the label and shows the text; painting it here too
    // would show it twice.
    if (label.isBeingEdited())
        return;

    // An editor opened on the label later shows white text on a clear ground.
    label.setColour (juce::TextEditor::textColourId, juce::Colour (XandrelColours::white));
    // Setting a colour that the component already holds does not count as a change, so doing this
    // while painting does not cause one repaint after another.
    label.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white.withAlpha ((juce::uint8) 0));

    // Of the label's own font just the italic style counts; the typeface and size come from the
    // settings.
    const auto font = label.getFont().isItalic() ? italicFont() : plainFont();
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());

    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
    g.setFont (font);
    // As many lines as fit into the area, and at least one: an area 40 high with a font of 12
    // takes 3.
    g.drawFittedText (label.getText(), area, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())), 1.0f);
}

//==============================================================================
void XandrelLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                           float position, float minPosition, float maxPosition,
                                           juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // The styles that are not bars get a track and a thumb; the bars below have no thumb, their
    // filled length shows the value.
    if (style != juce::Slider::LinearBar && style != juce::Slider::LinearBarVertical)
    {
        // A slider whose track colour is exactly transparent white gets no track.
        // XandrelColours::clearWhite has this value; another transparent colour would not match.
        if (slider.findColour (juce::Slider::trackColourId) != juce::Colours::transparentWhite)
            juce::LookAndFeel_V3::drawLinearSliderBackground (g, x, y, width, height, position, minPosition,
                                                              maxPosition, style, slider);
        drawLinearSliderThumb (g, x, y, width, height, position, minPosition, maxPosition, style, slider);
        return;
    }

    g.setColour (juce::Colour (XandrelColours::muted));
    g.fillPath (roundedRectangle ({ 1.0f, 1.0f, (float) width, (float) height }));

    // position is the value in pixels. A vertical bar is filled from there down to the bottom: at
    // 30 of 100 it starts at 30 and is 70 high. A horizontal one is filled from its left end to
    // the position.
    const auto bar = style == juce::Slider::LinearBarVertical
                         ? juce::Rectangle<float> ((float) x, (float) (int) position, (float) width, (float) height - position)
                         : juce::Rectangle<float> ((float) x, (float) y, position - (float) x, (float) height);
    // Near the end of the range the bar is thinner than a pixel and is left out. The limit is 0.99
    // for an enabled slider and 0.33 for a disabled one.
    const auto least = slider.isEnabled() ? 0.9f * 1.1f : 0.3f * 1.1f;

    if (bar.getWidth() > least && bar.getHeight() > least)
    {
        g.setColour (juce::Colour (XandrelColours::grey));
        g.fillPath (roundedRectangle (bar));
    }
}

void XandrelLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                                float position, float minPosition, float maxPosition,
                                                juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const bool enabled = slider.isEnabled();
    const auto radius = (float) getSliderThumbRadius (slider) - 2.0f;
    // Focus, press and hover change the shade of an enabled slider only, so a disabled one does
    // not seem to react.
    const auto knob = pressedOrOver (slider.findColour (juce::Slider::thumbColourId)
                                         .withMultipliedSaturation (slider.hasKeyboardFocus (false) && enabled ? 1.3f : 0.9f),
                                     slider.isMouseButtonDown() && enabled,
                                     slider.isMouseOverOrDragging() && enabled);
    const auto outline = enabled ? 0.8f : 0.3f;

    // Draws the round knob around a point. With a thumb radius of 10, radius is 8 and r is 10, so
    // the knob is 20 across. The outline takes its alpha from the knob colour before that is
    // thinned to 0.8.
    const auto knobAt = [&] (float cx, float cy)
    {
        const auto r = 1.25f * radius;
        g.setColour (knob.withMultipliedAlpha (0.8f));
        g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
        g.setColour (juce::Colours::white.withAlpha (knob.getFloatAlpha() * 0.5f));
        g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, outline);
    };

    // Marks the ends of a range: the minimum from above the centre line, pointing down, and the
    // maximum from below, pointing up. For y = 0, a height of 40 and a radius of 8 they cover 4 to
    // 20 and 20 to 36 and meet at the line. The limits keep them inside a low slider's top and
    // bottom.
    const auto pointers = [&]
    {
        const auto q = (float) y + (float) height * 0.5f;
        drawGlassPointer (g, minPosition - juce::jmin (radius, 0.4f * (float) height), juce::jmax (0.0f, q - 2.0f * radius),
                          2.0f * radius, knob, outline, 2);
        drawGlassPointer (g, maxPosition - radius, juce::jmin ((float) (y + height) - 2.0f * radius, q),
                          2.0f * radius, knob, outline, 4);
    };

    const auto middle = (float) y + (float) height * 0.5f;
    if (style == juce::Slider::LinearHorizontal || style == juce::Slider::ThreeValueHorizontal)
        knobAt (position, middle);
    else if (style == juce::Slider::LinearVertical)
        knobAt ((float) x + (float) width * 0.5f, position);

    // A slider with three values gets both the knob and the pointers, the pointers on top; one
    // with two values has no knob.
    if (style == juce::Slider::ThreeValueHorizontal || style == juce::Slider::TwoValueHorizontal)
        pointers();
}

//==============================================================================
juce::Rectangle<int> XandrelLookAndFeel::getPropertyComponentContentPosition (juce::PropertyComponent& row)
{
    // The name stands above the editor, so the content starts below one line of text. With a font
    // height of 12, a row of 200 by 50 gives the rectangle (2, 22, 196, 28). Whoever changes the
    // 10 must change the ground in drawPropertyComponentBackground with it.
    const int fontHeight = (int) plainFont().getHeight();
    return { 2, fontHeight + 10, row.getWidth() - 4, row.getHeight() - fontHeight - 10 };
}

void XandrelLookAndFeel::drawPropertyComponentBackground (juce::Graphics& g, int width, int height, juce::PropertyComponent& row)
{
    const auto fontHeight = plainFont().getHeight();
    g.setColour (row.findColour (juce::PropertyComponent::backgroundColourId));
    // The ground starts one pixel above the content: for a font height of 12 and a row 50 high it
    // goes from 21 to 49.
    g.fillPath (roundedRectangle ({ -0.5f, fontHeight + 9.0f, (float) width - 0.5f, (float) height - fontHeight - 10.0f }));

    // The picture's area starts almost a cell left of the row and ends one pixel before its right
    // edge. With a cell of 40 and a row of 200 it goes from -39 to 199, and the picture is fitted
    // into its top right corner.
    if (rowBackground != nullptr)
        rowBackground->drawWithin (g, juce::Rectangle<float> (1.0f - (float) cellSize, 1.0f, (float) (width + cellSize - 2),
                                                              (float) height - 2.0f),
                                   juce::RectanglePlacement::xRight | juce::RectanglePlacement::yTop, 1.0f);
}

void XandrelLookAndFeel::drawPropertyComponentLabel (juce::Graphics& g, int, int, juce::PropertyComponent& row)
{
    g.setColour (juce::Colours::white.withMultipliedAlpha (row.isEnabled() ? 1.0f : 0.6f));
    g.setFont (juce::Font (12.0f, juce::Font::plain));
    // The height is borrowed from the content area, but the text keeps to the top left, so it
    // stays in the strip above the editor.
    g.drawFittedText (row.getName(), 5, 3, row.getWidth(), getPropertyComponentContentPosition (row).getHeight(),
                      juce::Justification::topLeft, 1, 1.0f);
}

//==============================================================================
void XandrelLookAndFeel::drawGroupComponentOutline (juce::Graphics& g, int width, int height, const juce::String& text,
                                                    const juce::Justification& position, juce::GroupComponent& group)
{
    const auto font = plainFont();
    const float indent = 3.0f;
    // The upper edge of the frame runs through the title's line of text, not along the top of the
    // component.
    const float y0 = font.getAscent() - 3.0f;
    const float w = juce::jmax (0.0f, (float) width - 2.0f * indent);
    const float h = juce::jmax (0.0f, (float) height - y0 - indent);
    // The corner radius is 5, but at most half of either side, so that the arcs of a tiny group do
    // not overlap.
    const float c = juce::jmin (5.0f, w * 0.5f, h * 0.5f);

    // The gap for the title is the text's width plus 8, kept short enough to leave the corners
    // alone. In a group 200 wide, w is 194 and the limit 176; a text of 40 gets a gap of 48.
    // Without a text the gap is zero and the frame looks closed.
    const float gapLimit = juce::jmax (0.0f, w - 2.0f * c - 8.0f);
    const float tw = text.isEmpty() ? 0.0f
                                    : juce::jlimit (0.0f, gapLimit, std::ceil (font.getStringWidthFloat (text)) + 8.0f);
    // Measured from the frame's left edge. With the numbers above, a title at the left starts at
    // 9, a centred one at 73 and one at the right at 137.
    const float tx = position.testFlags (juce::Justification::horizontallyCentred) ? c + (w - 2.0f * c - tw) * 0.5f
                   : position.testFlags (juce::Justification::right)              ? w - c - tw - 4.0f
                                                                                   : c + 4.0f;

    constexpr auto quarter = juce::MathConstants<float>::halfPi;
    const float x0 = indent, d = 2.0f * c;
    juce::Path p;
    // Goes clockwise from the right end of the gap to its left end. The path is left open on
    // purpose of the gap: closing it would draw a line through the title. The arcs' angles count
    // clockwise from the top, one quarter for each corner.
    p.startNewSubPath (x0 + tx + tw, y0);
    p.lineTo (x0 + w - c, y0);
    p.addArc (x0 + w - d, y0, d, d, 0.0f, quarter);
    p.lineTo (x0 + w, y0 + h - c);
    p.addArc (x0 + w - d, y0 + h - d, d, d, quarter, 2.0f * quarter);
    p.lineTo (x0 + c, y0 + h);
    p.addArc (x0, y0 + h - d, d, d, 2.0f * quarter, 3.0f * quarter);
    p.lineTo (x0, y0 + c);
    p.addArc (x0, y0, d, d, 3.0f * quarter, 4.0f * quarter);
    p.lineTo (x0 + tx, y0);

    const float opacity = group.isEnabled() ? 1.0f : 0.5f;
    g.setColour (group.findColour (juce::GroupComponent::outlineColourId).withMultipliedAlpha (opacity));
    g.strokePath (p, juce::PathStrokeType (1.0f));

    g.setColour (group.findColour (juce::GroupComponent::textColourId).withMultipliedAlpha (opacity));
    g.setFont (font);
    // The text is centred in the gap that was left for it, so tx and tw must be the values used
    // for the path.
    g.drawText (text, juce::roundToInt (x0 + tx), 0, juce::roundToInt (tw), 15, juce::Justification::centred, true);
}

//==============================================================================
void XandrelLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    auto area = header.getLocalBounds();
    g.setColour (juce::Colour (XandrelColours::black));
    // The black line is cut off the bottom first, so the white fill that follows does not cover
    // it.
    g.fillRect (area.removeFromBottom (1));
    g.setColour (juce::Colour (XandrelColours::white));
    g.fillRect (area);

    g.setColour (juce::Colour (XandrelColours::black));
    // Counts visible columns only, as getColumnPosition expects an index among those. Each gets a
    // black line one pixel wide at its right edge; with no columns the loop does not run.
    for (int i = header.getNumColumns (true); --i >= 0;)
        g.fillRect (header.getColumnPosition (i).removeFromRight (1));
}

void XandrelLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&, const juce::String& columnName,
                                                int, int width, int height, bool, bool, int)
{
    g.setColour (juce::Colour (XandrelColours::black));
    // The size follows the header, not the settings: a header 24 high gets bold text of 12.
    g.setFont (juce::Font ((float) height * 0.5f, juce::Font::bold));
    // 4 pixels are left free on both sides; the limits prevent a negative size in a column
    // narrower than 8.
    g.drawFittedText (columnName, 4, 0, juce::jmax (0, width - 8), juce::jmax (0, height),
                      juce::Justification::centredLeft, 1);
}
