/*
 * Ties one address instance to its row in the instance tree. The constructor finds the stored row
 * state under the model lock; createItemComponent() then builds the row, whose height comes back
 * through heightChanged() and becomes the item's height. The listening flag gates access to the
 * instance: once it is cleared, getInstance() answers null and later calls end at their null
 * checks. When the instance is deleted, the flag drops at once on the deleting thread, while
 * detaching from the view states is handed to the message thread.
 */
#include "Controller_AI_TV_AI.h"
#include "Controller_AI_TV_AIItemComponent.h"

#include "GUI/ViewHop.h"
#include "Model/Address.h"
#include "Model/AddressInstance.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Operations/TriggerMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "Program/Threading/ThreadChecks.h"

Controller_AI_TV_AI::Controller_AI_TV_AI (AddressInstance* shown, ControllerME* entity, Controller* c, int mode)
    : Controller_AI_TV_Item (c),
      bindingMode (mode),
      instance (shown),
      mappingEntity (entity),
      self (this)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (shown != nullptr)
    {
        // The cast reaches the deletion notices of Comp::Component rather than AddressInstance's
        // own listener list.
        static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));
        listening = true;
    }

    // Has to follow the listening flag: the key is read through getInstance(), which answers null
    // until then, and the state below would be looked up under an empty key.
    updateVCOKey();

    if (shown == nullptr)
        return;

    auto& state = AI_TV_VCO::findOrCreate (*shown, vcoKey, controller);
    viewState = &state;
    state.addListener (this);
    itemHeight = state.getHeight();   // the height the last row asked for
}

Controller_AI_TV_AI::~Controller_AI_TV_AI()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    stopListeningToInstance();

    if (auto* state = viewState.get())
        state->removeListener (this);

    if (auto* v = vco.get())
        v->removeListener (this);
}

AddressInstance* Controller_AI_TV_AI::getInstance() const
{
    // During willBeDeleted() the weak reference still resolves, so the flag is what keeps callers
    // away from an instance that is being torn down.
    return listening ? instance.get() : nullptr;
}

ControllerME* Controller_AI_TV_AI::getControllerME() const
{
    return mappingEntity.get();
}

Comp::Component* Controller_AI_TV_AI::getVCOHost() const
{
    return getInstance();
}

void Controller_AI_TV_AI::stopListeningToInstance()
{
    // Both the destructor and willBeDeleted() come here; the exchange lets only the first of them
    // remove the listener.
    if (! listening.exchange (false))
        return;

    if (auto* shown = instance.get())
        static_cast<Comp::Component*> (shown)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

//==============================================================================
void Controller_AI_TV_AI::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = getInstance();
    auto* a = shown != nullptr ? shown->getAddress() : nullptr;
    vcoKey = a != nullptr ? a->getName() : juce::String();
}

void Controller_AI_TV_AI::attachVCO()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // Without this, a repeated call would leave the item registered with a state it no longer
    // points to.
    if (auto* v = vco.get())
        v->removeListener (this);

    if (auto* found = dynamic_cast<EditTreeVCO*> (findVCO()))
    {
        vco = found;
    }
    else
    {
        // The pointer is taken before the move empties the unique_ptr; from registerVCO() on, this
        // item holds the state only weakly.
        auto created = std::make_unique<EditTreeVCO> (getVCOKey() + getVCOKeySuffix(), controller);
        vco = created.get();
        registerVCO (std::move (created));
    }

    if (auto* v = vco.get())
    {
        v->setWidth (getItemWidth());
        v->addListener (this);
    }
}

void Controller_AI_TV_AI::detachVCO()
{
    // The base lets go of the children and of vco; the row state that carries the height is known
    // only here and is left separately.
    Controller_AI_TV_Item::detachVCO();

    if (auto* state = viewState.get())
        state->removeListener (this);
}

//==============================================================================
std::unique_ptr<juce::Component> Controller_AI_TV_AI::createItemComponent()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = getInstance();

    if (shown == nullptr)
        return nullptr;

    auto row = std::make_unique<Controller_AI_TV_AIItemComponent> (controller, getOrientation(), this, getVCOKey(),
                                                                   shown, bindingMode);
    // The view state comes first, because initialise() already builds and lays out the row, and
    // that writes the row's height into the state this item listens to.
    row->attachVCO();
    row->initialise();
    return row;
}

void Controller_AI_TV_AI::itemClicked (const juce::MouseEvent& e)
{
    {
        // Asked before the click selects it: only a second click on the selection sends.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* shown = getInstance();

        if (shown != nullptr && controller->getSelector().getLastSelected() == static_cast<Selectable*> (shown))
            controller->postMessageAndNotify (new TriggerMessage (shown, 1));
    }

    EditTreeBase::itemClicked (e);
}

juce::var Controller_AI_TV_AI::getDragSourceDescription()
{
    // A void description tells juce::TreeView not to start a drag.
    if (controller->isMouseTouchEnabled())
        return {};

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* shown = getInstance();
    return shown != nullptr ? juce::var (shown->getName()) : juce::var();
}

//==============================================================================
void Controller_AI_TV_AI::heightChanged()
{
    if (auto* state = viewState.get())
        setItemHeight (state->getHeight());
}

void Controller_AI_TV_AI::layoutChanged()
{
    treeHasChanged();
}

void Controller_AI_TV_AI::willBeDeleted (Comp::Component* component)
{
    if (component == nullptr || component != static_cast<Comp::Component*> (instance.get()))
        return;

    // Done before returning, as the instance may be gone by the time the posted part runs. That
    // part captures nothing and works on the item the hop passes in.
    stopListeningToInstance();

    // The view states and the child items belong to the message thread.
    ViewHop::runOrPost (controller, self, [] (EditTreeBase& item)
    {
        const juce::ScopedLock modelLock (item.getController()->getModelLock());
        item.detachVCO();
    });
}
