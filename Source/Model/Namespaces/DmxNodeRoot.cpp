/*
 * Gives the root of a DMX namespace a name Value of its own, which it listens to from construction
 * until destruction.
 */
#include "DmxNodeRoot.h"
#include "../../Patterns/ValueListeners.h"

DmxNodeRoot::DmxNodeRoot (const juce::String& name, int direction, Controller* c, bool createChildren)
    : juce::Value::Listener(),
      Node (name, continuous, direction, c, createChildren),
      nameValue (ScopedLockingValueSource::makeValue (juce::String()))
{
    masterReference.getSharedPointer (this);
    ValueListeners::attach (nameValue, this);
}

// The name is copied by value into a new source, so renaming the copy leaves the original alone.
// The built-in mark is not copied and falls back to its default, false.
DmxNodeRoot::DmxNodeRoot (const DmxNodeRoot& other)
    : juce::Value::Listener(),
      Node (other),
      nameValue (ScopedLockingValueSource::makeValue (other.nameValue.getValue()))
{
    masterReference.getSharedPointer (this);
    ValueListeners::attach (nameValue, this);
}

// Listeners hear of the deletion while the object is still whole.
DmxNodeRoot::~DmxNodeRoot()
{
    notifyWillBeDeleted();
    masterReference.clear();
    // Must happen in the destructor body, while both the Value and the listener still exist.
    ValueListeners::detach (nameValue, this);
}

juce::XmlElement* DmxNodeRoot::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* DmxNodeRoot::clone() const              { return new DmxNodeRoot (*this); }

void DmxNodeRoot::renameUnique (const juce::String& name)
{
    nameValue.setValue (name);
}
