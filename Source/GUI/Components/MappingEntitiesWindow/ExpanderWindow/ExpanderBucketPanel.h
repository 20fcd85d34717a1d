#pragma once

#include "EBT_Root.h"

#include "Program/Controller.h"
#include "Program/Selector.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ExpanderBucket;
class ExpanderTypaTagTuple;

/** The buckets of one expander tuple as a tree, with "Create" and "Delete". "Create"
    adds a bucket to the tuple; "Delete" removes the selected one and its node at once
    (not undoably), through the controller under the model lock. The panel rebuilds its
    rows on a new bucket, keeping the open rows and the selection. Message thread: its
    controller and selector notices come from its own buttons and rows. */
class ExpanderBucketPanel : public juce::Component,
                            private juce::Button::Listener,
                            private Controller::Listener,
                            private Selector::Listener
{
public:
    explicit ExpanderBucketPanel (Controller* controller);
    ~ExpanderBucketPanel() override;

    /** Shows the tuple's buckets (null: none). */
    void setTuple (ExpanderTypaTagTuple* tuple);
    ExpanderTypaTagTuple* getTuple() const noexcept { return tuple.get(); }
    ExpanderBucket* getSelectedBucket() const noexcept { return selectedBucket.get(); }

    void resized() override;

    juce::TreeView& getTree() noexcept        { return tree; }
    EBT_Root& getRoot() noexcept              { return root; }
    juce::TextButton& getCreateButton() noexcept { return createButton; }
    juce::TextButton& getDeleteButton() noexcept { return deleteButton; }

    void createBucket();
    void deleteSelectedBucket();

private:
    void buttonClicked (juce::Button* button) override;
    void expanderBucketAdded (ExpanderBucket*) override;
    void expanderBucketSelected (ExpanderBucket* bucket) override;
    /** Closes and reopens the root, keeping the open rows. */
    void rebuild();

    Controller* controller;
    juce::TextButton createButton { "Create" }, deleteButton { "Delete" };
    EBT_Root root;
    juce::TreeView tree;
    juce::WeakReference<ExpanderTypaTagTuple> tuple;
    juce::WeakReference<ExpanderBucket> selectedBucket;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpanderBucketPanel)
};
