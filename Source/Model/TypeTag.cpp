/*
 * Holds a type tag's six settings as Values and turns their changes into listener callbacks. The
 * setters just write a Value; the change comes back through valueChanged, which refreshes the
 * cached type character if the type changed and then calls the matching listener method.
 */
#include "TypeTag.h"
#include "../Program/Controller.h"
#include "../Patterns/ValueListeners.h"

TypeTag::TypeTag (const juce::var& initialDefault, const juce::String& name, Controller* c)
    : Comp::Leaf (name, c),
      useRanges (ScopedLockingValueSource::makeValue (false)),
      min (ScopedLockingValueSource::makeValue (0.0)),
      max (ScopedLockingValueSource::makeValue (0.0)),
      tag (ScopedLockingValueSource::makeValue()),
      clip (ScopedLockingValueSource::makeValue (false)),
      defaultValue (ScopedLockingValueSource::makeValue (initialDefault))
{
    // Creates the shared pointer behind WeakReference up front. It would otherwise be made when
    // the first WeakReference is taken, a lazy step that is not guarded against several threads.
    masterReference.getSharedPointer (this);
    updateTypeChar();
    attachValues();
}

TypeTag::TypeTag (const juce::String& name, Controller* c)
    : TypeTag (juce::var(), name, c)
{
}

// Copying a juce::Value makes both refer to one source, so each setting gets a new source filled
// with the other tag's current content. Edits to the copy then leave the original alone. The
// listeners in tagListeners are not carried over.
TypeTag::TypeTag (const TypeTag& other)
    : juce::Value::Listener(),
      Comp::Leaf (other),
      useRanges (ScopedLockingValueSource::makeValue (other.useRanges.getValue())),
      min (ScopedLockingValueSource::makeValue (other.min.getValue())),
      max (ScopedLockingValueSource::makeValue (other.max.getValue())),
      tag (ScopedLockingValueSource::makeValue (other.tag.getValue())),
      clip (ScopedLockingValueSource::makeValue (other.clip.getValue())),
      defaultValue (ScopedLockingValueSource::makeValue (other.defaultValue.getValue()))
{
    masterReference.getSharedPointer (this);
    updateTypeChar();
    attachValues();
}

TypeTag::~TypeTag()
{
    // Announced first, while the Values are still attached and weak references to the tag still
    // resolve.
    notifyWillBeDeleted();
    masterReference.clear();
    detachValues();
}

void TypeTag::attachValues()
{
    for (auto* v : { &useRanges, &min, &max, &tag, &clip, &defaultValue })
        ValueListeners::attach (*v, this);
}

void TypeTag::detachValues()
{
    for (auto* v : { &useRanges, &min, &max, &tag, &clip, &defaultValue })
        ValueListeners::detach (*v, this);
}

juce::XmlElement* TypeTag::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* TypeTag::clone() const              { return new TypeTag (*this); }

void TypeTag::addListener (Listener* listener)
{
    tagListeners.add (listener);
}

void TypeTag::removeListener (Listener* listener)
{
    tagListeners.remove (listener);
}

void TypeTag::setType (const juce::String& type)    { tag.setValue (type); }
void TypeTag::setRangeFrom (double value)            { min.setValue (value); }
void TypeTag::setRangeTo (double value)              { max.setValue (value); }
void TypeTag::setUseRanges (bool value)              { useRanges.setValue (value); }
void TypeTag::setClip (bool value)                   { clip.setValue (value); }
void TypeTag::setDefault (const juce::var& value)    { defaultValue.setValue (value); }

bool TypeTag::isRanged() const
{
    if (! static_cast<bool> (useRanges.getValue()))
        return false;

    // The switch alone is not enough: with useRanges on, a tag of type "s" is still not ranged.
    const auto type = getType();
    return type == "i" || type == "f";
}

void TypeTag::updateTypeChar()
{
    const auto type = getType();
    // Type "i" stores 'i', while an empty type or a longer one such as "ff" stores 0.
    typeChar.store (type.length() == 1 ? type[0] : 0, std::memory_order_relaxed);

    // Address instances keep the character for routing.
    if (auto* c = getController())
        c->markRoutesChanged();
}

void TypeTag::valueChanged (juce::Value& value)
{
    Comp::Component::valueChanged (value);

    // Before anyone hears of the change.
    if (value.refersToSameSourceAs (tag))
        updateTypeChar();

    // Chosen by comparing sources, because JUCE may pass a copy of the Value that shares the
    // source but has another address. At most one callback is picked per change.
    void (Listener::*callback) (TypeTag*) = nullptr;

    if      (value.refersToSameSourceAs (useRanges))    callback = &Listener::useRangesChanged;
    else if (value.refersToSameSourceAs (tag))          callback = &Listener::typeChanged;
    else if (value.refersToSameSourceAs (min))          callback = &Listener::rangeFromChanged;
    else if (value.refersToSameSourceAs (defaultValue)) callback = &Listener::defaultChanged;
    else if (value.refersToSameSourceAs (max))          callback = &Listener::rangeToChanged;
    else if (value.refersToSameSourceAs (clip))         callback = &Listener::clipChanged;

    // A Value that is none of the six ends here, after the base class has seen it.
    if (callback == nullptr)
        return;

    tagListeners.call ([this, callback] (Listener& l) { (l.*callback) (this); });
}
