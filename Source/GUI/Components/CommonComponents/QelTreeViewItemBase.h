#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** The base of every tree item of the windows: it knows the controller, takes its row
    height from the "cellSize" setting (read on every call) and draws a one-line label
    through a plain row component. Message thread. */
class QelTreeViewItemBase : public juce::TreeViewItem
{
public:
    explicit QelTreeViewItemBase (Controller* controller);

    int getItemWidth() const override { return -1; }
    int getItemHeight() const override;
    /** A TreeItemComponent that leaves the clicks to the tree's own mouse handling. */
    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemSelectionChanged (bool) override {}

    /** Plain, 0.6 of the row height. */
    virtual juce::Font getFont();
    virtual juce::String getDisplayText() = 0;
    /** The label in near-black, left-aligned, on one line squeezed down to 80 %. */
    virtual void paintContent (juce::Graphics& g, juce::Rectangle<int> area);
    /** The "Delete selection set" command of an edit-tree item; nothing here. */
    virtual void deleteSelectionSet() {}
    /** Subclasses make their child items here; nothing here. */
    virtual void addSubItems() {}

    int getDepth() const noexcept { return depth; }
    /** Deletes the child items (telling the tree when it shows them) and makes them again. */
    void rebuildSubItems();

    Controller* getController() const noexcept { return controller; }

protected:
    Controller* controller;
    int depth = 0;   // set by the trees that draw per-level marks

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelTreeViewItemBase)
};
