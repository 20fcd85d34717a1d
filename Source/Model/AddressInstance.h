#pragma once

#include "InstanceRoute.h"
#include "TypeTagInstance.h"
#include "TypeTagString.h"
#include "ModelCodes.h"
#include "../Patterns/Composite/Composite.h"
#include "../Patterns/LockedListenerList.h"
#include "../OSC/OscMessageForwarder.h"
#include "../Program/Controller.h"
#include "../Patterns/ValueMirror.h"
#include "../Patterns/HugePageObject.h"

#include <atomic>
#include <memory>

class Address;
class Evaluator;
class Location;
class Node;

/** One use of an address in one direction: it binds the address, one namespace node and
    one type-tag string of that node, and owns one type-tag instance per type tag.

    Its OSC address (parts, string and hash) is cached. markAddressDirty bumps a
    generation counter; whichever thread asks first (the router or the idle re-check on
    the controller thread, a view on the message thread) rebuilds it outside every lock
    and publishes it under the cache lock unless it was marked dirty again meanwhile.
    Instances live on huge pages beside each other (`HugePageObject`). */
class alignas (64) AddressInstance : public Comp::Composite,
                        public Comp::Component::Listener,
                        public TypeTagString::Listener,
                        public TypeTagInstance::Listener,
                        public HugePageObject
{
public:
    using HugePageObject::operator new;
    using HugePageObject::operator delete;

    enum Direction { destinationSide = 1, sourceSide = 2 };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void instanceValueTriggered (AddressInstance*, TypeTagInstance*, bool /*trigger*/,
                                             juce::uint64 /*timeTag*/, int /*source*/) {}
        virtual void instanceTypeTagChanged (AddressInstance*, TypeTagInstance*) {}
        virtual void instanceContinuityChanged (AddressInstance*, Comp::Component*, int /*continuity*/) {}
        virtual void typeTagInstanceAdded (TypeTagInstance*) {}
        virtual void typeTagInstanceMoved (TypeTagInstance*, int /*newIndex*/, int /*oldIndex*/) {}
        virtual void typeTagInstanceWillBeRemoved (TypeTagInstance*) {}
        virtual void addressMarkedDirty() {}
        virtual void expressionChanged (AddressInstance*) {}
        virtual void muteChanged (AddressInstance*) {}
        virtual void controlTypeChanged (AddressInstance*) {}
    };

    static const char* const defaultExpression;

    AddressInstance (Address* address, Node* node, TypeTagString* tts, const juce::String& name,
                     Controller* controller, AiDirection direction);
    /** Without references, for the project reader (see rebind). */
    AddressInstance (const juce::String& name, Controller* controller);
    AddressInstance (const AddressInstance& other);
    ~AddressInstance() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    Comp::Component* getSubItem (int) const override          { return nullptr; }
    int getNumSubItems() const override                        { return 0; }
    int indexOfSubItem (const Comp::Component*) const override { return -1; }
    void markDeleted() override;
    void unmarkDeleted() override;
    bool affectsAddressLookup() const override { return true; }

    //==============================================================================
    /** Replaces the references and follows the new ones. Type-tag instances are made for
        the string when the instance holds none; those it holds are kept and followed. */
    void rebind (Address* address, Node* node, TypeTagString* tts, AiDirection direction);
    void listenToNode();
    void stopListeningToNode();
    void listenToTypeTagInstances();
    void stopListeningToTypeTagInstances();

    void createTypeTagInstances();
    /** Appends (index -1) or inserts at the index. */
    void addTypeTagInstance (TypeTagInstance* tti, int index = -1);
    TypeTagInstance* getTypeTagInstance (int index) const;
    int getNumTypeTagInstances() const;
    TypeTagInstance* findTypeTagInstance (const juce::String& typeTagId) const;
    Comp::Component* getTypeTagInstanceList() const { return getChild (0); }

    /** Both do nothing unless there is one type-tag instance per type tag. */
    void applyDefaultsToMessageValues();
    void applyDefaultsToValues();
    bool anyValueEqualsDefault() const;

    //==============================================================================
    void setExpression (const juce::String& script);
    void setUseExpression (bool use);
    void setMute (bool mute);
    void setHasBeenSet (bool set) noexcept { hasBeenSet = set; }
    bool getHasBeenSet() const noexcept    { return hasBeenSet; }
    juce::Value& getExpressionValue() noexcept    { return expression; }
    juce::Value& getUseExpressionValue() noexcept { return useExpression; }
    juce::Value& getMuteValue() noexcept          { return muteIn; }
    bool isMuted() const;
    /** The node's "MuteIn" and "MuteOut", read from the instance's own line when the node
        is the one it follows. */
    bool isNodeMutedIn (const Node& n) const noexcept;
    bool isNodeMutedOut (const Node& n) const noexcept;
    /** "UseExpression", read without its Value. */
    bool isExpressionUsed() const noexcept { return expressionUsed.get(); }

    AiDirection getDirection() const noexcept { return direction; }
    Address* getAddress() const;
    Node* getNode() const;
    TypeTagString* getTypeTagString() const;
    using Comp::Composite::getTypeTagString;

    //==============================================================================
    void updateAddressString();
    juce::StringArray getAddressParts() const;
    juce::String getAddressString() override;
    juce::int64 getAddressHash() const;
    void markAddressDirty();
    bool isAddressDirty() const;

    //==============================================================================
    /** Builds the arguments and sends them through the address's location, after the
        feedback guard has seen the send. An instance that is muted, or whose address or
        node is gone, sends nothing and leaves the guard alone. */
    void send (juce::uint64 timeTag);
    /** Sends one string argument, with the same mute tests as send and no guard. */
    void sendString (const juce::String& text);
    /** One argument per type-tag instance whose tag carries data (B, i, h, d, f, s, b,
        t), converted for sending; each is kept as that instance's sent value. */
    juce::Array<juce::var> buildArguments();
    /** Makes the controller thread send this instance. Any thread. */
    void postTrigger (juce::uint64 timeTag);

    /** The feedback guard: counts sends that follow the previous one within
        "feedbackThreshold" ms (a slower send after a quick one takes one back) and
        answers true, starting again from 0, once the count passes "feedbackCount".
        now is in ms of the controller's clock. */
    bool checkFeedback (juce::uint64 now);

    /** The instance's script runner, made on first use. */
    Evaluator* getEvaluator();

    static const char* const feedbackToDiscreetText;
    static const char* const feedbackMutingText;

    //==============================================================================
    using Comp::Component::addListener;
    using Comp::Component::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void valueChanged (juce::Value& value) override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;
    void addressChanged (Comp::Component*) override { markAddressDirty(); }
    void moved (Comp::Component*) override          { markAddressDirty(); }
    void continuityChanged (Comp::Component* component, int code) override;

    // TypeTagString::Listener
    void typeTagAdded (TypeTag* tag) override;
    void typeTagMoved (TypeTag* tag, int newIndex, int oldIndex) override;

    // TypeTagInstance::Listener
    void typeTagChanged (TypeTagInstance* tti) override;
    void valueTriggered (TypeTagInstance* tti, bool trigger, juce::uint64 timeTag, int source) override;

    /** While a delivery sets the values of several type-tag instances, the instance passes
        them on once, when the last value is in, instead of once per triggered value with
        the others still old. Held by the router around a delivery, under the model lock;
        an instance deleted meanwhile lets its scopes go. */
    class DeliveryScope
    {
    public:
        explicit DeliveryScope (AddressInstance& instance);
        ~DeliveryScope();

    private:
        friend class AddressInstance;
        AddressInstance* instance;
        DeliveryScope* outer;
        JUCE_DECLARE_NON_COPYABLE (DeliveryScope)
    };

    /** Read-ahead for a message about to be routed here, under the model lock: asks the
        core for the lines every message reads of this instance and, through a current
        route, of its type-tag instances and its twin. Builds nothing. */
    void prefetchRoad() const noexcept;
    /** The same for the lines of its type-tag instances alone, through a current route. */
    void prefetchTypeTagInstances() const noexcept;

    /** What routing reads of this instance, built again first when the model changed
        since (InstanceRoute). Under the model lock, which the router and every writer of
        this instance's values hold. Inline: the road asks for it some twenty times a
        message. */
    InstanceRoute& getRoute()
    {
        auto* c = route.controller;

        // Without a controller nothing bumps a generation: read afresh every time.
        if (c == nullptr || ! route.isCurrent (c->getRouteGeneration()))
            rebuildRoute();

        return route;
    }

