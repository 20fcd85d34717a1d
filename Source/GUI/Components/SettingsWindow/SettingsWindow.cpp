#include "SettingsWindow.h"

SettingsWindow::SettingsWindow (Controller* c, GuiFactory* f) : PlaceholderPanel ("Global Settings", c, f) {}
