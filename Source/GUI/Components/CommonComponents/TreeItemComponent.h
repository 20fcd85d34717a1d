#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QelTreeViewItemBase;

/** The plain row of a tree item: black, with the item's label painted over it. The tree
    owns it and deletes it before the item. */
class TreeItemComponent : public juce::Component
{
public:
    explicit TreeItemComponent (QelTreeViewItemBase* item);

    void paint (juce::Graphics& g) override;

    QelTreeViewItemBase* getItem() const noexcept { return item; }

protected:
    QelTreeViewItemBase* item;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreeItemComponent)
};
