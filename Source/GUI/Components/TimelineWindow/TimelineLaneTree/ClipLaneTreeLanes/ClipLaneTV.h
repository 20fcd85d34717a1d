#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItemLaneBase.h"

class ClipLane;
class GuiFactory;

/** A clip lane's row of the lane tree: hosts the lane's strip (ClipBG); open, its
    type-tag-string editing lanes follow as rows of their own. */
class ClipLaneTV : public TimelineLaneTVItemLaneBase
{
public:
    ClipLaneTV (ClipLane* lane, Controller* controller, GuiFactory* guiFactory, TimelineWindowController* timelineController);
    ~ClipLaneTV() override;

    void itemOpennessChanged (bool isNowOpen) override;
    ClipLane* getClipLane() const;

private:
    std::unique_ptr<TimelineBase> createBackground() override;

    GuiFactory* guiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipLaneTV)
};