private:
    void rebuildRoute();

    struct AddressCache
    {
        juce::StringArray parts;
        juce::String string { "/" };
        juce::int64 hash = 0;
    };

    AddressCache currentAddress() const;
    AddressCache buildAddress() const;
    void attachOwnValues();
    void detachOwnValues();
    void listenToReferences();
    void stopListeningToReferences();
    void listenToTypeTagInstance (TypeTagInstance* tti);
    void stopListeningToTypeTagInstance (TypeTagInstance* tti);
    /** Calls every listener, without a lock of the instance held; a template, so that
        routing makes no function object for it. */
    template <typename Callback>
    void callListeners (Callback&& callback)
    {
        instanceListeners.call (std::forward<Callback> (callback));
    }

    Comp::Component* ensureTypeTagInstanceList();
    void getMessageValues (juce::Array<juce::var>& values);
    void buildArgumentsInto (juce::Array<juce::var>& arguments);
    juce::String currentAddressString() const;
    juce::String getTypeString() const;
    bool isSendMuted (Address* a, Node* n) const;
    void reactToFeedback (Node* n);
    void refreshMuted();
    void refreshNodeMutes();
    bool passOnToRouter (const juce::Array<juce::var>& values, OscMessageForwarder::SendFlag sendFlag);
    void prefetchHotLines() const noexcept;
    void passOn (juce::uint64 timeTag, int source);
    juce::uint64 now() const;

    // What every message reads and writes of the instance comes first, on the line of
    // the listener bases (the type-tag instances call them) and the three after it.
    std::atomic<AiDirection> direction { 0 };
    AcquireReleaseSpinLock guardLock; // the feedback guard's: sends may come from several threads
    std::atomic<bool> hasBeenSet { false }, muted { false };
    std::atomic<bool> nodeMutedIn { false }, nodeMutedOut { false }; // mirroredNode's
    bool passOnPending = false, lastWasShort = false;
    juce::uint32 shortCount = 0;
    juce::uint64 pendingTimeTag = 1, lastSendTime = 0;
    DeliveryScope* deliveries = nullptr; // the innermost
    const Node* mirroredNode = nullptr;  // the node followed, under the model lock
    LockedListenerList<Listener> instanceListeners;
    InstanceRoute route;

    juce::WeakReference<Address> address;
    juce::WeakReference<Node> node;
    juce::WeakReference<TypeTagString> typeTagString;

    juce::Value expression, useExpression, muteIn;
    ValueMirror<bool> expressionUsed { useExpression };

    mutable juce::SpinLock cacheLock; // held only to copy the cache in or out
    mutable AddressCache addressCache;
    mutable juce::uint64 builtGeneration = 0;
    std::atomic<juce::uint64> addressGeneration { 1 };

    juce::SpinLock evaluatorLock;
    std::unique_ptr<Evaluator> evaluator;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AddressInstance)
    AddressInstance& operator= (const AddressInstance&) = delete;
};
