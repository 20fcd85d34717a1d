#pragma once

#include "../CommonComponents/PlaceholderPanel.h"

/** The Namespaces panel of the main window (not built yet). */
class NamespaceWindow : public PlaceholderPanel
{
public:
    NamespaceWindow (Controller* controller, GuiFactory* guiFactory);
};
