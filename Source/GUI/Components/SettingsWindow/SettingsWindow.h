#pragma once

#include "../CommonComponents/PlaceholderPanel.h"

/** The Global Settings panel of the main window (not built yet). */
class SettingsWindow : public PlaceholderPanel
{
public:
    SettingsWindow (Controller* controller, GuiFactory* guiFactory);
};
