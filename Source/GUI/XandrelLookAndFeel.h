#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class GuiFactory;

/** The program-wide look and feel; for now the framework's V3 look in the program's dark
    window colours. */
class XandrelLookAndFeel : public juce::LookAndFeel_V3
{
public:
    XandrelLookAndFeel (Controller* controller, GuiFactory* guiFactory);

private:
    Controller* controller;
    GuiFactory* guiFactory;
};
