#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class GuiFactory;

/** A panel of the main window that is not built yet: it keeps what every panel is given
    and draws its name. */
class PlaceholderPanel : public juce::Component
{
public:
    PlaceholderPanel (const juce::String& panelName, Controller* controller, GuiFactory* guiFactory);

    void paint (juce::Graphics& g) override;

protected:
    Controller* controller;
    GuiFactory* guiFactory;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderPanel)
};
