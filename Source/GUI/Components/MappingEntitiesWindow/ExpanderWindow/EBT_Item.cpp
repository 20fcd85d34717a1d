/*
 * Ties one bucket of a tuple to its row in the tree. The item listens to both model objects until
 * it is destroyed or either of them goes, whichever comes first; from then on getBucket gives
 * null, so no row is made and the view state has no host. A changed tuple reaches the row through
 * tupleHop, which calls refreshArgumentType on the row made last.
 */
#include "EBT_Item.h"
#include "EBT_ItemComponent.h"

#include "Model/MappingEntities/ExpanderBucket.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

EBT_Item::EBT_Item (Controller* c, ExpanderTypaTagTuple* t, ExpanderBucket* b)
    : EBT_Base (c, t),
      bucket (b),
      tupleHop (*c, [this]
                {
                    // The tree may have dropped the row by the time the hop runs; the safe pointer
                    // is null then and the change is passed over.
                    if (auto* r = dynamic_cast<EBT_ItemComponent*> (row.getComponent()))
                        r->refreshArgumentType();
                })
{
    const juce::ScopedLock modelLock (c->getModelLock());

    if (t != nullptr)
    {
        t->addListener (static_cast<ExpanderTypaTagTuple::Listener*> (this));
        static_cast<Comp::Component*> (t)->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    if (b != nullptr)
        static_cast<Comp::Component*> (b)->addListener (static_cast<Comp::Component::Listener*> (this));

    // The key must be made before the state is attached, because the state is kept under it.
    updateVCOKey();
    attachVCO();
}

EBT_Item::~EBT_Item()
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        stopListening();
    }

    // With the listeners removed nothing can set the hop again, and no late call reaches a
    // destroyed item.
    tupleHop.cancel();
}

void EBT_Item::stopListening()
{
    // Both willBeDeleted and the destructor come here; the exchange lets the first do the removal
    // and sends the second back.
    if (letGo.exchange (true))
        return;

    if (auto* t = tuple.get())
    {
        t->removeListener (static_cast<ExpanderTypaTagTuple::Listener*> (this));
        static_cast<Comp::Component*> (t)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }

    if (auto* b = bucket.get())
        static_cast<Comp::Component*> (b)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

ExpanderBucket* EBT_Item::getBucket() const
{
    return letGo ? nullptr : bucket.get();
}

juce::String EBT_Item::makeKey (const juce::String& bucketId, const juce::String& tupleId)
{
    // "B_12" and "T_3" give "B12T_3": only the bucket's part loses its underscores.
    return bucketId.removeCharacters ("_") + tupleId;
}

Comp::Component* EBT_Item::getVCOHost() const
{
    return getBucket();
}

void EBT_Item::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* b = getBucket();
    auto* t = letGo ? nullptr : tuple.get();
    vcoKey = makeKey (b != nullptr ? b->getName() : juce::String(), t != nullptr ? t->getName() : juce::String());
}

void EBT_Item::attachVCO()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    EditTreeBase::attachVCO();
}

void EBT_Item::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    if (! isNowSelected)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    controller->getSelector().selectExpanderBucket (getBucket());
}

std::unique_ptr<juce::Component> EBT_Item::createItemComponent()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* b = getBucket();

    if (b == nullptr)
        return nullptr;

    auto made = std::make_unique<EBT_ItemComponent> (this, getVCOKey(), b, getTuple(), controller);
    row = made.get();
    return made;
}

juce::var EBT_Item::getDragSourceDescription()
{
    return controller->isMouseTouchEnabled() ? juce::var() : juce::var ("EBT_Item");
}

bool EBT_Item::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return details.description == juce::var ("TTT");
}

void EBT_Item::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock; the item stops following both.
    if (component == static_cast<Comp::Component*> (tuple.get())
        || component == static_cast<Comp::Component*> (bucket.get()))
        stopListening();
}

void EBT_Item::tupleChanged (ExpanderTypaTagTuple*)
{
    tupleHop.set();
}
