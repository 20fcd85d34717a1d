/*
 * Carries values between an address on a location and the mapping entities. The type-tag instances
 * hold the values; a trigger on one arrives in valueTriggered, and passOn then either hands the
 * values to the router or sends them out through the address's location. Sending uses the cached
 * route, adds local values, clips, and runs the feedback guard. While a DeliveryScope is open,
 * triggers are only noted, and they leave together when the outermost scope closes. The address,
 * node and type-tag string are followed through listeners, which must be removed before a
 * reference is replaced.
 */
#include "AddressInstance.h"
#include "../Program/ArrivalTime.h"

#include <utility>
#include "Address.h"
#include "Location.h"
#include "Node.h"
#include "../Operations/Commands/CommandManager.h"
#include "../Operations/Commands/CreateTypeTagInstance.h"
#include "../Operations/TriggerMessage.h"
#include "../OSC/OscMessageForwarder.h"
#include "../OSC/OscTypes.h"
#include "../Patterns/ValueListeners.h"
#include "../Program/Clock.h"
#include "../Program/Controller.h"
#include "../Program/Evaluator.h"
#include "../Program/Threading/ThreadChecks.h"
#include "../SettingsModel.h"

#include <array>

// Adds up the messages: for 2 and 3 the result is 5.
const char* const AddressInstance::defaultExpression =
    "result=0;\nfor (i = 0; i < messages.length; i++) {\nresult += messages[i];\n}";
const char* const AddressInstance::feedbackToDiscreetText = "FEEDBACK DETECTED: Setting node to Discreet from Continuous.";
const char* const AddressInstance::feedbackMutingText = "FEEDBACK DETECTED: Feedback even with Continuous mode - muting node.";

namespace
{
    /** A list of values for one pass of values on their way out, taken from a per-thread
        pool (one list per nesting level), so that routing in the steady state makes no
        new lists. Emptied, but not freed, when the pass ends. */
    class ScratchValues
    {
    public:
        // The outermost scratch on a thread takes list 0, and one made while it lives takes list
        // 1. Beyond the pool the object uses its own list, which costs an allocation but keeps
        // nested passes from sharing values. The depth falls again in the destructor, so these
        // objects must be destroyed in reverse order of creation, as locals are.
        ScratchValues() : list (depth < numLists ? &pool()[static_cast<size_t> (depth)] : &own) { ++depth; }

        ~ScratchValues()
        {
            list->clearQuick();
            --depth;
        }

        juce::Array<juce::var>& get() noexcept { return *list; }

    private:
        // Two lists per routing level, because passOn and send can each hold one across their call
        // outwards, plus eight more.
        static constexpr int numLists = 2 * OscMessageForwarder::maxRoutingDepth + 8;

        static std::array<juce::Array<juce::var>, numLists>& pool()
        {
            thread_local std::array<juce::Array<juce::var>, numLists> lists;
            return lists;
        }

        static thread_local int depth;
        juce::Array<juce::var> own;
        juce::Array<juce::var>* list;

        JUCE_DECLARE_NON_COPYABLE (ScratchValues)
    };

    thread_local int ScratchValues::depth = 0;
}

AddressInstance::AddressInstance (Address* a, Node* n, TypeTagString* tts, const juce::String& name,
                                  Controller* c, AiDirection d)
    : Comp::Composite (name, c),
      direction (d),
      address (a),
      node (n),
      typeTagString (tts),
      expression (ScopedLockingValueSource::makeValue (juce::String (defaultExpression))),
      useExpression (ScopedLockingValueSource::makeValue()),
      muteIn (ScopedLockingValueSource::makeValue (false))
{
    masterReference.getSharedPointer (this);
    // Must come before now(), which reads the clock through route.controller. Without it
    // lastSendTime would be taken from the system time, and the first gap would be measured
    // between two different clocks.
    route.controller = getController();
    lastSendTime = now();
    ensureTypeTagInstanceList();
    attachOwnValues();
    markAddressDirty();
    listenToNode();

    if (auto* target = getAddress())
        target->addListener (static_cast<Comp::Component::Listener*> (this));

    createTypeTagInstances();

    if (auto* target = getTypeTagString())
    {
        target->addListener (static_cast<TypeTagString::Listener*> (this));
        target->addListener (static_cast<Comp::Component::Listener*> (this));
    }
}

// Starts without address, node or type-tag string. rebind() supplies them later and keeps type-tag
// instances added in the meantime.
AddressInstance::AddressInstance (const juce::String& name, Controller* c)
    : Comp::Composite (name, c),
      expression (ScopedLockingValueSource::makeValue (juce::String (defaultExpression))),
      useExpression (ScopedLockingValueSource::makeValue()),
      muteIn (ScopedLockingValueSource::makeValue (false))
{
    masterReference.getSharedPointer (this);
    route.controller = getController();
    lastSendTime = now();
    attachOwnValues();
    markAddressDirty();
}

