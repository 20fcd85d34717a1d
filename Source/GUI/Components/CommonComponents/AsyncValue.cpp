#include "AsyncValue.h"

#include "GUI/Binding/RowEdit.h"
#include "Patterns/ScopedLockingValueSource.h"
#include "Patterns/ValueListeners.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    /** A widget's text is the same value when it reads as the other's text; var equality
        would take any non-numeric text for a number 0. */
    bool sameValue (const juce::var& written, const juce::var& other)
    {
        if (written.isString() || other.isString())
            return written.toString() == other.toString();

        return written == other;
    }
}

AsyncValue::AsyncValue (Controller* c, Comp::Component* ownerComponent, juce::Value* modelValue)
    : controller (c),
      owner (ownerComponent),
      mirror (ScopedLockingValueSource::makeValue()),
      modelChanged (*c, [this] { followModel(); })
{
    jassert (ownerComponent != nullptr && modelValue != nullptr);

    if (modelValue != nullptr)
        source.referTo (*modelValue);   // no listeners yet: nothing to race

    if (ownerComponent != nullptr)
        ownerComponent->addListener (this);

    // Listening first: a write between the copy and the listening still hops.
    ValueListeners::attach (source, this);
    mirror = source.getValue();
    shown = mirror.getValue();
    ValueListeners::attach (mirror, this);
}

AsyncValue::~AsyncValue()
{
    stopReceiving();
    modelChanged.cancel();

    {
        // Owners are deleted under the model lock: the owner cannot go while it is read.
        const juce::ScopedLock modelLock (controller->getModelLock());
        stopFollowing();
    }

    ValueListeners::detach (mirror, this);
}

void AsyncValue::stopFollowing()
{
    if (! following.exchange (false))
        return;

    ValueListeners::detach (source, this);

    if (auto* o = owner.get())
        o->removeListener (this);
}

//==============================================================================
void AsyncValue::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (mirror))
    {
        if (! writingMirror)
            mirrorWritten();

        return;
    }

    if (value.refersToSameSourceAs (source))
    {
        controller->markDocumentChanged();
        modelChanged.set();
    }
}

void AsyncValue::mirrorWritten()
{
    QEL_ASSERT_MESSAGE_THREAD();
    controller->markDocumentChanged();
    const auto newValue = mirror.getValue();

    // A widget that takes the mirror's value writes it back in its own form (a label as
    // text): that is no edit, even when the model has moved on meanwhile.
    if (sameValue (newValue, shown))
        return;

    shown = newValue;

    if (sameValue (newValue, source.getValue()))
        return;

    // Under the model lock the owner cannot go between the check and the edit.
    RowEdit::perform (*controller, source, newValue, [this] { return following.load(); });
}

void AsyncValue::followModel()
{
    if (following)
        setValue (source.getValue(), true);
}

void AsyncValue::setValue (const juce::var& newValue, bool notify)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (mirror.getValue() == newValue)
        return;

    shown = newValue;
    writingMirror = true;
    mirror.setValue (newValue);
    writingMirror = false;

    if (! notify)
        return;

    const juce::ScopedLock sl (listenerLock);
    listeners.call ([this] (Listener& l) { l.asyncValueChanged (this, mirror.getValue()); });
}

void AsyncValue::receiveChange (juce::var& value, int)
{
    setValue (value, true);
}

void AsyncValue::willBeDeleted (Comp::Component*)
{
    stopFollowing();
}

//==============================================================================
void AsyncValue::addListener (Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.add (listener);
}

void AsyncValue::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.remove (listener);
}
