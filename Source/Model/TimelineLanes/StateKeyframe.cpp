/*
 * Keeps a state keyframe registered as a listener with its preset and its target while it counts
 * as present, and unregistered while it is removed. The setters drop the old registration, store
 * the reference, notify the keyframe's listeners and then register with the new object. Removal
 * and restoration undo and renew both registrations without touching the stored references.
 */
#include "StateKeyframe.h"
#include "../Presets/PresetBase.h"

StateKeyframe::StateKeyframe (const juce::String& name, Controller* c)
    : KeyframeBase (name, c),
      actionOnEnd (ScopedLockingValueSource::makeValue (static_cast<int> (noAction))),
      placeholder (ScopedLockingValueSource::makeValue())
{
    // Creates the shared weak-reference holder now, so that the first WeakReference taken, perhaps
    // on another thread, does not have to create it.
    masterReference.getSharedPointer (this);
}

StateKeyframe::~StateKeyframe()
{
    notifyWillBeDeleted();
    // The stored references are used because the public getters read as none for a removed preset
    // or target, which would leave this listener registered there.
    stopFollowing (getStoredPreset());
    stopFollowing (getStoredTarget());
    masterReference.clear();
}

juce::XmlElement* StateKeyframe::accept (Visitor& visitor) { return visitor.visit (*this); }

void StateKeyframe::follow (Comp::Component* component)
{
    if (component != nullptr)
        component->addListener (static_cast<Comp::Component::Listener*> (this));
}

void StateKeyframe::stopFollowing (Comp::Component* component)
{
    if (component != nullptr)
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void StateKeyframe::setPreset (PresetBase* newPreset)
{
    stopFollowing (getStoredPreset());
    StateHost::setPreset (newPreset);
    callListeners ([] (KeyframeBase::Listener& l) { l.keyframeChanged(); });

    // A removed keyframe only stores the reference; markRestored() registers with it later.
    if (! isRemoved())
        follow (newPreset);
}

void StateKeyframe::setTarget (Comp::Component* newTarget)
{
    stopFollowing (getStoredTarget());
    StateHost::setTarget (newTarget);
    callListeners ([] (KeyframeBase::Listener& l) { l.keyframeChanged(); });

    if (! isRemoved())
        follow (newTarget);
}

void StateKeyframe::setTargetMode (int newScope)
{
    StateHost::setTargetMode (newScope);
    callListeners ([] (KeyframeBase::Listener& l) { l.keyframeChanged(); });
}

void StateKeyframe::markRemoved()
{
    KeyframeBase::markRemoved();
    stopFollowing (getStoredPreset());
    stopFollowing (getStoredTarget());
}

void StateKeyframe::markRestored()
{
    KeyframeBase::markRestored();
    follow (getStoredPreset());
    follow (getStoredTarget());
}

void StateKeyframe::setActionOnEnd (int action) { actionOnEnd.setValue (action); }
int StateKeyframe::getActionOnEnd() const       { return static_cast<int> (actionOnEnd.getValue()); }

juce::Value* StateKeyframe::getValue (int) { return &placeholder; }

void StateKeyframe::willBeDeleted (Comp::Component* component)
{
    if (component != nullptr
        && (component == static_cast<Comp::Component*> (getStoredPreset()) || component == getStoredTarget()))
        stopFollowing (component);
}
