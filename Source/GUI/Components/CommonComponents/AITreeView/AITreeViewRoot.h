#pragma once

#include "AITreeViewItem.h"

#include <memory>

/** The root of one address-instance tree: the source instances (direction 2) or the
    destination instances (direction 1) of its owner. It takes drops of one instance row
    from its own tree and moves that instance in the owner's list; it keeps no view state.

    Items arrive through add, from any thread: the item is owned by the queued message
    until it is added on the message thread, and deleted with the message when the root
    is gone by then or the queue is cleared. */
class AITreeViewRoot : public AITreeViewItem
{
public:
    AITreeViewRoot (MappingEntity* owner, int direction, Controller* controller, int orientation);
    ~AITreeViewRoot() override;

    int getDirection() const noexcept { return direction; }

    /** Any thread: adds the item at the index (-1 appends) and opens it, later, on the
        message thread. A root closed by then, or already listing the item's instance,
        drops the item: a reopen lists the instance once. */
    void add (std::unique_ptr<AITreeViewItem> item, int index);

    /** Exactly one instance row of this tree: the owner's move of that instance, which
        marks the document changed; anything else moves nothing. */
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;
    /** Only drags that start in this root's own tree. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;

    /** The owner's ID; the root keeps no view state. */
    void updateVCOKey() override;
    juce::String getUniqueName() const override { return "RootItem"; }

private:
    /** Whether a row of the root shows what the item shows; under the model lock. */
    static bool listsShownComponentOf (EditTreeBase& root, AITreeViewItem& item);

    const int direction;
    juce::WeakReference<EditTreeBase> self;   // made on the message thread, copied by add

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AITreeViewRoot)
};
