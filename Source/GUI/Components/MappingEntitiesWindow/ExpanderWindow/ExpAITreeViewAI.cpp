/*
 * Builds a source row and, on opening, the argument rows below it, and hands the row's tuple to
 * the Selector when it is selected. The tuple isn't stored but looked up from the expander each
 * time, under the model lock, so a change in the model is met at the next use.
 */
#include "ExpAITreeViewAI.h"
#include "ExpAITreeViewAIItemComponent.h"
#include "ExpAITreeViewTT.h"

#include "Model/MappingEntities/ExpanderME.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "ExpanderTreeRows.h"
#include "Program/Threading/ThreadChecks.h"

std::unique_ptr<ExpAITreeViewAI> ExpAITreeViewAI::create (MappingEntity* entity, AddressInstance* instance,
                                                          Controller* c, GuiFactory* f, int o)
{
    QEL_ASSERT_MESSAGE_THREAD();
    std::unique_ptr<ExpAITreeViewAI> item (new ExpAITreeViewAI (entity, instance, c, f, o));
    // Attached after construction, since a virtual call made in a base constructor would not reach
    // this class's overrides.
    item->attachVCO();
    return item;
}

ExpAITreeViewAI::ExpAITreeViewAI (MappingEntity* entity, AddressInstance* instance, Controller* c, GuiFactory* f,
                                  int o)
    : AITreeViewAI (entity, instance, c, f, o),
      expander (dynamic_cast<ExpanderME*> (entity))
{
}

ExpAITreeViewAI::~ExpAITreeViewAI() = default;

ExpanderME* ExpAITreeViewAI::getExpander() const
{
    // The owner is asked first: once the base has let go of it, the expander counts as gone even
    // if the weak reference still answers.
    return getOwner() != nullptr ? expander.get() : nullptr;
}

ExpanderTypaTagTuple* ExpAITreeViewAI::findTuple() const
{
    auto* e = getExpander();
    auto* instance = getInstance();
    return e != nullptr && instance != nullptr ? e->findTupleForAddressInstance (instance) : nullptr;
}

void ExpAITreeViewAI::itemOpennessChanged (bool isNowOpen)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! isNowOpen)
    {
        clearRows (*this);
    }
    else if (getNumSubItems() == 0)
    {
        const juce::ScopedLock modelLock (getModelLock());
        auto* instance = getInstance();

        if (auto* tuple = findTuple())
        {
            for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
            {
                auto* argument = new ExpAITreeViewTT (getExpander(), tuple, instance, instance->getTypeTagInstance (i),
                                                      controller, getFactory(), i, getOrientation());
                // The argument row joins the tree before its view state is attached, and is closed
                // last, whatever that state held.
                addSubItem (argument);
                argument->attachVCO();
                argument->setOpen (false);
            }
        }
    }

    // The component may not exist yet or may be deleted already; the safe pointer is then null and
    // only the item changes.
    if (auto* r = dynamic_cast<ExpAITreeViewAIItemComponent*> (row.getComponent()))
        r->openStateChanged (isNowOpen);
}

void ExpAITreeViewAI::itemSelectionChanged (bool isNowSelected)
{
    AITreeViewAI::itemSelectionChanged (isNowSelected);

    if (! isNowSelected)
        return;

    // Held across lookup and selection so that the tuple can't go in between.
    const juce::ScopedLock modelLock (getModelLock());
    controller->getSelector().selectExpanderTuple (findTuple());
}

std::unique_ptr<juce::Component> ExpAITreeViewAI::createItemComponent()
{
    const juce::ScopedLock modelLock (getModelLock());

    if (getInstance() == nullptr)
        return nullptr;

    auto made = std::make_unique<ExpAITreeViewAIItemComponent> (*this);
    // The caller owns the component; only a safe pointer is kept here.
    row = made.get();
    return made;
}

Comp::Component* ExpAITreeViewAI::getSelectionComponent()
{
    return getInstance();
}
