#pragma once

#include "QelPropertyPanel.h"

class ExpanderBucket;

/** The panel of an expander's value range: its name, the address part of its own node
    and its description; it watches nothing. Message thread. */
class ExpanderBucketPropertyPanel : public QelPropertyPanel
{
public:
    ExpanderBucketPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~ExpanderBucketPropertyPanel() override;

    void setExpanderBucket (ExpanderBucket* bucket);
    void refreshProperties();

private:
    juce::WeakReference<Comp::Component> bucket;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpanderBucketPropertyPanel)
};
