#pragma once

#include "TypeTag.h"
#include "../Patterns/LockedListenerList.h"
#include "../Operations/ReceiverChangeMessage.h"
#include "../Patterns/Prefetch.h"
#include "../Patterns/ScopedLockingValueSource.h"
#include "../Patterns/HugePageObject.h"

#include <atomic>

/** The live value of one type tag inside one address instance: the value that last came
    with a message (MessageValue), the value set locally (Value) and the value last sent.
    The three are stored in the instance, beside what the road reads with them, behind
    locked sources of their own that every juce::Value of them refers to. Instances
    live on huge pages beside each other (`HugePageObject`). */
class TypeTagInstance : public Comp::Leaf,
                        public ReceiverChangeMessage::Receiver,
                        public Comp::Component::Listener,
                        public HugePageObject
{
public:
    using HugePageObject::operator new;
    using HugePageObject::operator delete;

    enum Source { messageSource = 1, localSource = 2 };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void messageValueChanged (TypeTagInstance*) {}
        virtual void sentValueChanged (TypeTagInstance*) {}
        virtual void valueTriggered (TypeTagInstance*, bool /*trigger*/, juce::uint64 /*timeTag*/, int /*source*/) {}
        virtual void typeTagChanged (TypeTagInstance*) {}
    };

    TypeTagInstance (TypeTag* typeTag, const juce::String& name, Controller* controller);
    /** Without a type tag, for the project reader. */
    TypeTagInstance (const juce::String& name, Controller* controller);
    TypeTagInstance (const TypeTagInstance& other);
    ~TypeTagInstance() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    bool affectsRoutes() const override { return true; }
    /** Back in an address instance: follows its type tag again, whose deletion, now
        undone, had dropped every listener of the tag. */
    void unmarkDeleted() override;

    void setTypeTag (TypeTag* typeTag);
    TypeTag* getTypeTag() const { return typeTag.get(); }
    void listenToTypeTag();
    void stopListeningToTypeTag();

    /** Stores the value and always notifies and triggers once, changed or not. */
    void setMessageValue (const juce::var& value);
    /** Stores the value; a change triggers with the stored Trigger flag, then every call
        triggers with the given flag. */
    void setValue (const juce::var& value, bool trigger);
    void triggerListeners (bool trigger, int source);

    juce::var getMessageValue() const;
    /** The value set locally (getValueObject's), read as getMessageValue reads its own. */
    juce::var getLocalValue() const;
    juce::Value& getMessageValueObject() noexcept { return messageValue; }
    juce::Value& getValueObject() noexcept        { return value; }
    juce::Value& getSentValueObject() noexcept    { return sentValue; }
    void setSentValue (const juce::var& v);

    /** Asks the core for the lines every message reads and writes of this instance. */
    void prefetchRoad() const noexcept { prefetchLines (&road, &road + 1); }

    bool getTrigger() const noexcept  { return road.message.ownersFlag; }
    void setTrigger (bool t) noexcept { road.message.ownersFlag = t; }

    using Comp::Component::addListener;
    using Comp::Component::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void receiveChange (juce::var& value, int code) override;
    void valueChanged (juce::Value& value) override;
    void willBeDeleted (Comp::Component* component) override;

private:
    void attachValues();
    void detachValues();
    void callListeners (const std::function<void (Listener&)>& callback);
    static ScopedLockingValueSource& sourceOf (juce::Value& v) noexcept;
    /** Stores one of the instance's own Values, telling only the other listeners of it;
        true when it changed. */
    bool storeOwnValue (ScopedLockingValueSource::Storage& storage, juce::Value& valueOverIt, const juce::var& newValue);
    bool isUpdatingOnThisThread() const noexcept;

    juce::WeakReference<TypeTag> typeTag;

    /** What every message reads and writes of the instance, from one 64-byte boundary:
        the storage of its message value with its trigger (the storage's owner's flag)
        and its listeners on the first line, the storage of its local and sent values on
        the second. Declared before the Values made over it. */
    struct alignas (64) Road
    {
        ScopedLockingValueSource::Storage message; // its ownersFlag: the trigger
        LockedListenerList<Listener> listeners;
        ScopedLockingValueSource::Storage local, sent;
    };

    static_assert (sizeof (Road) == 128, "the road's values and listeners fill two cache lines");
    Road road;

    juce::Value messageValue, sentValue, value;
    // The instance listens to its message and sent values through Values of its own, so
    // that a listener on the public ones counts as another (storeOwnValue).
    juce::Value messageWatch, sentWatch;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TypeTagInstance)
    TypeTagInstance& operator= (const TypeTagInstance&) = delete;
};
