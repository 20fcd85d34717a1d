/*
 * Keeps three values for one type tag, the last one received, the local one and the last one sent,
 * and tells listeners when they change. The setters write into the road storage, while writes made
 * through the public Value objects come back through valueChanged; both ways end at the same
 * listener calls. A thread-local marker tells the two apart, so that a received or sent value
 * stored by its setter is not announced twice. The tag is followed through a weak reference: its
 * changes are passed on as typeTagChanged, and its deletion can push a DeleteTypeTagInstance
 * command for the instance.
 */
#include "TypeTagInstance.h"
#include "../Operations/Commands/CommandManager.h"
#include "../Patterns/Composite/Composite.h"
#include "../Operations/Commands/DeleteTypeTagInstance.h"
#include "../Patterns/ScopedLockingValueSource.h"
#include "../Patterns/ValueListeners.h"
#include "../Program/Controller.h"

namespace
{
    /** The instance whose setMessageValue is storing its value on this thread: its own
        change notification is then already accounted for. Per thread, because several
        threads may set values of the same instance at once. */
    thread_local const TypeTagInstance* instanceBeingUpdated = nullptr;
}

// The tag's default is copied once into the local value. A later change of the default does not
// reach it, since listenToTypeTag does not follow that Value. Without a tag the local value starts
// at 0.0.
TypeTagInstance::TypeTagInstance (TypeTag* t, const juce::String& name, Controller* c)
    : Comp::Leaf (name, c),
      typeTag (t),
      messageValue (ScopedLockingValueSource::makeValue (road.message, 0.0)),
      sentValue (ScopedLockingValueSource::makeValue (road.sent, 0.0)),
      value (ScopedLockingValueSource::makeValue (road.local, t != nullptr ? t->getDefaultValue().getValue() : juce::var (0.0)))
{
    // JUCE makes this shared pointer on first use, without a lock. Making it here means that weak
    // references taken later, on whatever thread, find it already there.
    masterReference.getSharedPointer (this);
    attachValues();
    listenToTypeTag();
}

TypeTagInstance::TypeTagInstance (const juce::String& name, Controller* c)
    : Comp::Leaf (name, c),
      messageValue (ScopedLockingValueSource::makeValue (road.message, 0.0)),
      sentValue (ScopedLockingValueSource::makeValue (road.sent, 0.0)),
      value (ScopedLockingValueSource::makeValue (road.local, 0.0))
{
    masterReference.getSharedPointer (this);
    attachValues();
}

// The copy takes the three current contents into storage of its own, so writing to one instance
// leaves the other alone. The listeners of the original are not carried over.
TypeTagInstance::TypeTagInstance (const TypeTagInstance& other)
    : juce::Value::Listener(),
      Comp::Leaf (other),
      ReceiverChangeMessage::Receiver(),
      Comp::Component::Listener(),
      typeTag (other.typeTag),
      messageValue (ScopedLockingValueSource::makeValue (road.message, other.messageValue.getValue())),
      sentValue (ScopedLockingValueSource::makeValue (road.sent, other.sentValue.getValue())),
      value (ScopedLockingValueSource::makeValue (road.local, other.value.getValue()))
{
    // The flag lives in the road storage, which the copy builds afresh, so it has to be carried
    // over by hand.
    setTrigger (other.getTrigger());
    masterReference.getSharedPointer (this);
    attachValues();
    listenToTypeTag();
}

TypeTagInstance::~TypeTagInstance()
{
    // Incoming changes stop first, then listeners are told while the weak references and the link
    // to the tag still work. The sources are released last because they stand over road, which
    // goes away with the object.
    stopReceiving();
    notifyWillBeDeleted();
    stopListeningToTypeTag();
    masterReference.clear();
    detachValues();

    // Values of them held elsewhere keep their last value.
    for (auto* v : { &messageValue, &value, &sentValue })
        sourceOf (*v).release();
}

void TypeTagInstance::attachValues()
{
    messageWatch.referTo (messageValue); // no listeners yet: nothing to race
    sentWatch.referTo (sentValue);

    // The local value is watched directly, unlike the other two: setValue relies on the ordinary
    // notification arriving in valueChanged.
    for (auto* v : { &messageWatch, &sentWatch, &value })
        ValueListeners::attach (*v, this);
}

void TypeTagInstance::detachValues()
{
    for (auto* v : { &messageWatch, &sentWatch, &value })
        ValueListeners::detach (*v, this);
}

juce::XmlElement* TypeTagInstance::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* TypeTagInstance::clone() const              { return new TypeTagInstance (*this); }

void TypeTagInstance::unmarkDeleted()
{
    Comp::Leaf::unmarkDeleted();
    listenToTypeTag();
}

//==============================================================================
void TypeTagInstance::setTypeTag (TypeTag* t)
{
    // Has to run before the assignment, since it finds the tag to leave through typeTag.
    stopListeningToTypeTag();
    typeTag = t;
    listenToTypeTag();

    if (auto* c = getController())
        c->markRoutesChanged();
}

void TypeTagInstance::listenToTypeTag()
{
    if (auto* t = typeTag.get())
    {
        t->addListener (static_cast<Comp::Component::Listener*> (this));

        // These four must match the list in stopListeningToTypeTag and the test in valueChanged. A
        // Value added in one place only would stay attached or go unnoticed.
        for (auto* v : { &t->getTypeValue(), &t->getRangeFromValue(), &t->getRangeToValue(), &t->getUseRangesValue() })
            ValueListeners::attach (*v, this);
    }
}

