#include "TimelineWindow.h"

TimelineWindow::TimelineWindow (Controller* c, GuiFactory* f) : PlaceholderPanel ("Timelines", c, f) {}

void TimelineWindow::deleteSelection() {}
