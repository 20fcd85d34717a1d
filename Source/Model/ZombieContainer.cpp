/*
 * Owns the objects the program supplies itself: the model and transport namespaces with their
 * addresses, the default MIDI and DMX namespaces, two global roots, and an OSC address and
 * location for model events. They are inserted as children and remembered through weak handles, so
 * a handle yields null once its object is gone, and nothing is built twice while it exists.
 * createBuiltInObjects makes what is missing and binds the settings; from then on the model events
 * switch adds or removes the OSC pair. Building runs under the model lock, which nested calls take
 * again on the same thread.
 */
#include "ZombieContainer.h"
#include "Node.h"
#include "TypeTag.h"
#include "TypeTagString.h"
#include "Addresses/InternalAddress.h"
#include "Addresses/OscAddressRoot.h"
#include "Locations/InternalLocation.h"
#include "Locations/OscLocation.h"
#include "Namespaces/DefaultNamespaces.h"
#include "../Operations/Commands/CommandManager.h"
#include "../Patterns/ValueListeners.h"
#include "../Program/ScopedModelLock.h"
#include "../Program/Threading/RunUnderModelLock.h"
#include "../QelFactory.h"
#include "../SettingsModel.h"

#include <optional>

namespace
{
    constexpr int inDirection = 2;
    constexpr int bothDirections = 3;

    // A handle whose object was deleted yields null, and so does one that refers to another type;
    // the getters treat both as not built.
    template <typename Type>
    Type* as (const juce::WeakReference<Comp::Component>& handle)
    {
        return dynamic_cast<Type*> (handle.get());
    }

    // One tag of a signature. Leaving out the last two members gives an unused range of 0 to 0.
    // The lower end is no member because makeSignature sets it to 0 for every tag.
    struct TagSpec
    {
        juce::String id;
        juce::String type;
        juce::var defaultValue;
        double rangeTo = 0.0;
        bool useRanges = false;
    };

    // Tags are added in the order given, which is the order of the type string: the types s, s and
    // i give "ssi". The caller owns the result until it releases it to a node.
    std::unique_ptr<TypeTagString> makeSignature (const juce::String& id, std::initializer_list<TagSpec> tags, Controller* c)
    {
        // The last argument creates the tag list. Without it addTypeTag would return early and the
        // tags released to it would have no owner.
        auto tts = std::make_unique<TypeTagString> (id, c, true);

        for (const auto& spec : tags)
        {
            auto tag = std::make_unique<TypeTag> (spec.defaultValue, spec.id, c);
            tag->setType (spec.type);
            tag->setRangeFrom (0.0);
            tag->setRangeTo (spec.rangeTo);
            tag->setUseRanges (spec.useRanges);
            tts->addTypeTag (tag.release());
        }

        return tts;
    }

    /** A discrete receiving node of the model or transport namespace, below the parent. */
    Node* appendEventNode (Node& parent, const juce::String& name, Controller* c)
    {
        auto node = std::make_unique<Node> (name + "_Node", Node::discrete, inDirection, c, true);
        node->renameUnique (name);
        auto* added = node.release();
        // The parent owns the node from here on. The plain pointer is returned so that callers can
        // still add signatures to it.
        parent.insertSubNode (added, -1);
        return added;
    }
}

// The four Values start over sources of their own and are not connected to the settings until
// bindSettings has run.
ZombieContainer::ZombieContainer (const juce::String& containerId, Controller* c)
    : ZombieContainerInterface (containerId, c),
      switchValue (ScopedLockingValueSource::makeValue()),
      hostValue (ScopedLockingValueSource::makeValue()),
      portValue (ScopedLockingValueSource::makeValue()),
      listenPortValue (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);

    // The order of these two calls fixes the child indices: the owned components are child 0, the
    // expander addresses child 1, where getExpanderAddressCollection looks for them.
    addComposite ("OwnedComponents_Collection");
    addCollection ("Expander_Address_Collection");

    setFlag (false);
    getChild (0)->setFlag (false);
    getChild (1)->setFlag (false);

    fillMidiMessageKinds();

    // Built here, on the message thread, before the first Model asks for them.
    const ScopedModelLock modelLock (c);
    getInterpolationSpeedRoot();
    getMultiplierRoot();
}

