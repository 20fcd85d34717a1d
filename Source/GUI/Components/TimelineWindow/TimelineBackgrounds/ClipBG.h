#pragma once

#include "TimelineBase.h"

class ClipBGComponent;
class ClipLane;
class GuiFactory;

/** The strip of one clip lane: the time grid on the transport over the lane's pair of
    clip lane components. The clip lane's row creates it. Message thread. */
class ClipBG : public TimelineBase
{
public:
    ClipBG (Controller* controller, GuiFactory* guiFactory, ClipLane* clipLane, TimelineWindowController* windowController);
    ~ClipBG() override;

    ClipBGComponent* getClipContent() const;

protected:
    /** For strips that make their own content: they call showContent themselves. */
    ClipBG (Controller* controller, GuiFactory* guiFactory, ClipLane* clipLane, TimelineWindowController* windowController,
            bool showNow);

    std::unique_ptr<TimelineBaseComponent> createComponent() override;

    GuiFactory* guiFactory;
    ClipLane* clipLane;
    TimelineWindowController* windowController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipBG)
};
