#pragma once

#include "../CommonComponents/PlaceholderPanel.h"

/** The Timelines panel of the main window (not built yet). */
class TimelineWindow : public PlaceholderPanel
{
public:
    TimelineWindow (Controller* controller, GuiFactory* guiFactory);

    /** Deletes the keyframes selected in the timeline; none can be selected yet. */
    void deleteSelection();
};
