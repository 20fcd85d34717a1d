#pragma once

#include "QelPropertyPanel.h"

class ClipLane;

/** The panel of a clip lane: name, the address it plays to, path and description; it
    watches nothing. Message thread. */
class ClipLanePropertyPanel : public QelPropertyPanel
{
public:
    using QelPropertyPanel::QelPropertyPanel;

    void setClipLane (ClipLane* lane);

private:
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;

    JUCE_DECLARE_NON_COPYABLE (ClipLanePropertyPanel)
};
