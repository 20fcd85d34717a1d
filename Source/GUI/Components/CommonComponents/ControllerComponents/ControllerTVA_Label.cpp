/*
 * Runs one row of the label tree: its thickness comes from the address's strip state, its openness
 * and selection state from a view state filed with the address, and its clicks become address
 * selections. The constructor attaches the strip state, and the root calls attachVCO before it
 * adds the row. Later changes come in through the strip state's callbacks, where a new height
 * resizes the row and a visibility change goes on to the controller's observers.
 */
#include "ControllerTVA_Label.h"
#include "ControllerTVA_LabelItemComponent.h"

#include "GUI/CellSize.h"
#include "Model/Address.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

ControllerTVA_Label::ControllerTVA_Label (ControllerME* shown, Address* a, Controller* c, GuiFactory* factory,
                                          int rowStyle)
    : ControllerTVAddressItem (shown, a, c, rowStyle), guiFactory (factory)
{
    const int cell = cellSizeOf (c);
    itemWidth = cell;
    // Stands only until attachStripState takes over the strip state's height; it stays when the
    // address or the controller is null.
    itemHeight = 2 * cell;
    attachStripState (0);
    treeHasChanged();
}

void ControllerTVA_Label::attachVCO()
{
    // Leaves the state held so far first, so that a repeated call does not keep the row registered
    // on an old state.
    if (auto* v = vco.get())
        v->removeListener (this);

    if (auto* found = dynamic_cast<EditTreeVCO*> (findVCO()))
    {
        vco = found;
    }
    else
    {
        auto made = std::make_unique<EditTreeVCO> (getVCOKey() + getVCOKeySuffix(), controller);
        // Taken before the move below, which leaves made empty.
        vco = made.get();
        const juce::ScopedLock modelLock (controller->getModelLock());
        registerVCO (std::move (made));
    }

    if (auto* v = vco.get())
        v->addListener (this);
}

//==============================================================================
void ControllerTVA_Label::itemClicked (const juce::MouseEvent& e)
{
    auto& selector = controller->getSelector();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* a = address.get();

        // Tested before selectAddress below, which could itself make the address the last selected
        // one.
        if (a != nullptr && selector.getLastSelected() == static_cast<Selectable*> (a))
            a->echoInstances();

        if (a != nullptr && isSelected())
            selector.selectAddress (a);
    }

    EditTreeBase::itemClicked (e);
}

void ControllerTVA_Label::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    if (auto* shown = controllerME.get(); isNowSelected && shown != nullptr)
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        shown->setSelectedAddress (address.get());
    }
}

std::unique_ptr<juce::Component> ControllerTVA_Label::createItemComponent()
{
    return std::make_unique<ControllerTVA_LabelItemComponent> (controller, guiFactory, getUniqueName(), getOrientation(),
                                                               this, address.get());
}

void ControllerTVA_Label::heightChanged (CTVA_VCO& changed)
{
    itemHeight = changed.getHeight();
    treeHasChanged();
}

void ControllerTVA_Label::visibilityChanged (CTVA_VCO&)
{
    // The controller window rebuilds its strips on this.
    if (auto* shown = controllerME.get())
        shown->sendViewStateChanged (address.get());
}
