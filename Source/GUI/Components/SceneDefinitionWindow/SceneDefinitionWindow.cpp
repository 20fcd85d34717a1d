#include "SceneDefinitionWindow.h"

SceneDefinitionWindow::SceneDefinitionWindow (Controller* c, GuiFactory* f) : PlaceholderPanel ("Scene", c, f) {}

