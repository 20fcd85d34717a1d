/*
 * Ties a tree item's height and value mode to a strip state shared through stripState. The
 * constructor sets a default size of five cells and attaches the state; later height changes
 * arrive in heightChanged(), and detachVCO() ends the listening.
 */
#include "ControllerTVA.h"
#include "ControllerTVAItemComponent.h"

#include "GUI/CellSize.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

ControllerTVA::ControllerTVA (ControllerME* shown, Address* a, Controller* c, int rowStyle)
    : ControllerTVAddressItem (shown, a, c, rowStyle)
{
    const int cell = cellSizeOf (c);
    auto* settings = c->getSettingsModel();
    itemWidth = (settings != nullptr ? settings->getTreeWidth() : 200) + 9 * cell;
    itemHeight = 5 * cell;
    attachStripState (5 * cell);
    cachedHeight = itemHeight;
}

void ControllerTVA::setSelectedValue (int value)
{
    if (auto* held = stripState.get(); held != nullptr && address != nullptr)
        held->setSelectedValue (value);

    ControllerTVItem::setSelectedValue (value);
}

void ControllerTVA::detachVCO()
{
    ControllerTVItem::detachVCO();

    // With the address gone its strip state is gone too, so there is no listener left to remove.
    if (address == nullptr)
        return;

    if (auto* held = stripState.get())
        held->removeListener (this);

    if (auto* v = vco.get())
        v->removeListener (this);
}

std::unique_ptr<juce::Component> ControllerTVA::createItemComponent()
{
    auto row = std::make_unique<ControllerTVAItemComponent> (controller, getUniqueName(), getOrientation(), this,
                                                            address.get(), controllerME.get());
    row->attachVCO();
    return row;
}

void ControllerTVA::heightChanged (CTVA_VCO& changed)
{
    // The tree is laid out again only when the height really differs from the last one taken over.
    if (changed.getHeight() != cachedHeight)
    {
        itemHeight = changed.getHeight();
        treeHasChanged();
    }

    cachedHeight = itemHeight;
}
