/*
 * Ties a tree row to one state through a weak reference, and passes clicks and selection on to the
 * Selector. The row listens for the state's deletion from construction until either of them goes.
 */
#include "PresetTVItem.h"
#include "PresetTVItemComponent.h"

#include "Model/Presets/PresetBase.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

PresetTVItem::PresetTVItem (Controller* c, PresetBase* p)
    : PresetTVItemBase (c), preset (p)
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (p != nullptr)
        p->addListener (static_cast<Comp::Component::Listener*> (this));

    // The key comes before attachVCO, since the view state is kept under it. Taking the lock again
    // inside is fine because JUCE's CriticalSection is re-entrant.
    updateVCOKey();
    attachVCO();
}

PresetTVItem::~PresetTVItem()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* p = preset.get())
        p->removeListener (static_cast<Comp::Component::Listener*> (this));
}

PresetBase* PresetTVItem::getPreset() const
{
    return preset.get();
}

Comp::Component* PresetTVItem::getVCOHost() const
{
    return preset.get();
}

Comp::Component* PresetTVItem::getSelectionComponent()
{
    return preset.get();
}

void PresetTVItem::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // Once the state is gone, the last key is kept.
    if (auto* p = preset.get())
        vcoKey = p->getName();
}

std::unique_ptr<juce::Component> PresetTVItem::createItemComponent()
{
    return std::make_unique<PresetTVItemComponent> (controller, getVCOKey(), preset.get(), this);
}

void PresetTVItem::itemClicked (const juce::MouseEvent& e)
{
    EditTreeBase::itemClicked (e);
    controller->getSelector().selectPreset (preset.get());
}

void PresetTVItem::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    // Deselecting leaves the Selector as it is.
    if (isNowSelected)
        controller->getSelector().selectPreset (preset.get());
}

void PresetTVItem::willBeDeleted (Comp::Component* component)
{
    // Under the model lock, on the deleting thread.
    if (component != nullptr && component == preset.get())
    {
        // Unregisters here because the destructor will find the reference null and skip it.
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
        preset = nullptr;
    }
}
