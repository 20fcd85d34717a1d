/*
 * Declares the drawing, font and size hooks that JUCE components call on the look they are given,
 * laid over juce::LookAndFeel_V3. JUCE asks the size hooks while laying out and the drawing hooks
 * while painting, so the two must agree: a size changed in one shows up as clipped or misplaced
 * drawing in the other. The private helpers are shared by the hooks for fonts, the touch switch
 * and the scrollbar size. A hook that is not overridden falls back to the V3 drawing.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class GuiFactory;

/** The program-wide look: flat, dark grey and white. Scrollbar thumbs carry a small grid
    icon; property rows put their name above their editor on a background picture. Sizes
    follow the cell size read when it is built and, for scrollbars and menu items, the
    mouse-touch switch read at every use. Message thread.

    The main window makes it the desktop's default; destroying it takes it back from the
    desktop first, so nothing draws with it once it is gone. */
class XandrelLookAndFeel : public juce::LookAndFeel_V3
{
public:
    XandrelLookAndFeel (Controller* controller, GuiFactory* guiFactory);
    ~XandrelLookAndFeel() override;

    int getCellSize() const noexcept { return cellSize; }

    //==============================================================================
    void drawScrollbarButton (juce::Graphics&, juce::ScrollBar&, int width, int height, int buttonDirection,
                              bool isScrollbarVertical, bool highlighted, bool down) override;
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;
    // JUCE keeps the thumb at least this long however much content there is; without a sensible
    // floor the thumb of a very long list would be too short to grab.
    int getMinimumScrollbarThumbSize (juce::ScrollBar&) override;
    int getDefaultScrollbarWidth() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool highlighted, bool down) override;
    void drawDrawableButton (juce::Graphics&, juce::DrawableButton&, bool highlighted, bool down) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    // JUCE passes a null icon for an item without one and a null textColour for an item with no
    // colour of its own, so both need a test before use.
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    // Answers through idealWidth and idealHeight, so both must be set on each path. A
    // standardMenuItemHeight of zero or less means that the menu sets no standard height.
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    // The combo box takes ownership of the returned label, so each call must hand back a new one.
    juce::Label* createComboBoxTextBox (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    // The three slider positions are pixel coordinates, not values; the minimum and maximum ones
    // matter only to two-value and three-value styles.
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;

    void drawPropertyComponentBackground (juce::Graphics&, int width, int height, juce::PropertyComponent&) override;
    void drawPropertyComponentLabel (juce::Graphics&, int width, int height, juce::PropertyComponent&) override;
    // Gives the area of the row left to the editor, so it has to stay in step with the space
    // drawPropertyComponentLabel uses for the name.
    juce::Rectangle<int> getPropertyComponentContentPosition (juce::PropertyComponent&) override;

    void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text,
                                    const juce::Justification&, juce::GroupComponent&) override;

    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    // columnFlags is a bit mask that also carries the sort direction, so test single bits instead
    // of comparing the whole number.
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;

private:
    void setColourTable();
    juce::Font plainFont() const;
    juce::Font italicFont() const;
    bool isMouseTouchOn() const;
    int scrollbarSize() const;

    Controller* controller;
    GuiFactory* guiFactory;
    int cellSize = 50;
    std::unique_ptr<juce::Drawable> cellIcon, rowBackground;
    // Plain pointers: a juce::Array of them deletes nothing, so the shapes need an owner that
    // lives as long as they are used.
    juce::Array<juce::DrawableShape*> cells;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XandrelLookAndFeel)
};
