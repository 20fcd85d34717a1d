#pragma once

#include "TypeTag.h"
#include "../Patterns/Composite/Composite.h"
#include "../Patterns/LockedListenerList.h"

#include <atomic>

class Address;
class AddressInstance;
class Node;

/** One argument signature of a namespace node: an ordered list of type tags whose type
    characters form the type string that incoming messages are matched against.

    The type string and its hash are cached. Any thread may ask for them: a change of a
    tag bumps a generation counter (on the writing thread, without a lock), and a reader
    rebuilds outside every lock and publishes the result under the cache lock only when
    no change happened meanwhile, so a rebuild never hides a newer change. */
class TypeTagString : public Comp::Composite,
                      public Comp::Component::Listener,
                      public TypeTag::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void typeTagAdded (TypeTag*) {}
        virtual void typeTagWillBeRemoved (TypeTagString*, const juce::String& /*tagId*/, int /*index*/) {}
        virtual void typeTagRemoved (TypeTagString*, const juce::String& /*tagId*/, int /*formerIndex*/) {}
        virtual void typeTagMoved (TypeTag*, int /*newIndex*/, int /*oldIndex*/) {}
        virtual void typeTagStringChanged() {}
        virtual void typeTagTypeChanged (TypeTag*) {}
    };

    TypeTagString (const juce::String& name, Controller* controller, bool createCollection);
    TypeTagString (const TypeTagString& other);
    ~TypeTagString() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    /** Appends (index -1) or inserts at the index. */
    void addTypeTag (TypeTag* tag, int index = -1);
    /** Returns the tag's former index. */
    int removeTypeTag (TypeTag* tag, bool deleteIt);
    void moveTypeTag (TypeTag* tag, int newIndex);

    int getNumTypeTags() const;
    TypeTag* getTypeTag (int index) const;
    int indexOfTypeTag (const TypeTag* tag) const;

    /** The concatenated type characters of the tags, rebuilt when a tag changed. */
    juce::String getTypeString() const;
    /** The 64-bit string hash of getTypeString(). */
    juce::int64 getTypeStringHash() const;
    bool isTypeStringDirty() const;
    /** Rebuilds the type string on the next request: for tags that were put into the
        list directly (the project reader does). */
    void refreshTypeString() noexcept { markDirty(); }

    /** One new Value per tag, holding a copy of the tag's Default. */
    juce::OwnedArray<juce::Value> createDefaultValues() const;

    using Comp::Component::addListener;
    using Comp::Component::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** The listening address instance of the address, node and direction, if any: the
        instances that use a string listen to it, so this asks only them. The instance
        must stand in its address's instance list. */
    AddressInstance* findListeningInstance (const Address* address, const Node* node, int direction);
    /** How many listen to the string (its instances among them). */
    int getNumStringListeners();

    void listenToTypeTag (TypeTag* tag);
    void stopListeningToTypeTag (TypeTag* tag);

    bool affectsAddressLookup() const override { return true; }
    /** Back in the model: its tags, marked with it when it was taken out, come back too. */
    void unmarkDeleted() override;

    void valueChanged (juce::Value& value) override;
    void willBeDeleted (Comp::Component* component) override;

private:
    struct Cache
    {
        juce::String typeString;
        juce::int64 hash = 0;
    };

    Comp::Component* getTagList() const { return getChild (0); }
    void markDirty() noexcept;
    Cache currentCache() const;
    void callListeners (const std::function<void (Listener&)>& callback);

    mutable juce::SpinLock cacheLock; // held only to copy the cache in or out
    mutable Cache cache;
    mutable juce::uint64 builtGeneration = 0;
    std::atomic<juce::uint64> generation { 1 };

    LockedListenerList<Listener> stringListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TypeTagString)
    TypeTagString& operator= (const TypeTagString&) = delete;
};
