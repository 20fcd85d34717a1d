#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItemLaneBase.h"

class GuiFactory;
class TtsEditingLane;

/** A type-tag-string editing lane's row of the lane tree; open, a row per type tag of it
    follows. Its strip shows the clips of the clip lane with their values. */
class TTS_EditingLaneTV : public TimelineLaneTVItemLaneBase
{
public:
    TTS_EditingLaneTV (TtsEditingLane* lane, Controller* controller, GuiFactory* guiFactory,
                       TimelineWindowController* timelineController);
    ~TTS_EditingLaneTV() override;

    void itemOpennessChanged (bool isNowOpen) override;
    TtsEditingLane* getEditingLane() const;

private:
    std::unique_ptr<TimelineBase> createBackground() override;

    GuiFactory* guiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTS_EditingLaneTV)
};
