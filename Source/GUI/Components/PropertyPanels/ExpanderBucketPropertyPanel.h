#pragma once

#include "QelPropertyPanel.h"

class ExpanderBucket;

/** The panel of an expander's value range: its name, the address part of its own node
    and its description; it watches nothing. Message thread. */
class ExpanderBucketPropertyPanel : public QelPropertyPanel
{
public:
    using QelPropertyPanel::QelPropertyPanel;

    void setExpanderBucket (ExpanderBucket* bucket);

private:
    void addRows (Rows& rows, Comp::Component& object, int cellSize) override;

    JUCE_DECLARE_NON_COPYABLE (ExpanderBucketPropertyPanel)
};