ZombieContainer::~ZombieContainer()
{
    notifyWillBeDeleted();

    // From here on nothing reaches the built-in objects through the factory.
    if (auto* c = getController())
        if (auto* factory = c->getFactory(); factory != nullptr && factory->getZombieContainer() == this)
            factory->setZombieContainer (nullptr);

    // The address before its location, as when the switch goes off.
    removeModelOscObjects();

    // The Values were attached only if bindSettings found the settings, so they are left only in
    // that case.
    if (settingsBound)
        for (auto* v : { &switchValue, &hostValue, &portValue, &listenPortValue })
            ValueListeners::detach (*v, this);

    masterReference.clear();
    indexPointTypeTagString.reset();
}

juce::XmlElement* ZombieContainer::accept (Visitor& visitor) { return visitor.visit (*this); }

//==============================================================================
void ZombieContainer::fillMidiMessageKinds()
{
    // The two lists run in parallel: entry i of the names belongs to entry i of the numbers. The
    // blocks below add 8, 128 and 3 entries to each, 139 in all, so a new name needs its number at
    // the same place.
    midiKindNames.addArray ({ "Note", "Sustain Pedal", "Sostenuto Pedal", "Soft Pedal", "Program Change",
                              "Pitch Bend", "Aftertouch", "Channel Pressure" });

    for (int kind = 0; kind <= 7; ++kind)
        midiKindNumbers.add (kind);

    for (int n = 0; n <= 127; ++n)
    {
        midiKindNames.add ("CC " + juce::String (n));
        // The offset keeps the controllers clear of the kinds 0 to 9. CC 64 stands at index 72,
        // after the first eight entries, and has the number 1064.
        midiKindNumbers.add (1000 + n);
    }

    midiKindNames.addArray ({ "All Notes Off", "All Sound Off", "NONE" });
    midiKindNumbers.addArray ({ 8, 9, -1 });
}

void ZombieContainer::insertOwned (Comp::Component* component)
{
    // Index -1 appends. The container owns the component afterwards, so callers keep a weak handle
    // or a plain pointer and must not delete it.
    getOwnedComponents()->insertChild (component, -1, true);
}

//==============================================================================
void ZombieContainer::createBuiltInObjects()
{
    auto* c = getController();
    const ScopedModelLock modelLock (c);

    // The instances of the built-in addresses come through commands; they are no undo
    // step of the user's.
    std::optional<CommandManager::ScopedFilingSuspension> unfiled;

    // Without a controller there is no command manager to suspend. The optional keeps the
    // suspension alive to the end of the method, across all the building below.
    if (c != nullptr)
        unfiled.emplace (c->getCommandManager());

    // Each step tests first, so a second call makes only what is missing. A node root has to
    // precede its address, which is built on it.
    if (getModelNodeRoot() == nullptr)
        buildModelNamespace();

    if (getModelLocation() == nullptr)
    {
        auto* location = new InternalLocation ("Model", "ModelLocation_1", c);
        modelLocation = location;
        insertOwned (location);
    }

    if (getModelAddress() == nullptr)
        modelAddress = buildBuiltInAddress ("Model_Address", getModelNodeRoot());

    if (getTransportNodeRoot() == nullptr)
        buildTransportNamespace();

    if (getTransportAddress() == nullptr)
        transportAddress = buildBuiltInAddress ("Transport_Address", getTransportNodeRoot());

    // Must come before the switch is read, since switchValue does not refer to the setting until
    // then.
    bindSettings();

    // bindSettings attaches the listener only after the Value refers to the setting, so a switch
    // that is already on brings no notification and has to be handled here.
    if (static_cast<bool> (switchValue.getValue()))
        createModelOscObjects();

    // Called for what they build and keep; the returned pointers are not needed.
    getDefaultMidiNamespace();

    for (int direction = 1; direction <= 3; ++direction)
        getDefaultDmxNamespace (direction);
}

