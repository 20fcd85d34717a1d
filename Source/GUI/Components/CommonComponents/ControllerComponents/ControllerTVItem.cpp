/*
 * Holds what the items of both strip trees share: handing settings down to child items, finding
 * the strip states, and filling or emptying a root. When a root opens, openStrips asks
 * addressesShown for the addresses, which consults each strip state unless everything is to be
 * shown, and turns them into child items. Strip states are owned by the address they are filed on,
 * so they outlast the items that use them.
 */
#include "ControllerTVItem.h"
#include "CTVA_VCO.h"

#include "Model/Address.h"
#include "Program/Controller.h"

namespace
{
    // Address "A1" in controller "C1" gives "A1_C1_C_TV_A", so an address has a separate state in
    // each controller. Both callers hold the model lock while the names are read.
    juce::String stripKey (Address& address, ControllerME& controllerME)
    {
        return address.getName() + "_" + controllerME.getName() + "_C_TV_A";
    }
}

ControllerTVItem::ControllerTVItem (ControllerME* shown, Controller* c, int rowStyle)
    : EditTreeBase (c), controllerME (shown)
{
    setOrientation (rowStyle);
}

void ControllerTVItem::setSelectedValue (int value)
{
    selectedValue = value;

    // Each child passes the value on to its own children in turn, so it reaches the whole subtree.
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<ControllerTVItem*> (getSubItem (i)))
            child->setSelectedValue (value);
}

void ControllerTVItem::setItemWidth (int width)
{
    EditTreeBase::setItemWidth (width);

    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<EditTreeBase*> (getSubItem (i)))
            child->setItemWidth (width);
}

// Only the children are detached; the item's own view state is left as it is.
void ControllerTVItem::detachVCO()
{
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<VCOUser*> (getSubItem (i)))
            child->detachVCO();
}

CTVA_VCO* ControllerTVItem::findOrMakeStripState (Address* address, ControllerME* shown, Controller* c)
{
    if (address == nullptr || shown == nullptr || c == nullptr)
        return nullptr;

    const juce::ScopedLock modelLock (c->getModelLock());
    const auto key = stripKey (*address, *shown);

    if (auto* found = dynamic_cast<CTVA_VCO*> (address->getVCO (key)))
        return found;

    auto made = std::make_unique<CTVA_VCO> (key, c);
    // Kept for the return value, as made is empty once the address has taken the state over.
    auto* state = made.get();
    address->setVCO (key, std::move (made));
    return state;
}

bool ControllerTVItem::hasStripState (Address* address, ControllerME* shown, Controller* c)
{
    if (address == nullptr || shown == nullptr || c == nullptr)
        return false;

    const juce::ScopedLock modelLock (c->getModelLock());
    return dynamic_cast<CTVA_VCO*> (address->getVCO (stripKey (*address, *shown))) != nullptr;
}

juce::Array<Address*> ControllerTVItem::addressesShown() const
{
    juce::Array<Address*> shown;
    auto* entity = controllerME.get();

    if (entity == nullptr)
        return shown;

    // findOrMakeStripState takes this lock again in the loop below, which works because a
    // juce::CriticalSection may be re-entered by the thread holding it.
    const juce::ScopedLock modelLock (controller->getModelLock());
    const bool showAll = static_cast<bool> (entity->getShowAllValue().getValue());

    for (int i = 0; i < entity->getNumAddresses(); ++i)
    {
        auto* address = entity->getAddress (i);

        if (address == nullptr)
            continue;

        // Tested first, so no strip states are made just to show everything.
        if (showAll)
            shown.add (address);
        else if (auto* state = findOrMakeStripState (address, entity, controller); state != nullptr && state->isVisible())
            shown.add (address);
    }

    return shown;
}

void ControllerTVItem::openStrips (bool isNowOpen, const std::function<EditTreeBase* (Address*)>& makeStrip)
{
    if (! isNowOpen)
    {
        if (getNumSubItems() == 0)
            return;

        clearSubItems();

        if (getOwnerView() != nullptr)
            treeHasChanged();

        return;
    }

    // A root that already has strips keeps them. To pick up a changed list it has to be closed and
    // opened again.
    if (getNumSubItems() > 0)
        return;

    for (auto* address : addressesShown())
    {
        // Asked again for each address, so that a root closed in the meantime gets no further
        // strips.
        if (! isOpen())
            break;

        auto* strip = makeStrip (address);
        // The view state is attached before the strip joins the tree. The tree takes ownership in
        // addSubItem, and only then is the strip opened.
        strip->attachVCO();
        addSubItem (strip);
        strip->setOpen (true);
    }
}

bool ControllerTVItem::isOwnTreeDrag (const juce::DragAndDropTarget::SourceDetails& details) const
{
    if (controller->isMouseTouchEnabled())
        return false;

    auto* tree = getOwnerView();
    return tree != nullptr && details.sourceComponent.get() == tree;
}
