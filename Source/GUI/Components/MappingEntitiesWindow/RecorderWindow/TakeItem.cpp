/*
 * Shows one take as a tree item that makes its row component on demand and passes its selection on
 * to the Selector. The constructor registers as a listener of the take, and either willBeDeleted()
 * or the destructor unregisters, whichever comes first. The take's name and both ends of the
 * registration are handled under the model lock.
 */
#include "TakeItem.h"
#include "TakeItemComponent.h"

#include "Program/Controller.h"
#include "Program/Selector.h"
#include "Program/Threading/ThreadChecks.h"

TakeItem::TakeItem (Controller* c, RecorderTake* t)
    : PickBase (c), take (t)
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (t != nullptr)
        t->addListener (this);
}

TakeItem::~TakeItem()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* t = take.get())
        t->removeListener (this);
}

juce::String TakeItem::getUniqueName() const
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* t = take.get();
    return t != nullptr ? t->getName() : juce::String ("Take");
}

std::unique_ptr<juce::Component> TakeItem::createItemComponent()
{
    auto component = std::make_unique<TakeItemComponent> (this, take.get(), controller);
    row = component.get();
    return component;
}

TakeItemComponent* TakeItem::getRow() const
{
    return dynamic_cast<TakeItemComponent*> (row.get());
}

void TakeItem::itemSelectionChanged (bool isNowSelected)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! isNowSelected)
        return;

    RecorderTake* selected = nullptr;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        selected = take.get();
    }

    if (selected != nullptr)
        controller->getSelector().selectRecorderTake (selected);
}

void TakeItem::willBeDeleted (Comp::Component* component)
{
    // Clearing the reference makes the destructor skip its own removal. From then on the name
    // falls back to "Take" and selecting the item does nothing.
    if (component == take.get())
    {
        take->removeListener (this);
        take = nullptr;
    }
}
