#pragma once

#include "QelPropertyPanel.h"

class ClipLane;

/** The panel of a clip lane: name, the address it plays to, path and description; it
    watches nothing. Message thread. */
class ClipLanePropertyPanel : public QelPropertyPanel
{
public:
    ClipLanePropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~ClipLanePropertyPanel() override;

    void setClipLane (ClipLane* lane);
    void refreshProperties();

private:
    juce::WeakReference<Comp::Component> lane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipLanePropertyPanel)
};