void ZombieContainer::buildModelNamespace()
{
    auto* c = getController();
    auto* root = new NodeRoot ("MODEL_Node_ROOT", Node::discrete, inDirection, c, true);
    root->getIDValue().setValue ("Model");
    insertOwned (root);
    modelNodeRoot = root;

    // The tags give the type string "ss" here, "s" for AddressRemoved and "ssi" for AddressMoved.
    // Changing their number, order or types changes what a message to these nodes has to carry.
    const auto added = appendEventNode (*root, "AddressAdded", c);
    added->addTypeTagString (makeSignature ("AddressAdded_TTS", { { "AddressAdded_TT", "s", 0 },
                                                                  { "AddressAdded_TT_ID", "s", 0 } }, c).release());

    const auto removed = appendEventNode (*root, "AddressRemoved", c);
    removed->addTypeTagString (makeSignature ("AddressRemoved_TTS", { { "AddressRemoved_TT", "s", 0 } }, c).release());

    // Moves are announced with the old address, the new parent and the index.
    const auto moved = appendEventNode (*root, "AddressMoved", c);
    moved->addTypeTagString (makeSignature ("AddressMoved_TTS", { { "AddressMoved_TT", "s", 0 },
                                                                  { "AddressMoved_TT_Parent", "s", 0 },
                                                                  { "AddressMoved_TT_IndexTo", "i", 0 } }, c).release());
}

void ZombieContainer::buildTransportNamespace()
{
    auto* c = getController();
    auto* root = new NodeRoot ("TransportNodeRoot", Node::discrete, inDirection, c, true);
    root->getIDValue().setValue ("Transport");
    insertOwned (root);
    transportNodeRoot = root;

    const auto play = appendEventNode (*root, "Play", c);
    // Play has two signatures, "B" and "i", so its state can come as either type. The integer one
    // uses a range of 0 to 1.
    play->addTypeTagString (makeSignature ("Play_TTS_B", { { "PlaybackState_TT_ID", "B", false } }, c).release());
    play->addTypeTagString (makeSignature ("Play_TTS_i", { { "PlaybackState_TT_ID", "i", false, 1.0, true } }, c).release());

    const auto speed = appendEventNode (*root, "PlaybackSpeed", c);
    speed->addTypeTagString (makeSignature ("PlaybackSpeed_TTS", { { "PlaybackSpeed_TT", "f", false } }, c).release());
}

InternalAddress* ZombieContainer::buildBuiltInAddress (const juce::String& name, Node* root)
{
    auto* c = getController();
    auto* address = new InternalAddress (name, c, true);
    address->setCreator (Address::createdBySystem);
    address->setNode (root, true);
    insertOwned (address);

    // The instances are made only after the address has its node and its place in the container.
    // Without a controller or a node the address is still returned, but has no instances from
    // here.
    if (c != nullptr && root != nullptr)
        c->createAddressInstancesForNode (address, nullptr, AddressInstance::sourceSide, root);

    return address;
}

// Does not look for an existing root; the two getters do that and store the handle. The name
// "Multiplier" gives the signature Multiplier_TTS with a single tag, Multiplier_TT_ID, of type f.
Node* ZombieContainer::buildGlobalRoot (const juce::String& name)
{
    auto* c = getController();
    auto* root = new NodeRoot (name, Node::continuous, bothDirections, c, true);
    root->addTypeTagString (makeSignature (name + "_TTS", { { name + "_TT_ID", "f", 0 } }, c).release());
    insertOwned (root);
    return root;
}

