#include "MappingEntitiesWindow.h"

MappingEntitiesWindow::MappingEntitiesWindow (Controller* c, GuiFactory* f) : PlaceholderPanel ("Live", c, f) {}

