#include "NamespaceWindow.h"

NamespaceWindow::NamespaceWindow (Controller* c, GuiFactory* f) : PlaceholderPanel ("Namespaces", c, f) {}