//==============================================================================
void ZombieContainer::bindSettings()
{
    auto* c = getController();
    auto* settings = c != nullptr ? c->getSettingsModel() : nullptr;

    // Without settings the flag stays false, so a later call can still bind. Once bound, a further
    // call returns here and does not attach the listeners a second time.
    if (settings == nullptr || settingsBound)
        return;

    ValueListeners::referTo (switchValue, settings->getModelEventsSwitchValue());
    ValueListeners::referTo (hostValue, settings->getModelEventsIPValue());
    ValueListeners::referTo (portValue, settings->getModelEventsPortValue());
    ValueListeners::referTo (listenPortValue, settings->getIncomingModelPortValue());

    for (auto* v : { &switchValue, &hostValue, &portValue, &listenPortValue })
        ValueListeners::attach (*v, this);

    settingsBound = true;
}

void ZombieContainer::createModelOscObjects()
{
    auto* c = getController();
    const ScopedModelLock modelLock (c);

    // Both createBuiltInObjects and the switch lead here, so the pair may already exist.
    if (getModelOscAddress() != nullptr)
        return;

    auto* address = new OscAddressRoot ("Model External OSC Address", c, true);
    address->setCreator (Address::createdBySystem);

    // The location's settings are the program's settings.
    auto* location = new OscLocation ({}, OscLocation::SharedSettings { hostValue, portValue, listenPortValue }, true,
                                      "Model External OSC Location", c);

    // The address is given its location before either is inserted. Both then become children of
    // their own, which is why removal has to take out each one.
    address->setLocation (location, true);
    insertOwned (address);
    insertOwned (location);
    modelOscAddress = address;
    modelOscLocation = location;

    // Held by the container directly, not as a child. Switching off leaves it in place, and the
    // next creation replaces and destroys it, so a pointer from getIndexPointTypeTagString must
    // not be kept beyond that.
    indexPointTypeTagString = makeSignature ("IP_TTS", { { "CELL_TT", "f", 0, 1.0, true } }, c);
}

void ZombieContainer::removeModelOscObjects()
{
    const ScopedModelLock modelLock (getController());
    auto* owned = getOwnedComponents();

    // The address first: it must not take the closing location for a deleted one of its own.
    if (auto* address = modelOscAddress.get())
        owned->removeChild (address, true, true);

    // An empty handle is passed over, so calling this with nothing built changes nothing. The
    // destructor and a switch that is already off rely on that.
    if (auto* location = modelOscLocation.get())
        owned->removeChild (location, true, true);
}

void ZombieContainer::valueChanged (juce::Value& value)
{
    Comp::Composite::valueChanged (value);

    // Host and ports need nothing here: the location shares those Values.
    if (value.refersToSameSourceAs (switchValue))
        applyModelEventsSwitch();
}

void ZombieContainer::applyModelEventsSwitch()
{
    auto* c = getController();

    // Without a controller there is nothing to lock or to post through, so the switch is followed
    // at once.
    if (c == nullptr)
    {
        followModelEventsSwitch();
        return;
    }

    // This runs under the setting's own lock: the model lock is only tried here, and
    // when another thread holds it the switch follows on the message thread.
    juce::WeakReference<ZombieContainer> self (this);
    // The weak reference covers a posted call that runs after the container is gone.
    runUnderModelLockOrPost (*c, LaterOn::messageThread, [self]
    {
        if (auto* container = self.get())
            container->followModelEventsSwitch();
    });
}

void ZombieContainer::followModelEventsSwitch()
{
    // The switch is read when this runs and is not passed in. If it went on and off again before a
    // posted call ran, that call finds it off and removes the pair.
    if (static_cast<bool> (switchValue.getValue()))
        createModelOscObjects();
    else
        removeModelOscObjects();
}

//==============================================================================
MidiNodeRoot* ZombieContainer::getDefaultMidiNamespace()
{
    auto* c = getController();
    const ScopedModelLock modelLock (c);

    if (auto* existing = as<MidiNodeRoot> (defaultMidiNamespace))
        return existing;

    auto* factory = c != nullptr ? c->getFactory() : nullptr;

    // No handle is stored in this case, so the next call tries again.
    if (factory == nullptr)
        return nullptr;

    auto* root = DefaultNamespaces::buildMidiNamespace (*factory).release();
    insertOwned (root);
    defaultMidiNamespace = root;
    return root;
}

