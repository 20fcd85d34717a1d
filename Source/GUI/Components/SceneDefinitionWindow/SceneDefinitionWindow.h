#pragma once

#include "../CommonComponents/PlaceholderPanel.h"

/** The Scene panel of the main window (not built yet). */
class SceneDefinitionWindow : public PlaceholderPanel
{
public:
    SceneDefinitionWindow (Controller* controller, GuiFactory* guiFactory);
};
