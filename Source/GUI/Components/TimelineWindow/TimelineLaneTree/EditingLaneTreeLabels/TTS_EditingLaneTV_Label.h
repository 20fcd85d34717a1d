#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTreeLabels/TimelineLaneTVA_Label.h"

class GuiFactory;
class TtsEditingLane;
class TTS_EditingLaneTV_LabelItemComponent;

/** The label of a type-tag-string editing lane, below its clip lane's label. Opening it
    lists one type-tag label per sub-lane ("TT_EditingLanes"), each as high as this one.
    It cannot be selected and a click selects nothing.

    Message thread. A sub-lane's removal (by a command, an undo, on any thread) is told
    under the model lock through the sub-lane's willBeDeleted: the item notes it there and
    rebuilds its open children in a hop, so no label is left on a removed lane. */
class TTS_EditingLaneTV_Label : public TimelineLaneTVA_Label
{
public:
    TTS_EditingLaneTV_Label (TtsEditingLane* lane, Controller* controller, GuiFactory* guiFactory,
                             TimelineWindowController* timelineController);
    ~TTS_EditingLaneTV_Label() override;

    bool canBeSelected() const override { return false; }
    void itemClicked (const juce::MouseEvent&) override {}
    /** The lane's row; the item then opens or closes as the lane's EditTreeVCO says. */
    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemOpennessChanged (bool isNowOpen) override;

    TtsEditingLane* getTtsLane() const;
    TTS_EditingLaneTV_LabelItemComponent* getRow() const;

protected:
    /** Any thread, under the model lock. */
    void willBeDeleted (Comp::Component* component) override;

private:
    void addSubLaneLabels();
    void stopWatchingSubLanes();
    void rebuildAfterRemoval();

    GuiFactory* guiFactory;
    juce::Array<Comp::Component*> watchedSubLanes;   // under the model lock
    ViewHop::Flag subLaneGone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTS_EditingLaneTV_Label)
};
