/*
 * Builds the rows of a take list from the model on opening and drops them on closing, so that
 * closing and reopening reads the list afresh.
 */
#include "TakeItemRoot.h"
#include "TakeItem.h"

#include "Model/MappingEntities/RecorderTake.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

TakeItemRoot::TakeItemRoot (Controller* c, Comp::Component* takeList)
    : PickBase (c), takes (takeList)
{
}

TakeItemRoot::~TakeItemRoot()
{
    clearSubItems();
}

void TakeItemRoot::itemOpennessChanged (bool isNowOpen)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! isNowOpen)
    {
        const bool hadRows = getNumSubItems() > 0;
        clearSubItems();

        if (hadRows && getOwnerView() != nullptr)
            treeHasChanged();

        return;
    }

    // Rows already present are kept, so opening again adds no duplicates.
    if (getNumSubItems() > 0)
        return;

    // The lock is held over the whole loop so that the child count and the indices stay valid
    // while items are made.
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* list = takes.get())
    {
        for (int i = 0; i < list->getNumChildren(); ++i)
        {
            if (auto* take = dynamic_cast<RecorderTake*> (list->getChild (i)))
            {
                auto* item = new TakeItem (controller, take);
                item->setOpen (false);
                addSubItem (item);
            }
        }
    }
}