void TypeTagInstance::stopListeningToTypeTag()
{
    if (auto* t = typeTag.get())
    {
        t->removeListener (static_cast<Comp::Component::Listener*> (this));

        for (auto* v : { &t->getTypeValue(), &t->getRangeFromValue(), &t->getRangeToValue(), &t->getUseRangesValue() })
            ValueListeners::detach (*v, this);
    }
}

//==============================================================================
juce::var TypeTagInstance::getMessageValue() const { return road.message.read(); }
juce::var TypeTagInstance::getLocalValue() const   { return road.local.read(); }

bool TypeTagInstance::isUpdatingOnThisThread() const noexcept
{
    return instanceBeingUpdated == this;
}

ScopedLockingValueSource& TypeTagInstance::sourceOf (juce::Value& v) noexcept
{
    // The instance makes its Values over locked sources and never lets them refer
    // elsewhere.
    return static_cast<ScopedLockingValueSource&> (v.getValueSource());
}

bool TypeTagInstance::storeOwnValue (ScopedLockingValueSource::Storage& storage, juce::Value& valueOverIt,
                                     const juce::var& newValue)
{
    // Its own change notification is accounted for here (its watch is the one listening
    // Value it owns); other listeners are told.
    const auto* previous = instanceBeingUpdated;
    instanceBeingUpdated = this;
    const bool changed = ScopedLockingValueSource::storeTellingOthers (storage, valueOverIt, newValue, 1);
    // The earlier marker comes back because stores can nest on one thread: A stores, a listener
    // told of it stores into B, and A must be marked again once B is done.
    instanceBeingUpdated = previous;
    return changed;
}

void TypeTagInstance::setMessageValue (const juce::var& newValue)
{
    // The result is not used: a message that repeats 0.5 still reaches the listeners and triggers,
    // while setSentValue stays silent on a repeat.
    storeOwnValue (road.message, messageValue, newValue);

    road.listeners.call ([this] (Listener& l) { l.messageValueChanged (this); });
    triggerListeners (getTrigger(), messageSource);
}

void TypeTagInstance::setValue (const juce::var& newValue, bool triggerFlag)
{
    // With 0.2 stored, setting 0.5 gives two triggers, one by way of valueChanged and the one
    // below. Setting 0.2 again gives only the one below.
    value.setValue (newValue);
    triggerListeners (triggerFlag, localSource);
}

void TypeTagInstance::triggerListeners (bool triggerFlag, int source)
{
    road.listeners.call ([&] (Listener& l) { l.valueTriggered (this, triggerFlag, 1, source); });
}

void TypeTagInstance::setSentValue (const juce::var& v)
{
    // Walked directly, not through a std::function: every message sent comes here.
    if (storeOwnValue (road.sent, sentValue, v))
        road.listeners.call ([this] (Listener& l) { l.sentValueChanged (this); });
}

void TypeTagInstance::addListener (Listener* listener)
{
    road.listeners.add (listener);
}

void TypeTagInstance::removeListener (Listener* listener)
{
    road.listeners.remove (listener);
}

void TypeTagInstance::callListeners (const std::function<void (Listener&)>& callback)
{
    road.listeners.call (callback);
}

//==============================================================================
void TypeTagInstance::receiveChange (juce::var& newValue, int code)
{
    // The change goes into the local value, not the message value. Code 0 stores with the trigger
    // flag off, any other code with it on.
    setValue (newValue, code != 0);
}

void TypeTagInstance::valueChanged (juce::Value& changed)
{
    // The instance's own three Values change with every message: they are told first,
    // and none of them is one the component base follows (ID, description, direction).
    if (changed.refersToSameSourceAs (messageValue))
    {
        // setMessageValue calls the listeners itself after the store; going on here would tell
        // them twice about one message.
        if (isUpdatingOnThisThread())
            return;

        // Reached when the change did not come from a setter of this instance on this thread, for
        // instance when someone wrote through getMessageValueObject.
        road.listeners.call ([this] (Listener& l) { l.messageValueChanged (this); });
        triggerListeners (getTrigger(), messageSource);
    }
    else if (changed.refersToSameSourceAs (sentValue))
    {
        if (isUpdatingOnThisThread())
            return;

        callListeners ([this] (Listener& l) { l.sentValueChanged (this); });
    }
    else if (changed.refersToSameSourceAs (value))
    {
        triggerListeners (getTrigger(), localSource);
    }
    else
    {
        Comp::Component::valueChanged (changed);

        if (auto* t = typeTag.get();
            t != nullptr && (changed.refersToSameSourceAs (t->getTypeValue())
                             || changed.refersToSameSourceAs (t->getRangeFromValue())
                             || changed.refersToSameSourceAs (t->getRangeToValue())
                             || changed.refersToSameSourceAs (t->getUseRangesValue())))
        {
            callListeners ([this] (Listener& l) { l.typeTagChanged (this); });
        }
    }
}

void TypeTagInstance::willBeDeleted (Comp::Component* component)
{
    auto* c = getController();

    // A cleared tag reference yields null, so the null test on the component keeps the two from
    // matching by accident.
    if (component == nullptr || component != static_cast<Comp::Component*> (typeTag.get()) || c == nullptr)
        return;

    c->markRoutesChanged(); // the routes hold the tag as a plain pointer

    // While an undo or redo runs, no further command is pushed. The routes are marked before this
    // test because they hold the tag in either case.
    if (c->getCommandManager().isUndoRedoInProgress())
        return;

    // An instance whose address instance is being deleted goes with it.
    auto* list = getParent();
    // The instance stands in a list and the list in its address instance, hence two steps up.
    auto* owner = list != nullptr ? list->getParent() : nullptr;

    if (owner == nullptr || owner->isDeleted())
        return;

    c->getCommandManager().push (std::make_unique<DeleteTypeTagInstance> (c, this));
}
