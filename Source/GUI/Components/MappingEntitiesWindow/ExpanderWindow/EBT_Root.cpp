/*
 * Fills the hidden root with one row per bucket of the tuple when it opens and empties it when it
 * closes. The tuple is read afresh under the model lock at each filling, so rows already shown
 * don't follow a new tuple until the root is closed and opened again.
 */
#include "EBT_Root.h"
#include "EBT_Item.h"

#include "Model/MappingEntities/ExpanderTypaTagTuple.h"
#include "Program/Controller.h"
#include "ExpanderTreeRows.h"
#include "Program/Threading/ThreadChecks.h"

EBT_Root::EBT_Root (Controller* c)
    : EBT_Base (c, nullptr)
{
    vcoKey = "RootItem";
}

EBT_Root::~EBT_Root() = default;

void EBT_Root::itemOpennessChanged (bool isNowOpen)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! isNowOpen)
    {
        clearRows (*this);
        return;
    }

    // Rows that are still there stay as they are, so a repeated open notice adds no duplicates.
    if (getNumSubItems() > 0)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* t = getTuple();

    if (t == nullptr)
        return;

    for (int i = 0; i < t->getNumBuckets(); ++i)
    {
        auto* item = new EBT_Item (controller, t, t->getBucket (i));
        item->setOpen (false);
        addSubItem (item);
        item->setItemWidth (item->getItemWidth() + item->getItemHeight());
        item->setSelected (true, true);
    }
}

juce::var EBT_Root::getDragSourceDescription()
{
    return controller->isMouseTouchEnabled() ? juce::var() : juce::var ("EBT_Root");
}

bool EBT_Root::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return details.description == juce::var ("EBT_Item");
}

void EBT_Root::itemsDropped (juce::Array<EditTreeBase*>& items, int)
{
    // Only a drop of exactly one row refreshes the tree; the insert index is ignored.
    if (items.size() == 1)
        treeHasChanged();
}
