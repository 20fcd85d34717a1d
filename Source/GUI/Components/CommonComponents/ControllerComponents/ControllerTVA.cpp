#include "ControllerTVA.h"
#include "ControllerTVAItemComponent.h"

#include "GUI/CellSize.h"
#include "Model/Address.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

ControllerTVA::ControllerTVA (ControllerME* shown, Address* a, Controller* c, int rowStyle)
    : ControllerTVItem (shown, c, rowStyle), address (a)
{
    const int cell = cellSizeOf (c);
    auto* settings = c->getSettingsModel();
    itemWidth = (settings != nullptr ? settings->getTreeWidth() : 200) + 9 * cell;

    {
        const juce::ScopedLock modelLock (c->getModelLock());

        if (a != nullptr)
            static_cast<Comp::Component*> (a)->addListener (static_cast<Comp::Component::Listener*> (this));

        if (shown != nullptr)
            static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));

        listening = true;
    }

    updateVCOKey();
    const bool existed = hasStripState (a, shown, c);
    stripState = findOrMakeStripState (a, shown, c);

    if (auto* state = stripState.get())
    {
        if (! existed)
            state->setHeight (5 * cell);

        itemHeight = state->getHeight();
        state->addListener (this);
    }

    cachedHeight = itemHeight;
}

ControllerTVA::~ControllerTVA()
{
    if (auto* state = stripState.get())
        state->removeListener (this);

    const juce::ScopedLock modelLock (controller->getModelLock());
    stopListening();
}

void ControllerTVA::stopListening()
{
    if (! std::exchange (listening, false))
        return;

    if (auto* a = address.get())
        static_cast<Comp::Component*> (a)->removeListener (static_cast<Comp::Component::Listener*> (this));

    if (auto* shown = controllerME.get())
        static_cast<Comp::Component*> (shown)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void ControllerTVA::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock; the state goes with the address.
    if (component == static_cast<Comp::Component*> (address.get()))
        if (auto* state = stripState.get())
            state->removeListener (this);

    if (component == static_cast<Comp::Component*> (address.get())
        || component == static_cast<Comp::Component*> (controllerME.get()))
        stopListening();
}

Comp::Component* ControllerTVA::getVCOHost() const
{
    return address.get();
}

void ControllerTVA::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* a = address.get())
        vcoKey = a->getName();
}

Comp::Component* ControllerTVA::getSelectionComponent()
{
    return address.get();
}

void ControllerTVA::setSelectedValue (int value)
{
    if (auto* state = stripState.get(); state != nullptr && address != nullptr)
        state->setSelectedValue (value);

    ControllerTVItem::setSelectedValue (value);
}

void ControllerTVA::detachVCO()
{
    ControllerTVItem::detachVCO();

    if (address == nullptr)
        return;

    if (auto* state = stripState.get())
        state->removeListener (this);

    if (auto* v = vco.get())
        v->removeListener (this);
}

juce::var ControllerTVA::getDragSourceDescription()
{
    if (controller->isMouseTouchEnabled())
        return {};

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* a = address.get();
    return a != nullptr ? juce::var (a->getName()) : juce::var();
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
    if (changed.getHeight() != cachedHeight)
    {
        itemHeight = changed.getHeight();
        treeHasChanged();
    }

    cachedHeight = itemHeight;
}
