#pragma once

#include "../CommonComponents/PlaceholderPanel.h"

/** The Live panel of the main window (not built yet). */
class MappingEntitiesWindow : public PlaceholderPanel
{
public:
    MappingEntitiesWindow (Controller* controller, GuiFactory* guiFactory);
};
