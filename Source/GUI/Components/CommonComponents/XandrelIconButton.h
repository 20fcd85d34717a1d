#pragma once

#include "GUI/XandrelColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class GuiFactory;

/** A square button of the cell size that draws its own figure in the program's colours:
    0 a dot, 1 an upward triangle, 2 a downward triangle, 3 the eye (open while on). It
    toggles on click unless it is momentary; a momentary one is drawn lighter and never
    stays on. The icon names are kept as its identity, not drawn. Message thread. */
class XandrelIconButton : public juce::DrawableButton
{
public:
    enum Shape { dot = 0, upTriangle = 1, downTriangle = 2, eye = 3 };

    XandrelIconButton (Controller* controller, GuiFactory* guiFactory, const juce::String& iconName,
                       const juce::String& toggledIconName, float scale, int shape, int momentary,
                       juce::DrawableButton::ButtonStyle style);
    ~XandrelIconButton() override;

    void setToggledColour (juce::Colour colour);
    juce::Colour getToggledColour() const noexcept { return toggledColour; }

    const juce::String& getIconName() const noexcept        { return iconName; }
    const juce::String& getToggledIconName() const noexcept { return toggledIconName; }
    bool isMomentary() const noexcept { return momentary != 0; }

    void resized() override {}
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    juce::Colour getFigureColour (bool highlighted, bool down) const;
    juce::Path createFigure() const;
    void paintEye (juce::Graphics& g);

    Controller* controller;
    GuiFactory* guiFactory;
    juce::String iconName, toggledIconName;
    float scale;
    int shape, momentary;
    int cellSize = 50;
    juce::Colour baseColour { XandrelColours::grey }, toggledColour { XandrelColours::green };
    std::unique_ptr<juce::Drawable> eyeOpen, eyeClosed;

    JUCE_DECLARE_NON_COPYABLE (XandrelIconButton)
};
