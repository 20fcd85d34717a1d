#include "ControllerTVA_Label.h"
#include "ControllerTVA_LabelItemComponent.h"

#include "GUI/CellSize.h"
#include "Model/Address.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

ControllerTVA_Label::ControllerTVA_Label (ControllerME* shown, Address* a, Controller* c, GuiFactory* factory,
                                          int rowStyle)
    : ControllerTVItem (shown, c, rowStyle), guiFactory (factory), address (a)
{
    const int cell = cellSizeOf (c);
    itemWidth = cell;
    itemHeight = 2 * cell;

    {
        const juce::ScopedLock modelLock (c->getModelLock());

        if (a != nullptr)
            static_cast<Comp::Component*> (a)->addListener (static_cast<Comp::Component::Listener*> (this));

        if (shown != nullptr)
            static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));

        listening = true;
    }

    updateVCOKey();
    stripState = findOrMakeStripState (a, shown, c);

    if (auto* state = stripState.get())
    {
        state->addListener (this);
        itemHeight = state->getHeight();
    }

    treeHasChanged();
}

ControllerTVA_Label::~ControllerTVA_Label()
{
    if (auto* state = stripState.get())
        state->removeListener (this);

    const juce::ScopedLock modelLock (controller->getModelLock());
    stopListening();
}

void ControllerTVA_Label::stopListening()
{
    if (! std::exchange (listening, false))
        return;

    if (auto* a = address.get())
        static_cast<Comp::Component*> (a)->removeListener (static_cast<Comp::Component::Listener*> (this));

    if (auto* shown = controllerME.get())
        static_cast<Comp::Component*> (shown)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void ControllerTVA_Label::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock.
    if (component != static_cast<Comp::Component*> (address.get())
        && component != static_cast<Comp::Component*> (controllerME.get()))
        return;

    if (auto* state = stripState.get())
        state->removeListener (this);

    stopListening();
}

Comp::Component* ControllerTVA_Label::getVCOHost() const
{
    return address.get();
}

void ControllerTVA_Label::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* a = address.get())
        vcoKey = a->getName();
}

Comp::Component* ControllerTVA_Label::getSelectionComponent()
{
    return address.get();
}

void ControllerTVA_Label::attachVCO()
{
    if (auto* v = vco.get())
        v->removeListener (this);

    if (auto* found = dynamic_cast<EditTreeVCO*> (findVCO()))
    {
        vco = found;
    }
    else
    {
        auto made = std::make_unique<EditTreeVCO> (getVCOKey() + getVCOKeySuffix(), controller);
        vco = made.get();
        const juce::ScopedLock modelLock (controller->getModelLock());
        registerVCO (std::move (made));
    }

    if (auto* v = vco.get())
        v->addListener (this);
}

void ControllerTVA_Label::detachVCO()
{
    ControllerTVItem::detachVCO();

    if (auto* state = stripState.get())
        state->removeListener (this);

    if (auto* v = vco.get())
        v->removeListener (this);
}

//==============================================================================
void ControllerTVA_Label::itemClicked (const juce::MouseEvent& e)
{
    auto& selector = controller->getSelector();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* a = address.get();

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

juce::var ControllerTVA_Label::getDragSourceDescription()
{
    if (controller->isMouseTouchEnabled())
        return {};

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* a = address.get();
    return a != nullptr ? juce::var (a->getName()) : juce::var();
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
