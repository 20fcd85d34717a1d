/*
 * Ties a row to one state through a weak reference: it listens to the state, and a change sets a
 * flag whose callback is refresh(). That reads the name and the selection under the model lock,
 * then updates the view state. The destructor undoes both links.
 */
#include "PresetTVItemComponent.h"
#include "PresetTVItem.h"

#include "Model/Presets/PresetBase.h"
#include "Program/Threading/ThreadChecks.h"

PresetTVItemComponent::PresetTVItemComponent (Controller* c, const juce::String& key, PresetBase* p,
                                              EditTreeBase* treeItem)
    : PresetTVItemBaseComponent (c, key, treeItem),
      preset (p),
      changed (*c, [this] { refresh(); })
{
    {
        const juce::ScopedLock modelLock (c->getModelLock());

        if (p != nullptr)
            p->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    attachVCO();
    refresh();
}

PresetTVItemComponent::~PresetTVItemComponent()
{
    // The flag's callback captures this row, so it is cancelled before the row goes.
    changed.cancel();
    stopFollowingModel ([this]
    {
        if (auto* p = preset.get())
            p->removeListener (static_cast<Comp::Component::Listener*> (this));
    });
}

Comp::Component* PresetTVItemComponent::getSelectionComponent()
{
    return preset.get();
}

Comp::Component* PresetTVItemComponent::getVCOHost() const
{
    return preset.get();
}

juce::String PresetTVItemComponent::getVCOKeySuffix()
{
    return PresetTVItem::suffix;
}

void PresetTVItemComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Stays false when the state is gone; the label then keeps its last text.
    bool isSelectedPreset = false;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* p = preset.get())
        {
            label.setText (p->getName(), juce::dontSendNotification);
            isSelectedPreset = controller->getSelector().getSelectedPreset() == p;
        }
    }

    // Told after the lock is released, from the answer found under it.
    if (auto* v = vco.get())
        v->setSelected (isSelectedPreset);

    EditTreeBaseComponent::refresh();
}

void PresetTVItemComponent::willBeDeleted (Comp::Component* component)
{
    // Under the model lock, on the deleting thread.
    if (component != nullptr && component == preset.get())
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
}
