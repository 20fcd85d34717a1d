#pragma once

#include "QelPropertyPanel.h"

class RecorderTake;

/** The panel of a recorder's take: name, start, position and end in milliseconds, path
    and description. It listens to the take only to learn of its deletion. Message thread. */
class RecorderTakePropertyPanel : public QelPropertyPanel
{
public:
    using QelPropertyPanel::QelPropertyPanel;

    void setRecorderTake (RecorderTake* take);

private:
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;
    JUCE_DECLARE_NON_COPYABLE (RecorderTakePropertyPanel)
};