int ZombieContainer::dmxSlotOf (int direction)
{
    // 1 gives slot 0, 2 gives slot 1, and every other direction gives slot 2.
    return direction == 1 ? 0 : (direction == 2 ? 1 : 2);
}

DmxNodeRoot* ZombieContainer::getDefaultDmxNamespace (int direction)
{
    auto* c = getController();
    const ScopedModelLock modelLock (c);
    // Taken as a reference, so that the assignment further down fills the slot itself.
    auto& handle = defaultDmxNamespaces[dmxSlotOf (direction)];

    if (auto* existing = as<DmxNodeRoot> (handle))
        return existing;

    auto* factory = c != nullptr ? c->getFactory() : nullptr;

    if (factory == nullptr)
        return nullptr;

    // Folds the direction as dmxSlotOf does: 3 and, say, 7 share slot 2, and the namespace kept
    // there is built for 3.
    auto* root = DefaultNamespaces::buildDmxNamespace (*factory, direction == 1 || direction == 2 ? direction : 3).release();
    insertOwned (root);
    handle = root;
    return root;
}

Node* ZombieContainer::getInterpolationSpeedRoot()
{
    // The lock covers both the test and the building, so two threads asking at the same time get
    // the same root.
    const ScopedModelLock modelLock (getController());

    if (auto* existing = as<Node> (interpolationSpeedRoot))
        return existing;

    auto* root = buildGlobalRoot ("InterpolationSpeed");
    interpolationSpeedRoot = root;
    return root;
}

Node* ZombieContainer::getMultiplierRoot()
{
    const ScopedModelLock modelLock (getController());

    // If the root has been deleted, the handle is empty and a new one is built, so the result may
    // differ from an earlier call's.
    if (auto* existing = as<Node> (multiplierRoot))
        return existing;

    auto* root = buildGlobalRoot ("Multiplier");
    multiplierRoot = root;
    return root;
}

NodeRoot* ZombieContainer::getModelNodeRoot()
{
    // Null before the namespace is built and after its root is deleted; createBuiltInObjects
    // decides by that whether to build. The plain getters below work the same way and build
    // nothing.
    const ScopedModelLock modelLock (getController());
    return as<NodeRoot> (modelNodeRoot);
}

InternalAddress* ZombieContainer::getModelAddress()
{
    const ScopedModelLock modelLock (getController());
    return as<InternalAddress> (modelAddress);
}

InternalLocation* ZombieContainer::getModelLocation()
{
    const ScopedModelLock modelLock (getController());
    return as<InternalLocation> (modelLocation);
}

NodeRoot* ZombieContainer::getTransportNodeRoot()
{
    const ScopedModelLock modelLock (getController());
    return as<NodeRoot> (transportNodeRoot);
}

InternalAddress* ZombieContainer::getTransportAddress()
{
    const ScopedModelLock modelLock (getController());
    return as<InternalAddress> (transportAddress);
}

Address* ZombieContainer::getModelOscAddress()
{
    // The lock is let go on return, and the switch can remove this address later. A caller that
    // goes on using the pointer while other threads run has to hold the model lock itself.
    const ScopedModelLock modelLock (getController());
    return as<Address> (modelOscAddress);
}

OscLocation* ZombieContainer::getModelOscLocation()
{
    const ScopedModelLock modelLock (getController());
    return as<OscLocation> (modelOscLocation);
}

Comp::Collection* ZombieContainer::getExpanderAddressCollection()
{
    return dynamic_cast<Comp::Collection*> (getChild (1));
}

TypeTagString* ZombieContainer::getIndexPointTypeTagString()
{
    const ScopedModelLock modelLock (getController());
    // Null until the OSC objects have been created for the first time.
    return indexPointTypeTagString.get();
}
