/*
 * Fills the top level of the tree from the node's type-tag strings and discards it again on
 * closing, so that reopening reads the model afresh. Dropped and pasted strings go to the base
 * templates with the node as their parent.
 */
#include "TTRoot.h"
#include "TTTS.h"

#include "Model/Node.h"
#include "Model/TypeTagString.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

TTRoot::TTRoot (Controller* c, Node* shownNode) : TTBase (c, shownNode)
{
    vcoKey = "RootItem";
}

TTRoot::~TTRoot()
{
    clearSubItems();
}

void TTRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        // Taken before the clearing, so that the tree is told of a change only when rows really
        // went.
        const bool hadRows = getNumSubItems() > 0;
        clearSubItems();

        if (hadRows)
            treeHasChanged();

        return;
    }

    // A second opening with rows in place must not add each string twice.
    if (getNumSubItems() > 0 || node == nullptr)
        return;

    addStringItems();

    if (auto* selectedString = controller->getSelector().getSelectedTypeTagString())
        if (auto* row = findItemFor (selectedString))
            row->setOpen (true);
}

void TTRoot::addStringItems()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = node.get();

    if (shown == nullptr)
        return;

    for (int i = 0; i < shown->getNumTypeTagStrings(); ++i)
    {
        auto* row = new TTTS (controller, shown, shown->getTypeTagString (i));
        // The TTTS constructor may have opened the row from its view state; this closes it again
        // and files the closed state.
        row->setOpen (false);
        addSubItem (row);
    }
}

bool TTRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return acceptsDragOf (details.description, "TTTS");
}

void TTRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    moveDroppedRows<TTTS, TypeTagString> (items, node, insertIndex, [] (TTTS& row) { return row.getTypeTagString(); });
}

bool TTRoot::canPaste()
{
    return clipboardHoldsOnly<TypeTagString>();
}

void TTRoot::paste()
{
    pasteInto<TypeTagString> (node);
}
