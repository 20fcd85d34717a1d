/*
 * Builds the top level of the address tree from the model and decides what may be dropped or
 * pasted there. Opening the root creates one AT per model address and closing it deletes them
 * again, so the children mirror the model as it was at the last opening. A drag is judged while it
 * hovers and again when it lands, both times under the model lock, and the move itself runs as one
 * undo step.
 */
#include "ATRoot.h"
#include "AT.h"
#include "SceneTreeEdits.h"

#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "Model/Address.h"
#include "Model/Model.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

ATRoot::ATRoot (Controller* c) : ATBase (c)
{
    vcoKey = "RootItem";
}

ATRoot::~ATRoot()
{
    // Deletes the children while this object is still a complete ATRoot; left to the base
    // destructors, they would go after this part has ended.
    clearSubItems();
}

void ATRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        clearSubItems();

        if (getOwnerView() != nullptr)
            treeHasChanged();

        return;
    }

    // Rows that are already there stay. Without this test a second opening would append the
    // model's addresses again, so 3 addresses would show as 6 rows.
    if (getNumSubItems() > 0)
        return;

    Address* selected = nullptr;

    {
        // One lock spans the count and the reads by index, so an address cannot leave the list
        // between the two and shift the indices.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* model = controller->getModel();

        if (model == nullptr)
            return;

        for (int i = 0; i < model->getNumAddresses(); ++i)
            if (auto* address = model->getAddress (i))
                addSubItem (new AT (controller, address, 0));

        selected = controller->getSelector().getSelectedAddress();
    }

    // The rows are new and none carries a selection yet, so the Selector's address gets its
    // highlight back here. The second argument deselects the other rows first.
    if (selected != nullptr)
        if (auto* item = findItemFor (selected))
            item->setSelected (true, true);
}

juce::var ATRoot::getDragSourceDescription()
{
    // An empty var tells the TreeView not to start a drag, which leaves the gesture free while
    // mouse touch is on.
    if (controller->isMouseTouchEnabled())
        return {};

    return "ATRoot";
}

bool ATRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    if (controller->isMouseTouchEnabled())
        return false;

    const auto description = details.description.toString();
    // The isNotEmpty test keeps an empty description from matching, whatever dragDescriptionFor
    // returns for a kind.
    const bool topLevelRow = description.isNotEmpty()
                          && (description == dragDescriptionFor (Address::oscRootAddress)
                              || description == dragDescriptionFor (Address::internalAddress)
                              || description == dragDescriptionFor (Address::midiAddress)
                              || description == dragDescriptionFor (Address::oscQueryAddress)
                              || description == dragDescriptionFor (Address::dmxRootAddress));

    // The drop moves every selected row, not only the one under the mouse.
    const juce::ScopedLock modelLock (controller->getModelLock());
    return topLevelRow && allDraggedRowsFit (details, isTopLevelKind);
}

void ATRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    if (items.size() != 1)
        return;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        // The lock was released after the hover test, so the rows may have changed by the time of
        // the drop and are tested again before the move.
        if (! allRowsFit (items, isTopLevelKind))
            return;

        auto* address = dynamic_cast<ATBase*> (items.getFirst())->getAddress();
        SceneTreeEdits::asOneStep (*controller, [&] (CommandManager& commands)
        {
            commands.perform (std::make_unique<MoveComponent<Address, Address>> (
                controller, address, nullptr, DropPlacement::indicesFor (*this, items, insertIndex).getFirst()));
        });
    }

    // Runs after the block, so that this function no longer holds the model lock while the tree
    // updates.
    treeHasChanged();
}

bool ATRoot::canPaste()
{
    const auto clipboard = SceneTreeEdits::liveClipboard (*controller);

    if (clipboard.isEmpty())
        return false;

    const juce::ScopedLock modelLock (controller->getModelLock());

    // One address of another kind refuses the whole paste: an OSC root together with an internal
    // address gives false, although the OSC root alone would pass.
    for (auto* entry : clipboard)
        if (auto* address = dynamic_cast<Address*> (entry))
            if (const int kind = address->getAddressType(); kind != Address::oscRootAddress && kind != Address::midiAddress
                                                           && kind != Address::dmxRootAddress && kind != Address::oscQueryAddress)
                return false;

    return true;
}

void ATRoot::paste()
{
    // Asks canPaste itself, so a caller that has not asked first changes nothing when the
    // clipboard is refused.
    if (canPaste())
        pasteUnder (nullptr, [] (Address*) { return false; });
}
