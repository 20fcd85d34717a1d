#pragma once

#include "ClipBGComponent.h"

class TypeTagEditingLane;

/** The grid of a type-tag editing row: as the clip lane's, with lanes of editing handles,
    no time labels and no clip picker. */
class TT_BGComponent : public ClipBGComponent
{
public:
    TT_BGComponent (Controller* controller, GuiFactory* guiFactory, GlobalTransport* transport, ClipLane* clipLane,
                    TypeTagEditingLane* editingLane, TimelineWindowController* windowController);
    ~TT_BGComponent() override;

    std::unique_ptr<ClipLaneComponent> createKeyLaneComponent() override;
    std::unique_ptr<ClipLaneComponent> createInterpolatedLaneComponent() override;
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    /** Called once the lanes are made. */
    void hideLabels() { showLabels = false; }

protected:
    void drawTimeLabel (juce::Graphics&, juce::int64, int, int) override {}

private:
    std::unique_ptr<ClipLaneComponent> makeLane (TimelineLane* lane, const juce::String& name);

    GuiFactory* factory;
    TypeTagEditingLane* editingLane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TT_BGComponent)
};