// The copy refers to the same address, node and type-tag string. Its expression and mute are new
// Values filled from the other's contents; copying the juce::Value objects themselves would share
// their source, and a change to one instance would show in both.
AddressInstance::AddressInstance (const AddressInstance& other)
    : juce::Value::Listener(),
      Comp::Composite (other),
      Comp::Component::Listener(),
      TypeTagString::Listener(),
      TypeTagInstance::Listener(),
      direction (other.direction.load()),
      hasBeenSet (other.hasBeenSet.load()),
      address (other.address),
      node (other.node),
      typeTagString (other.typeTagString),
      expression (ScopedLockingValueSource::makeValue (other.expression.getValue())),
      useExpression (ScopedLockingValueSource::makeValue()),
      muteIn (ScopedLockingValueSource::makeValue (other.muteIn.getValue()))
{
    masterReference.getSharedPointer (this);
    route.controller = getController();
    lastSendTime = now();
    ensureTypeTagInstanceList();
    attachOwnValues();
    markAddressDirty();
    listenToNode();

    if (auto* target = getAddress())
        target->addListener (static_cast<Comp::Component::Listener*> (this));

    if (auto* target = getTypeTagString())
    {
        target->addListener (static_cast<TypeTagString::Listener*> (this));
        target->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    // Replaces any type-tag instances the base copy brought along with new ones built from the
    // type-tag string.
    createTypeTagInstances();
}

AddressInstance::~AddressInstance()
{
    // Routing can delete the instance while a delivery to it is still open further up the stack.
    // Clearing the pointer in each open scope makes its destructor return instead of touching
    // freed memory.
    for (auto* scope = deliveries; scope != nullptr; scope = scope->outer)
        scope->instance = nullptr;

    notifyWillBeDeleted();
    stopListeningToTypeTagInstances();

    if (auto* target = getTypeTagString())
    {
        target->removeListener (static_cast<TypeTagString::Listener*> (this));
        target->removeListener (static_cast<Comp::Component::Listener*> (this));
    }

    if (auto* target = getAddress())
        target->removeListener (static_cast<Comp::Component::Listener*> (this));

    stopListeningToNode();
    masterReference.clear();
    detachOwnValues();
}

juce::XmlElement* AddressInstance::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* AddressInstance::clone() const              { return new AddressInstance (*this); }

void AddressInstance::attachOwnValues()
{
    for (auto* v : { &expression, &useExpression, &muteIn })
        ValueListeners::attach (*v, this);

    // A copied instance can start out muted, so the mirror is filled at once and not just at the
    // first change.
    refreshMuted();
}

void AddressInstance::refreshMuted()
{
    // isMuted() reads this atomic, which spares the sending path a trip through the juce::Value.
    // Relaxed order is enough because the flag publishes no other data.
    muted.store (static_cast<bool> (muteIn.getValue()), std::memory_order_relaxed);
}

void AddressInstance::detachOwnValues()
{
    for (auto* v : { &expression, &useExpression, &muteIn })
        ValueListeners::detach (*v, this);
}

// Creates the list on first need, so callers such as createTypeTagInstances can use the result
// without a null check.
Comp::Component* AddressInstance::ensureTypeTagInstanceList()
{
    if (getTypeTagInstanceList() == nullptr)
        addComposite ("TypeTagInstances")->setFlag (false);

    return getTypeTagInstanceList();
}

//==============================================================================
Address* AddressInstance::getAddress() const             { return address.get(); }
Node* AddressInstance::getNode() const                   { return node.get(); }
TypeTagString* AddressInstance::getTypeTagString() const { return typeTagString.get(); }

// The references themselves stay in place; only the listening ends. That is what lets
// unmarkDeleted pick the same targets up again.
void AddressInstance::markDeleted()
{
    Comp::Composite::markDeleted();
    stopListeningToReferences();
}

void AddressInstance::unmarkDeleted()
{
    Comp::Composite::unmarkDeleted();

    // The type-tag instances were marked with this instance and come back with it.
    for (int i = 0; i < getNumTypeTagInstances(); ++i)
        if (auto* tti = getTypeTagInstance (i))
            tti->unmarkDeleted();

    listenToReferences();
}

void AddressInstance::listenToReferences()
{
    if (auto* target = getAddress())
        target->addListener (static_cast<Comp::Component::Listener*> (this));

    listenToNode();
    listenToTypeTagInstances();

    if (auto* target = getTypeTagString())
    {
        target->addListener (static_cast<TypeTagString::Listener*> (this));
        target->addListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void AddressInstance::stopListeningToReferences()
{
    if (auto* target = getAddress())
        target->removeListener (static_cast<Comp::Component::Listener*> (this));

    stopListeningToNode();
    stopListeningToTypeTagInstances();

    if (auto* target = getTypeTagString())
    {
        target->removeListener (static_cast<TypeTagString::Listener*> (this));
        target->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void AddressInstance::rebind (Address* a, Node* n, TypeTagString* tts, AiDirection d)
{
    // Must run before the members change: it finds the objects to leave through the old
    // references, and afterwards they would keep this instance as a listener.
    stopListeningToReferences();
    address = a;
    node = n;
    typeTagString = tts;
    // Set before any type-tag instances are created, as addTypeTagInstance decides by the
    // direction which of them trigger.
    direction = d;
    listenToNode();

    if (auto* target = getAddress())
        target->addListener (static_cast<Comp::Component::Listener*> (this));

    if (auto* target = getTypeTagString())
    {
        target->addListener (static_cast<TypeTagString::Listener*> (this));
        target->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    // Type-tag instances read with the instance keep their values and are followed.
    if (getNumTypeTagInstances() == 0)
        createTypeTagInstances();
    else
        listenToTypeTagInstances();

    // The cached string was built from the old address and node.
    markAddressDirty();
}

void AddressInstance::listenToNode()
{
    if (auto* n = getNode())
    {
        n->addListener (static_cast<Comp::Component::Listener*> (this));
        ValueListeners::attach (n->getMuteOutValue(), this);
        ValueListeners::attach (n->getMuteInValue(), this);
        ValueListeners::attach (n->getControlTypeValue(), this);
        // Set before the refresh, which does nothing for a node other than the mirrored one.
        mirroredNode = n;
        refreshNodeMutes();
    }
}

// Copies both mutes of the followed node into atomics, so the sending path need not read the
// node's Values. It runs when listening starts and whenever one of the two Values changes.
void AddressInstance::refreshNodeMutes()
{
    if (auto* n = getNode(); n != nullptr && n == mirroredNode)
    {
        nodeMutedIn.store (static_cast<bool> (n->getMuteInValue().getValue()), std::memory_order_relaxed);
        nodeMutedOut.store (static_cast<bool> (n->getMuteOutValue().getValue()), std::memory_order_relaxed);
    }
}

// The mirror speaks only for the node being followed. Another node, or the same one once listening
// has ended, is asked directly.
bool AddressInstance::isNodeMutedIn (const Node& n) const noexcept
{
    return &n == mirroredNode ? nodeMutedIn.load (std::memory_order_relaxed) : n.isMutedIn();
}

bool AddressInstance::isNodeMutedOut (const Node& n) const noexcept
{
    return &n == mirroredNode ? nodeMutedOut.load (std::memory_order_relaxed) : n.isMutedOut();
}

void AddressInstance::stopListeningToNode()
{
    // Cleared first, so that from here on no mute query trusts flags that are no longer kept up to
    // date.
    mirroredNode = nullptr;

    if (auto* n = getNode())
    {
        n->removeListener (static_cast<Comp::Component::Listener*> (this));
        ValueListeners::detach (n->getMuteOutValue(), this);
        ValueListeners::detach (n->getMuteInValue(), this);
        ValueListeners::detach (n->getControlTypeValue(), this);
    }
}

void AddressInstance::listenToTypeTagInstance (TypeTagInstance* tti)
{
    tti->addListener (static_cast<TypeTagInstance::Listener*> (this));
    tti->addListener (static_cast<Comp::Component::Listener*> (this));
}

void AddressInstance::stopListeningToTypeTagInstance (TypeTagInstance* tti)
{
    tti->removeListener (static_cast<TypeTagInstance::Listener*> (this));
    tti->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void AddressInstance::listenToTypeTagInstances()
{
    for (int i = 0; i < getNumTypeTagInstances(); ++i)
        if (auto* tti = getTypeTagInstance (i))
            listenToTypeTagInstance (tti);
}

void AddressInstance::stopListeningToTypeTagInstances()
{
    for (int i = 0; i < getNumTypeTagInstances(); ++i)
        if (auto* tti = getTypeTagInstance (i))
            stopListeningToTypeTagInstance (tti);
}

//==============================================================================
void AddressInstance::createTypeTagInstances()
{
    // Listening ends before the children go, so clearing them does not come back through
    // willBeDeleted and tell the listeners of each removal.
    stopListeningToTypeTagInstances();
    ensureTypeTagInstanceList()->clearChildren (true);

    // One instance per type tag, in tag order: index i in this list belongs to index i in the
    // type-tag string, and the methods that apply defaults rely on it. An instance named "in" with
    // a tag "x" gets a child "in_x".
    if (auto* tts = getTypeTagString())
        for (int i = 0; i < tts->getNumTypeTags(); ++i)
            if (auto* tag = tts->getTypeTag (i))
                addTypeTagInstance (new TypeTagInstance (tag, getName() + "_" + tag->getName(), getController()));
}

void AddressInstance::addTypeTagInstance (TypeTagInstance* tti, int index)
{
    if (tti == nullptr)
        return;

    auto* list = ensureTypeTagInstanceList();
    listenToTypeTagInstance (tti);

    // On the source side each added value triggers. On the destination side only the first does,
    // so this must be tested before the insertion: with three tags the count is 0, 1, 2 and just
    // the first is switched on. The others are left as they were made.
    if (direction == sourceSide || (direction == destinationSide && list->getNumChildren() == 0))
        tti->setTrigger (true);

    list->insertChild (tti, index, true);
    callListeners ([tti] (Listener& l) { l.typeTagInstanceAdded (tti); });
}

TypeTagInstance* AddressInstance::getTypeTagInstance (int index) const
{
    auto* list = getTypeTagInstanceList();
    return list != nullptr ? dynamic_cast<TypeTagInstance*> (list->getChild (index)) : nullptr;
}

int AddressInstance::getNumTypeTagInstances() const
{
    auto* list = getTypeTagInstanceList();
    return list != nullptr ? list->getNumChildren() : 0;
}

// Looks for the tag's name, not its index, and returns the first match, or null when there is
// none.
TypeTagInstance* AddressInstance::findTypeTagInstance (const juce::String& typeTagId) const
{
    for (int i = 0; i < getNumTypeTagInstances(); ++i)
        if (auto* tti = getTypeTagInstance (i))
            if (auto* tag = tti->getTypeTag(); tag != nullptr && tag->getName() == typeTagId)
                return tti;

    return nullptr;
}

// Writes the defaults as message values, that is, as if they had been received;
// applyDefaultsToValues writes the local values instead.
void AddressInstance::applyDefaultsToMessageValues()
{
    auto* tts = getTypeTagString();

    // Tags and instances are paired by index, so nothing is applied while the two lists differ in
    // length.
    if (tts == nullptr || tts->getNumTypeTags() != getNumTypeTagInstances())
        return;

    for (int i = 0; i < getNumTypeTagInstances(); ++i)
        if (auto* tti = getTypeTagInstance (i))
            if (auto* tag = tts->getTypeTag (i))
                tti->setMessageValue (tag->getDefaultValue().getValue());
}

void AddressInstance::applyDefaultsToValues()
{
    auto* tts = getTypeTagString();

    if (tts == nullptr || tts->getNumTypeTags() != getNumTypeTagInstances())
        return;

    for (int i = 0; i < getNumTypeTagInstances(); ++i)
        if (auto* tti = getTypeTagInstance (i))
            if (auto* tag = tts->getTypeTag (i))
                tti->setValue (tag->getDefaultValue().getValue(), false);
}

// True as soon as one value matches its tag's default, not when all do; false without type tags.
bool AddressInstance::anyValueEqualsDefault() const
{
    for (int i = 0; i < getNumTypeTagInstances(); ++i)
    {
        auto* tti = getTypeTagInstance (i);
        auto* tag = tti != nullptr ? tti->getTypeTag() : nullptr;

        if (tag == nullptr)
            continue;

        // A source is judged by what it received, a destination by the value set locally.
        const auto current = direction == sourceSide ? tti->getMessageValue() : tti->getValueObject().getValue();

        if (current == tag->getDefaultValue().getValue())
            return true;
    }

    return false;
}

//==============================================================================
void AddressInstance::setExpression (const juce::String& script) { expression.setValue (script); }
void AddressInstance::setUseExpression (bool use)                { useExpression.setValue (use); }
void AddressInstance::setMute (bool mute)                        { muteIn.setValue (mute); }
bool AddressInstance::isMuted() const                            { return muted.load (std::memory_order_relaxed); }

//==============================================================================
AddressInstance::AddressCache AddressInstance::buildAddress() const
{
    // For an OSC address with location root "/desk", path token "ch1" and node "/mix/gain", the
    // parts join to "/desk/ch1/mix/gain". Kinds other than the two OSC ones leave out the path
    // tokens, giving "/desk/mix/gain". Without an address there are no parts and the string is
    // "/".
    AddressCache built;
    juce::StringArray nodeParts;

    if (auto* n = getNode())
        nodeParts.addTokens (n->getAddressString(), "/", "");

    if (auto* a = getAddress())
    {
        if (auto* location = a->getLocation())
            built.parts.addTokens (location->getRootOscAddress(), "/", "");

        const int type = a->getAddressType();

        if (type == Address::oscAddress || type == Address::oscRootAddress)
            built.parts.addArray (a->getPathTokens());

        built.parts.addArray (nodeParts);
    }

    // Splitting "/desk" at the slashes leaves an empty part in front, which would double the slash
    // when joined. Running backwards keeps the indices still to be visited valid after a removal.
    for (int i = built.parts.size(); --i >= 0;)
        if (built.parts[i].trim().isEmpty())
            built.parts.remove (i);

    built.string = "/" + built.parts.joinIntoString ("/");

    if (built.parts.size() > 0 && built.parts[built.parts.size() - 1] == "/")
        built.string = built.string.dropLastCharacters (1);

    built.hash = built.string.hashCode64();
    return built;
}

AddressInstance::AddressCache AddressInstance::currentAddress() const
{
    // Read before the build. If markAddressDirty raises the generation from 5 to 6 meanwhile, the
    // result built for 5 is returned to this caller but not cached, and the next call builds
    // again.
    const auto wanted = addressGeneration.load();

    {
        const juce::SpinLock::ScopedLockType sl (cacheLock);

        if (builtGeneration == wanted)
            return addressCache;
    }

    // Built outside the cache lock: it reads Values whose changes reach this object
    // while their source's lock is held.
    auto built = buildAddress();

    const juce::SpinLock::ScopedLockType sl (cacheLock);

    if (addressGeneration.load() == wanted)
    {
        addressCache = built;
        builtGeneration = wanted;
    }

    return built;
}

// Does the same check as currentAddress(), but on a hit copies just the string and not the array
// of parts.
juce::String AddressInstance::currentAddressString() const
{
    {
        const juce::SpinLock::ScopedLockType sl (cacheLock);

        if (builtGeneration == addressGeneration.load())
            return addressCache.string;
    }

    return currentAddress().string;
}

// Called for its effect on the cache; the returned copy is dropped.
void AddressInstance::updateAddressString()             { currentAddress(); }
juce::StringArray AddressInstance::getAddressParts() const { return currentAddress().parts; }
juce::String AddressInstance::getAddressString()        { return currentAddressString(); }
juce::int64 AddressInstance::getAddressHash() const     { return currentAddress().hash; }

bool AddressInstance::isAddressDirty() const
{
    const juce::SpinLock::ScopedLockType sl (cacheLock);
    return builtGeneration != addressGeneration.load();
}

void AddressInstance::markAddressDirty()
{
    // Raised before anyone is told, so a listener that asks for the address during the callback
    // gets a newly built one.
    ++addressGeneration;

    if (auto* c = getController())
        c->markAddressesChanged (*this);

    callListeners ([] (Listener& l) { l.addressMarkedDirty(); });
}

//==============================================================================
void AddressInstance::rebuildRoute()
{
    auto* c = route.controller;
    // The route is stamped with the controller's generation, which isCurrent() is later compared
    // against; without a controller it is 0.
    route.build (*this, c != nullptr ? c->getRouteGeneration() : 0);
}

//==============================================================================
juce::uint64 AddressInstance::now() const
{
    auto* c = route.controller;
    const auto ms = c != nullptr ? c->getClock().getMilliseconds() : juce::Time::currentTimeMillis();
    return static_cast<juce::uint64> (ms);
}

// Any one of the three mutes is enough: the instance's own, the address's output or the node's
// output. Input mutes play no part. Both pointers must be non-null.
bool AddressInstance::isSendMuted (Address* a, Node* n) const
{
    return isMuted() || a->isMutedOut() || isNodeMutedOut (*n);
}

juce::String AddressInstance::getTypeString() const
{
    auto* tts = getTypeTagString();
    return tts != nullptr ? tts->getTypeString() : juce::String();
}

void AddressInstance::send (juce::uint64 timeTag)
{
    auto& r = getRoute();
    auto* a = r.address;
    auto* n = r.node;

    // A muted send ends here, before any value is marked as sent and before the feedback guard
    // counts it.
    if (a == nullptr || n == nullptr || isSendMuted (a, n))
        return;

    ScratchValues scratch;
    auto& arguments = scratch.get();
    buildArgumentsInto (arguments);
    // Copies: sending may route again (an internal location), and that may change the model.
    const auto addressString = r.addressString;
    const auto typeString = r.typeString;
    auto* location = a->getLocation();

    if (location == nullptr)
        return;

    // Input that waited in a queue counts from when it arrived; the clock is read only
    // for what sets no arrival time.
    const auto at = ArrivalTime::isSet() ? ArrivalTime::currentOr (0) : static_cast<juce::int64> (now());

    // The guard counts even when detection is switched off; the setting only holds back the
    // reaction.
    if (checkFeedback (static_cast<juce::uint64> (at)))
    {
        auto* settings = r.controller != nullptr ? r.controller->getSettingsModel() : nullptr;

        if (settings == nullptr || settings->isFeedbackDetectionEnabled())
            reactToFeedback (n);
    }

    // Also right after the guard fired.
    location->sendMessage (addressString, typeString, arguments, location, timeTag, this);
}

// Counts gaps between sends that are shorter than the threshold and reports when there are too
// many. With the fallback values of 2 ms and 30, sends at 100, 101 and 102 bring the count to 2;
// one at 110 takes it back to 1, and one at 120 leaves it there. The 31st counted gap makes it
// return true.
bool AddressInstance::checkFeedback (juce::uint64 time)
{
    auto* c = route.controller;
    auto* settings = c != nullptr ? c->getSettingsModel() : nullptr;
    const auto threshold = static_cast<juce::uint64> (static_cast<juce::int64> (settings != nullptr ? settings->getFeedbackThreshold() : 2));
    const auto limit = static_cast<juce::uint64> (static_cast<juce::int64> (settings != nullptr ? settings->getFeedbackCount() : 30));

    // The settings are read before the lock is taken, so it covers only the count, the flag and
    // the last time, which must change together.
    const AcquireReleaseSpinLock::ScopedLockType sl (guardLock);

    // The subtraction is unsigned: a time earlier than the last send, possible with arrival times,
    // wraps to a huge gap and counts as long.
    if (time - lastSendTime < threshold)
    {
        ++shortCount;
        lastWasShort = true;
    }
    else if (lastWasShort)
    {
        // Only the first long gap after a short one lowers the count, so it takes back no more
        // than was added and cannot fall below its start.
        lastWasShort = false;
        --shortCount;
    }

    lastSendTime = time;

    if (shortCount > limit)
    {
        // Starting over means that the next report needs a full new run of short gaps, not just
        // one more.
        shortCount = 0;
        lastWasShort = false;
        return true;
    }

    return false;
}

void AddressInstance::reactToFeedback (Node* n)
{
    // One warning, before the change. Any node but a discreet one is muted at once; a
    // discreet node is made continuous first (under the text the program has always
    // shown for it), so that it is muted when it fires again.
    const bool discrete = n->getContinuity() == Node::discrete;

    if (auto* c = getController())
        c->postConsoleEntry (ConsoleEntry::warning, discrete ? feedbackToDiscreetText : feedbackMutingText);

    if (discrete)
        n->setContinuity (Node::continuous);
    else
        n->setMuteOut (true);
}

// Sends one string argument with type "s" whatever the type tags say. The mutes apply, but the
// feedback guard is not consulted and no sent value is kept. Time tag 1 is OSC's "immediately".
void AddressInstance::sendString (const juce::String& text)
{
    auto* a = getAddress();
    auto* n = getNode();

    if (a == nullptr || n == nullptr || isSendMuted (a, n))
        return;

    const juce::Array<juce::var> arguments { juce::var (text) };
    const auto addressString = currentAddressString();

    if (auto* location = a->getLocation())
        location->sendMessage (addressString, "s", arguments, location, 1, this);
}

// Queues the trigger instead of sending on the calling thread; without a controller nothing
// happens.
void AddressInstance::postTrigger (juce::uint64 timeTag)
{
    if (auto* c = getController())
    {
        c->postMessage (new TriggerMessage (this, timeTag));
        c->notify();
    }
}

juce::Array<juce::var> AddressInstance::buildArguments()
{
    juce::Array<juce::var> arguments;
    buildArgumentsInto (arguments);
    return arguments;
}

// Appends to the list without clearing it, so callers pass an empty one. A source contributes its
// message values, a destination combines numbers with the local value first. Tags that carry no
// data are skipped, so the result can be shorter than the list of tags; types not treated here
// pass through unchanged.
void AddressInstance::buildArgumentsInto (juce::Array<juce::var>& arguments)
{
    const bool isDestination = direction == destinationSide;
    arguments.ensureStorageAllocated (static_cast<int> (getRoute().tags.size()));

    // Keeping a sent value tells listeners, who may change the model: the route is asked
    // again for each tag.
    for (size_t i = 0; i < getRoute().tags.size(); ++i)
    {
        const auto t = getRoute().tags[i];
        auto* tti = t.instance;
        auto* tag = t.tag;

        if (tti == nullptr || tag == nullptr)
            continue;

        const auto type = t.type;
        auto argument = tti->getMessageValue();

        if (type == 'f')
        {
            if (isDestination)
                argument = static_cast<double> (argument) + static_cast<double> (tti->getLocalValue());

            // Clipping follows the addition, so the local value cannot push the result out of
            // range: a message of 0.8 plus a local 0.5 is 1.3, which a range of 0 to 1 turns into
            // 1.0.
            if (tag->isClipping())
            {
                const double low = tag->getRangeFromValue().getValue();
                const double high = tag->getRangeToValue().getValue();
                const double x = argument;

                if (low > x)       argument = low;
                else if (x > high) argument = high;
            }
        }
        else if (type == 'i')
        {
            // Added as doubles, because the sum of two large ints could overflow before it is
            // brought back to an int.
            if (isDestination)
                argument = OscTypes::saturate<int> (static_cast<double> (tti->getLocalValue())
                                                    + static_cast<double> (argument));

            if (tag->isClipping())
            {
                const int low = OscTypes::toInt (tag->getRangeFromValue().getValue());
                const int high = OscTypes::toInt (tag->getRangeToValue().getValue());
                const int x = OscTypes::toInt (argument);

                if (x < low)       argument = low;
                else if (x > high) argument = high;
            }
        }
        else if (type == 'B')
        {
            const bool b = static_cast<bool> (argument);
            // The local value works as an inverter: while it is true, an incoming true leaves as
            // false and a false as true.
            argument = static_cast<bool> (tti->getLocalValue()) ? ! b : b;
        }
        else if (type == 0 || ! OscTypes::isWrittenWithValue (type))
        {
            continue; // "N", "I" and the like carry no data
        }

        // Kept after adding and clipping, so the stored value is the one placed in the list.
        tti->setSentValue (argument);
        arguments.add (argument);
    }
}

// Collects the message values as received, with no local value, clipping or type check, so tags
// without data get an entry here too, unlike in buildArgumentsInto.
void AddressInstance::getMessageValues (juce::Array<juce::var>& values)
{
    const auto& tags = getRoute().tags;
    values.ensureStorageAllocated (static_cast<int> (tags.size()));

    for (const auto& t : tags)
        if (t.instance != nullptr)
            values.add (t.instance->getMessageValue());
}

Evaluator* AddressInstance::getEvaluator()
{
    // Created on first use. The lock makes two threads that ask at once receive the same
    // evaluator, which the instance goes on owning.
    const juce::SpinLock::ScopedLockType sl (evaluatorLock);

    if (evaluator == nullptr)
        evaluator = std::make_unique<Evaluator> (getController());

    return evaluator.get();
}

//==============================================================================
void AddressInstance::addListener (Listener* listener)
{
    instanceListeners.add (listener);
}

void AddressInstance::removeListener (Listener* listener)
{
    instanceListeners.remove (listener);
}


void AddressInstance::valueChanged (juce::Value& value)
{
    Comp::Component::valueChanged (value);

    if (value.refersToSameSourceAs (expression))
    {
        callListeners ([this] (Listener& l) { l.expressionChanged (this); });
    }
    else if (value.refersToSameSourceAs (muteIn))
    {
        // Refreshed before the listeners are called, so isMuted() already gives them the new
        // state.
        refreshMuted();
        callListeners ([this] (Listener& l) { l.muteChanged (this); });
    }
    else if (auto* n = getNode())
    {
        // Which Value changed is found by comparing sources, since one callback serves the node's
        // Values as well as the instance's own. A change of the node's output mute refreshes the
        // mirror on a source instance too, but only a destination passes it on to its listeners.
        const bool mutesOut = value.refersToSameSourceAs (n->getMuteOutValue());

        if (mutesOut || value.refersToSameSourceAs (n->getMuteInValue()))
        {
            refreshNodeMutes();

            // Listeners hear of the mute of the instance's own direction.
            if (mutesOut == (direction == destinationSide))
                callListeners ([this] (Listener& l) { l.muteChanged (this); });
        }
        else if (value.refersToSameSourceAs (n->getControlTypeValue()))
            callListeners ([this] (Listener& l) { l.controlTypeChanged (this); });
    }
}

void AddressInstance::willBeDeleted (Comp::Component* component)
{
    if (component == nullptr)
        return;

    // Whatever of the instance's goes, the routes forget it (they hold plain pointers).
    if (auto* c = getController())
        c->markRoutesChanged();

    // The null check above matters here: for an instance without a node, a null component would
    // compare equal to it.
    const bool nodeGoes = component == static_cast<Comp::Component*> (getNode());

    if (nodeGoes || component == static_cast<Comp::Component*> (getTypeTagString()))
    {
        if (nodeGoes)
            mirroredNode = nullptr;

        // An instance has no use without its node or its type-tag string, so it asks to be deleted
        // with either of them.
        requestDeletion();
        return;
    }

    auto* list = getTypeTagInstanceList();

    if (auto* tti = dynamic_cast<TypeTagInstance*> (component);
        tti != nullptr && list != nullptr && list->indexOfChild (tti) >= 0)
    {
        callListeners ([tti] (Listener& l) { l.typeTagInstanceWillBeRemoved (tti); });

        // Outside this instance's lock: the type-tag instance calls this one under its own.
        stopListeningToTypeTagInstance (tti);
    }
}

void AddressInstance::continuityChanged (Comp::Component* component, int code)
{
    callListeners ([&] (Listener& l) { l.instanceContinuityChanged (this, component, code); });
}

void AddressInstance::typeTagAdded (TypeTag* tag)
{
    auto* c = getController();

    // While an undo or redo runs, pushing a further command would alter the history that is being
    // replayed.
    if (c == nullptr || tag == nullptr || c->getCommandManager().isUndoRedoInProgress())
        return;

    c->getCommandManager().push (std::make_unique<CreateTypeTagInstance> (c, tag, this));
}

void AddressInstance::typeTagMoved (TypeTag* tag, int newIndex, int)
{
    auto* list = getTypeTagInstanceList();
    auto* tti = tag != nullptr ? findTypeTagInstance (tag->getName()) : nullptr;

    if (list == nullptr || tti == nullptr)
        return;

    // Read before the move, for the listeners. Following the tag keeps both lists in the same
    // order, which the pairing by index depends on.
    const int oldIndex = list->indexOfChild (tti);
    list->moveChild (tti, newIndex);
    callListeners ([&] (Listener& l) { l.typeTagInstanceMoved (tti, newIndex, oldIndex); });
}

void AddressInstance::typeTagChanged (TypeTagInstance* tti)
{
    callListeners ([&] (Listener& l) { l.instanceTypeTagChanged (this, tti); });
}

// Asks the processor to load the memory that a coming delivery will touch; it changes no state.
// The instance's own lines need no route, but the rest is reached through the route's plain
// pointers, which may be followed only while the route is current.
void AddressInstance::prefetchRoad() const noexcept
{
    prefetchHotLines();
    auto* c = route.controller;

    if (c == nullptr || ! route.isCurrent (c->getRouteGeneration()))
        return;

    prefetchTypeTagInstances();

    if (route.twinKnown && route.twin != nullptr)
        route.twin->prefetchHotLines();
}

void AddressInstance::prefetchTypeTagInstances() const noexcept
{
    // Tested here as well, since this method can be called without prefetchRoad.
    auto* c = route.controller;

    if (c == nullptr || ! route.isCurrent (c->getRouteGeneration()))
        return;

    for (const auto& tag : route.tags)
        if (tag.instance != nullptr)
            tag.instance->prefetchRoad();
}

void AddressInstance::prefetchHotLines() const noexcept
{
    // From the line of the listener bases, just before the first member, to the route's end.
    prefetchLines (reinterpret_cast<const char*> (&direction) - 1, &route + 1);
}

// Returns what the router reports, or false without a controller or address. For local changes
// passOn takes false as the sign to send the message itself.
bool AddressInstance::passOnToRouter (const juce::Array<juce::var>& values, OscMessageForwarder::SendFlag sendFlag)
{
    auto* c = route.controller;
    auto& r = getRoute();
    auto* a = r.address;

    if (c == nullptr || a == nullptr)
        return false;

    // The values are already on this instance: the router hands them on (to mapping
    // entities, or the destination-side twin) without writing them back. Copies: the
    // routing may change the model, and the route with it.
    const auto addressString = r.addressString;
    const auto typeString = r.typeString;
    const OscMessageForwarder::PassingOn passing (*this);
    return c->getForwarderHandle().forwardMessage (addressString, typeString, values, a->getLocation(), 1,
                                                   OscMessageForwarder::fromInstance, OscMessageForwarder::passOn, sendFlag);
}

void AddressInstance::valueTriggered (TypeTagInstance* tti, bool trigger, juce::uint64 timeTag, int source)
{
    // Set even when the value does not trigger; echoInstances uses it to tell received values from
    // untouched ones.
    hasBeenSet = true;

    if (trigger && deliveries != nullptr)
    {
        // A message with three triggering values comes through here three times but leaves once,
        // with the last time tag. The source is not kept: the closing scope passes on as a
        // message.
        passOnPending = true;
        pendingTimeTag = timeTag;
    }
    else if (trigger)
    {
        passOn (timeTag, source);
    }

    // Listeners hear of each value at once, including those whose passing on is still held back.
    callListeners ([&] (Listener& l) { l.instanceValueTriggered (this, tti, trigger, timeTag, source); });
}

// A received message is sent back out when the address echoes; otherwise an unmuted source hands
// it to the router, and a destination does nothing more. A local change is offered to the router
// first and sent only if nobody took it.
void AddressInstance::passOn (juce::uint64 timeTag, int source)
{
    auto* a = getRoute().address;

    if (source == TypeTagInstance::messageSource)
    {
        if (a != nullptr && a->isEchoOn())
        {
            send (timeTag);
        }
        else if (! isMuted() && direction == sourceSide)
        {
            ScratchValues values;
            getMessageValues (values.get());
            passOnToRouter (values.get(), OscMessageForwarder::sendOut);
        }
    }
    else if (source == TypeTagInstance::localSource && ! isMuted())
    {
        bool delivered = false;

        {
            // The inner block returns the scratch list before send() takes one of its own, which
            // keeps the nesting depth low.
            ScratchValues values;

            // A source hands on what it received, while a destination hands on the combined and
            // clipped arguments it would send.
            if (direction == sourceSide)
                getMessageValues (values.get());
            else
                buildArgumentsInto (values.get());

            delivered = passOnToRouter (values.get(), OscMessageForwarder::takeOnly);
        }

        if (! delivered)
            send (timeTag);
    }
}

// Open scopes form a chain through the stack, with the innermost in deliveries. The model lock
// keeps them strictly nested, so each destructor can simply put the outer one back.
AddressInstance::DeliveryScope::DeliveryScope (AddressInstance& ai) : instance (&ai), outer (ai.deliveries)
{
    QEL_ASSERT_MODEL_LOCK_HELD (ai.route.controller);
    ai.deliveries = this;
}

AddressInstance::DeliveryScope::~DeliveryScope()
{
    // Null once the instance is gone.
    auto* ai = instance;

    if (ai == nullptr)
        return;

    // Unlinked before passing on, so a trigger that this causes on the same instance is not taken
    // for part of the finished delivery.
    ai->deliveries = outer;

    // An inner scope returns before the exchange and leaves the flag for the outermost one. The
    // exchange clears the flag before the values leave, so a delivery opened during the routing
    // starts with nothing pending.
    if (outer != nullptr || ! std::exchange (ai->passOnPending, false))
        return;

    // The message's values are all in: they leave as one message.
    ai->passOn (ai->pendingTimeTag, TypeTagInstance::messageSource);
}
