/*
 * Ties an argument row to its tuple, which hosts the row's view state and may go before the row
 * does. The row listens to the tuple from construction until the tuple's deletion or its own,
 * whichever is first; a single flag marks that end, and from then on getTuple answers null.
 */
#include "ExpAITreeViewTT.h"
#include "ExpAITreeViewTTItemComponent.h"

#include "Model/MappingEntities/ExpanderME.h"
#include "Program/Controller.h"

ExpAITreeViewTT::ExpAITreeViewTT (ExpanderME* e, ExpanderTypaTagTuple* t, AddressInstance* ai, TypeTagInstance* tti,
                                  Controller* c, GuiFactory* f, int n, int o)
    : AITreeViewTT (e, tti, c, f, n, o), expander (e), tuple (t), instance (ai)
{
    const juce::ScopedLock modelLock (getModelLock());

    // Without a tuple the flag is set at once, so there is never a listener to remove.
    if (t != nullptr)
        static_cast<Comp::Component*> (t)->addListener (static_cast<Comp::Component::Listener*> (this));
    else
        tupleLetGo = true;

    // Built here because the key needs the tuple, which the base constructor doesn't have.
    updateVCOKey();
}

ExpAITreeViewTT::~ExpAITreeViewTT()
{
    const juce::ScopedLock modelLock (getModelLock());
    stopListeningToTuple();
}

void ExpAITreeViewTT::stopListeningToTuple()
{
    // The exchange lets only the first caller remove the listener, so the deletion notice and the
    // destructor can both come here.
    if (tupleLetGo.exchange (true))
        return;

    if (auto* t = tuple.get())
        static_cast<Comp::Component*> (t)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

ExpanderTypaTagTuple* ExpAITreeViewTT::getTuple() const
{
    return tupleLetGo ? nullptr : tuple.get();
}

ExpanderME* ExpAITreeViewTT::getExpander() const
{
    return getOwner() != nullptr ? expander.get() : nullptr;
}

AddressInstance* ExpAITreeViewTT::getInstance() const
{
    return instance.get();
}

juce::String ExpAITreeViewTT::makeKey (const juce::String& tupleId, const juce::String& argumentId)
{
    // For example "Tuple_3" and "Arg_1" give "Tuple3Arg_1": only the tuple's part loses its
    // underscores.
    return tupleId.removeCharacters ("_") + argumentId;
}

Comp::Component* ExpAITreeViewTT::getVCOHost() const
{
    return getTuple();
}

void ExpAITreeViewTT::updateVCOKey()
{
    const juce::ScopedLock modelLock (getModelLock());
    auto* t = getTuple();
    auto* tti = getTypeTagInstance();
    vcoKey = makeKey (t != nullptr ? t->getName() : juce::String(), tti != nullptr ? tti->getName() : juce::String());
}

Comp::Component* ExpAITreeViewTT::getSelectionComponent()
{
    return getInstance();
}

std::unique_ptr<juce::Component> ExpAITreeViewTT::createItemComponent()
{
    const juce::ScopedLock modelLock (getModelLock());

    if (getTypeTagInstance() == nullptr)
        return nullptr;

    auto made = std::make_unique<ExpAITreeViewTTItemComponent> (*this);
    row = made.get();
    return made;
}

void ExpAITreeViewTT::willBeDeleted (Comp::Component* component)
{
    // The tuple's notice is handled here and ends here; one about another component goes to the
    // base. The flag makes getTuple null at once, even while the weak reference still answers.
    if (component == static_cast<Comp::Component*> (tuple.get()))
    {
        stopListeningToTuple();
        return;
    }

    AITreeViewTT::willBeDeleted (component);
}
