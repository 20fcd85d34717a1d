/*
 * Runs one address item of the tree: it makes its row and child items on demand and turns drops,
 * pastes, duplicates and deletions into commands. Hover test, drop and paste all ask
 * acceptedSubAddressKind what may go below the address. The address can vanish between calls, so
 * its weak reference is tested before its members are used. A drop or duplicate releases the model
 * lock before it reports the changed tree.
 */
#include "AT.h"
#include "ATComponent.h"
#include "SceneTreeEdits.h"

#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "Model/Address.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteAddress.h"
#include "Operations/Commands/DuplicateComponent.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "QelFactory.h"

AT::AT (Controller* c, Address* shown, int addressDepth) : ATBase (c), address (shown)
{
    depth = addressDepth;
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (shown != nullptr)
        static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));

    // The key comes from the address's name and is set before attachVCO runs. updateVCOKey takes
    // the model lock a second time, which works because a juce::CriticalSection is re-entrant.
    updateVCOKey();
    attachVCO();
}

AT::~AT()
{
    // The children go first, while this item is still whole; each child's destructor takes the
    // model lock for itself.
    clearSubItems();
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* a = address.get())
        static_cast<Comp::Component*> (a)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

Comp::Component* AT::getVCOHost() const
{
    return address.get();
}

void AT::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // Once the address is gone the item keeps its last key.
    if (auto* a = address.get())
        vcoKey = a->getName();
}

Comp::Component* AT::getSelectionComponent()
{
    return address.get();
}

std::unique_ptr<juce::Component> AT::createItemComponent()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto created = std::make_unique<ATComponent> (this, getVCOKey(), address.get(), controller);
    // The caller takes ownership of the row, so only a weak reference stays here.
    row = created.get();
    return created;
}

void AT::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        // The next opening then rebuilds the items from the sub-addresses present at that time.
        clearSubItems();
    }
    else if (getNumSubItems() == 0)
    {
        // Reached only when there are no child items yet, so a repeated opening adds no row twice.
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* a = address.get())
            for (int i = 0; i < a->getNumSubAddresses(); ++i)
                if (auto* sub = a->getSubAddress (i))
                    addSubItem (new AT (controller, sub, depth + 1));
    }

    // The tree view owns the row and may already have deleted it; the item's own state does not
    // depend on it.
    if (auto* shown = dynamic_cast<ATComponent*> (row.get()))
        shown->setOpenState (isNowOpen);
}

void AT::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    if (! isNowSelected)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    controller->getSelector().selectAddress (address.get());
}

//==============================================================================
juce::var AT::getDragSourceDescription()
{
    // JUCE starts no drag for a void var or an empty string, so this row stays put in touch mode,
    // and also when its address is gone or its kind has no description.
    if (controller->isMouseTouchEnabled())
        return {};

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* a = address.get();
    return a != nullptr ? dragDescriptionFor (a->getAddressType()) : juce::String();
}

int AT::acceptedSubAddressKind() const
{
    auto* a = address.get();
    return a != nullptr ? subAddressKindFor (a->getAddressType()) : 0;
}

bool AT::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    if (controller->isMouseTouchEnabled() || details.sourceComponent.get() == row.get())
        return false;

    const juce::ScopedLock modelLock (controller->getModelLock());
    const int accepted = acceptedSubAddressKind();

    // An OSC-root item accepts the OSC kind, so only "OSC_AT" passes here; a MIDI item accepts
    // kind 0 and refuses every drag.
    if (accepted == 0 || details.description.toString() != dragDescriptionFor (accepted))
        return false;

    // The drop moves every selected row, not only the one under the mouse.
    return allDraggedRowsFit (details, [accepted] (int kind) { return kind == accepted; });
}

void AT::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* target = address.get();
        const int accepted = acceptedSubAddressKind();

        // The hover test ran under an earlier hold of the lock, so target and kinds are tested
        // anew. Passing also proves that each row is an ATBase with an address, which the
        // unchecked casts below rely on.
        if (target == nullptr || ! allRowsFit (items, [accepted] (int kind) { return kind == accepted; }))
            return;

        // Nothing goes below itself.
        for (auto* item : items)
            if (isSameOrAbove (dynamic_cast<ATBase*> (item)->getAddress(), target))
                return;

        // One index per row, worked out before the first move, because a move can shift the
        // positions that later rows would be reckoned from.
        const auto indices = DropPlacement::indicesFor (*this, items, insertIndex);

        SceneTreeEdits::asOneStep (*controller, [&] (CommandManager& commands)
        {
            for (int i = 0; i < items.size(); ++i)
                commands.perform (std::make_unique<MoveComponent<Address, Address>> (controller,
                                                                                     dynamic_cast<ATBase*> (items[i])->getAddress(),
                                                                                     target, indices[i]));
        });
    }

    // Outside the inner block, so the model lock taken there has been released.
    treeHasChanged();
}

//==============================================================================
bool AT::canPaste()
{
    const auto clipboard = SceneTreeEdits::liveClipboard (*controller);
    const juce::ScopedLock modelLock (controller->getModelLock());
    const int accepted = acceptedSubAddressKind();

    for (auto* entry : clipboard)
    {
        auto* entryAddress = dynamic_cast<Address*> (entry);

        // One unfit entry refuses the whole paste, whether it is no address, has another kind or
        // meets an item that takes nothing.
        if (entryAddress == nullptr || accepted == 0 || entryAddress->getAddressType() != accepted)
            return false;
    }

    return true;
}

void AT::paste()
{
    if (! canPaste())
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* target = address.get();

    // An entry that is the target or stands above it would land below itself. It alone is passed
    // over, whereas a drop with such a row is refused as a whole.
    if (target != nullptr)
        pasteUnder (target, [target] (Address* entry) { return isSameOrAbove (entry, target); });
}

void AT::duplicate()
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* a = address.get();
        auto copy = a != nullptr ? controller->getFactory()->duplicateAddress (*a) : nullptr;

        // The copy is made before the step begins, so a failed copy leaves no step and no tree
        // change behind.
        if (copy == nullptr)
            return;

        SceneTreeEdits::asOneStep (*controller, [&] (CommandManager& commands)
        {
            // release gives the copy up to the command. For a top-level address the parent passed
            // here is null.
            commands.perform (std::make_unique<DuplicateComponent<Address, Comp::Component>> (controller, copy.release(),
                                                                                              parentAddressOf (a), -1));
        });
    }

    treeHasChanged();
}

void AT::deleteSelectionSet()
{
    SceneTreeEdits::deleteSelectionSet<Address, DeleteAddress> (*controller, [] (Selector& s) { s.selectAddress (nullptr); });
}
