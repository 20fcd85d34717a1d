#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItemLaneBase.h"

class GuiFactory;
class TtsEditingLane;

/** A type-tag-string editing lane's row of the lane tree; open, a row per type tag of it
    follows. Its strip comes with the editing lanes' strips (none yet: an empty row). */
class TTS_EditingLaneTV : public TimelineLaneTVItemLaneBase
{
public:
    TTS_EditingLaneTV (TtsEditingLane* lane, Controller* controller, GuiFactory* guiFactory,
                       TimelineWindowController* timelineController);
    ~TTS_EditingLaneTV() override;

    void itemOpennessChanged (bool isNowOpen) override;
    TtsEditingLane* getEditingLane() const;

private:
    [[maybe_unused]] GuiFactory* guiFactory;   // for the editing lanes' strips

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTS_EditingLaneTV)
};
