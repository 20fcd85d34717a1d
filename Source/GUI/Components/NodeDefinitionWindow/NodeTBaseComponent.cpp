/*
 * Ties the row's triangle to the openness of its tree item: a click opens or closes the item, and
 * setOpenState carries the item's state back to the triangle.
 */
#include "NodeTBaseComponent.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/EditTreeBase.h"

NodeTBaseComponent::NodeTBaseComponent (EditTreeBase* treeItem, const juce::String& rowName, Controller* c)
    : EditTreeBaseComponent (c, rowName, 1, treeItem), openClose (c), open (treeItem != nullptr && treeItem->isOpen())
{
    const auto cell = cellSizeOf (c);
    // Set without notification, so that showing the state does not come back as a click.
    openClose.setToggleState (open, juce::dontSendNotification);
    openClose.setBounds (0, 0, cell, cell);
    openClose.addListener (this);
    addAndMakeVisible (openClose);
}

NodeTBaseComponent::~NodeTBaseComponent()
{
    openClose.removeListener (this);
}

void NodeTBaseComponent::buttonClicked (juce::Button*)
{
    if (item == nullptr)
        return;

    if (! openClose.getToggleState())
        item->setOpen (false);
    else if (item->mightContainSubItems())
        item->setOpen (true);
}

void NodeTBaseComponent::refresh()
{
    EditTreeBaseComponent::refresh();
    openClose.setToggleState (open, juce::dontSendNotification);
}

void NodeTBaseComponent::setOpenState (bool isOpen)
{
    // The flag is set first, because refresh() copies it to the triangle.
    open = isOpen;
    refresh();
}
