/*
 * Builds the picker's node tree one level at a time, as items are opened. Address, direction,
 * picker and indicator pass unchanged from parent to child while the depth grows by one. An
 * openness change also updates the triangle in the visible row, and a selection goes to the
 * picker.
 */
#include "AIP_Node.h"
#include "AIP_NodeComponent.h"
#include "Node_SelectionListener.h"

#include "Program/Controller.h"

AIP_Node::AIP_Node (Controller* c, GuiFactory* g, Node_SelectionListener* p, Address* a, Node* n, int required,
                    int d, Indicator i)
    : AIPBase (c, p, a, required, d), guiFactory (g), indicator (std::move (i)), node (n)
{
}

AIP_Node::~AIP_Node()
{
    clearSubItems();
}

void AIP_Node::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen && getNumSubItems() == 0)
    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        // A deleted node yields no rows, and sub-items that are not nodes are skipped.
        if (auto* n = node.get())
            for (int i = 0; i < n->getNumSubItems(); ++i)
                if (auto* sub = dynamic_cast<Node*> (n->getSubItem (i)))
                    addSubItem (new AIP_Node (controller, guiFactory, picker, address.get(), sub, requiredDirection,
                                              depth + 1, indicator));
    }
    else if (! isNowOpen)
    {
        // Closing drops the whole subtree, so the next opening reads the node afresh and deeper
        // items start again as new ones.
        clearSubItems();
    }

    // The row is the first child of the component the view holds for this item; without a view or
    // such a component there is no triangle to update.
    if (auto* owner = getOwnerView())
        if (auto* wrapper = owner->getItemComponent (this); wrapper != nullptr && wrapper->getNumChildComponents() > 0)
            if (auto* row = dynamic_cast<AIP_NodeComponent*> (wrapper->getChildComponent (0)))
                row->setOpenState (isNowOpen);
}

std::unique_ptr<juce::Component> AIP_Node::createItemComponent()
{
    return std::make_unique<AIP_NodeComponent> (this, controller, guiFactory);
}

void AIP_Node::itemSelectionChanged (bool isNowSelected)
{
    // Deselection is not reported. The picker gets null if the node has been deleted meanwhile.
    if (isNowSelected && picker != nullptr)
        picker->nodeSelected (node.get());
}
