#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"

class ExpanderTypaTagTuple;

/** The common base of the bucket tree's items: it knows the tuple whose buckets the tree
    shows (null for a root without one), spans the tree's full width and is one cell
    high. The tuple may go on any thread under the model lock; read it under that lock. */
class EBT_Base : public EditTreeBase
{
public:
    EBT_Base (Controller* controller, ExpanderTypaTagTuple* tuple);
    ~EBT_Base() override;

    ExpanderTypaTagTuple* getTuple() const;

    int getItemWidth() const override { return -1; }
    int getItemHeight() const override;

protected:
    juce::WeakReference<ExpanderTypaTagTuple> tuple;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EBT_Base)
};
