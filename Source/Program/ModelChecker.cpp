/*
 * Answers questions about the model: which address instance a message matches, which objects use a
 * given one, and which names are free. With a controller, instance lookups go through an index
 * that is brought up to date under the model lock before it is read; without one, they walk the
 * address trees. Lookups that miss in the model go on to the built-in objects, which the factory's
 * container holds outside it. Most queries start from getLiveModel, so a model under destruction
 * counts as none.
 */
#include "ModelChecker.h"
#include "AddressLookupIndex.h"
#include "Controller.h"
#include "ScopedModelLock.h"
#include "../Platform/Threads/ScopedOuterLock.h"
#include "../Patterns/Composite/Composite.h"
#include "../Model/Address.h"
#include "../Model/MappingEntity.h"
#include "../Model/Model.h"
#include "../Model/Node.h"
#include "../Model/ZombieContainerInterface.h"
#include "../Model/Namespaces/DmxNodeRoot.h"
#include "../Model/Namespaces/MidiNodeRoot.h"
#include "../Model/Addresses/InternalAddress.h"
#include "../Model/Presets/AiPresetTuple.h"
#include "../Model/Presets/NodePreset.h"
#include "../Model/TimelineLanes/ClipKeyframe.h"
#include "../Model/TimelineLanes/ClipLane.h"
#include "../Model/TimelineLanes/GlobalTransport.h"
#include "../Model/TimelineLanes/MessageClip.h"
#include "../Model/TimelineLanes/TimelineLane.h"
#include "../QelFactory.h"

#include <cstring>

ModelChecker::ModelChecker() : index (std::make_unique<AddressLookupIndex>()) {}
ModelChecker::~ModelChecker() = default;

// The index describes one particular model, so it is emptied with every change of model and filled
// again by the next lookup. Without a controller there is no model lock, and the checker's own
// lock stands in.
void ModelChecker::setModel (Model* m)
{
    const juce::ScopedLock sl (controller != nullptr ? controller->getModelLock() : ownLock);
    model = m;
    modelWasSet = m != nullptr;
    index->clear();
    largeIndex = false;
}

Model* ModelChecker::getModel() const noexcept
{
    return model.get();
}

// True only after a model was set and has since been destroyed or begun its destruction. Before
// the first setModel, and after setModel (nullptr), it answers false, so having no model is not
// the same as having lost one.
bool ModelChecker::isModelGone() const
{
    return modelWasSet && getLiveModel() == nullptr;
}

// Unlike getModel, this also refuses a model that still exists but is being torn down, whose
// children may already be going away.
Model* ModelChecker::getLiveModel() const
{
    auto* m = model.get();
    return m != nullptr && ! m->isBeingDestroyed() ? m : nullptr;
}


bool ModelChecker::isNameTaken (const juce::String& name, const Comp::Component* component) const
{
    // Needs a component that has a parent; makeUniqueName checks both before it asks.
    return component->getParent()->hasChildNamed (name, component);
}

// A free name comes back unchanged, as does any name for a component without a parent. A taken
// "cue" becomes "cue1" if that is free. Otherwise the trailing digits are cut and a number is
// counted up from the sibling count: with 5 children, a taken "cue7" tries "cue5", then "cue6",
// and so on. The loop ends because the siblings are finite in number.
juce::String ModelChecker::makeUniqueName (const juce::String& name, const Comp::Component* component) const
{
    // This text is never given out as a name; "new" takes its place and goes through the same
    // steps.
    if (name == "nullptr")
        return makeUniqueName ("new", component);

    if (component == nullptr || component->getParent() == nullptr || ! isNameTaken (name, component))
        return name;

    const auto digits = name.length() - name.trimCharactersAtEnd ("0123456789").length();
    auto stem = name.dropLastCharacters (digits);

    if (digits == 0)
    {
        const auto candidate = name + "1";

        if (! isNameTaken (candidate, component))
            return candidate;
    }

    // Counting up from the number of siblings keeps names reproducible.
    for (int n = component->getParent()->getNumChildren();; ++n)
    {
        const auto candidate = stem + juce::String (n);

        if (candidate != name && ! isNameTaken (candidate, component))
            return candidate;
    }
}

// Turns "/synth/1/freq/" into "synth_1_freq". Slashes at both ends are dropped first, so that they
// leave no underscores; a text of slashes alone gives an empty name.
juce::String ModelChecker::addressToName (const juce::String& text)
{
    auto name = text;

    while (name.endsWithChar ('/'))
        name = name.dropLastCharacters (1);

    if (name.isEmpty())
        return {};

    while (name.startsWithChar ('/'))
        name = name.substring (1);

    return name.replaceCharacter ('/', '_');
}

namespace
{
    void recheckAddressTree (Address* address)
    {
        if (address == nullptr)
            return;

        // Only instances marked dirty rebuild their address string, so a walk over an unchanged
        // tree changes nothing.
        for (int i = 0; i < address->getNumAddressInstances(); ++i)
            if (auto* instance = address->getAddressInstance (i); instance != nullptr && instance->isAddressDirty())
                instance->updateAddressString();

        for (int i = 0; i < address->getNumSubAddresses(); ++i)
            recheckAddressTree (address->getSubAddress (i));
    }
}

void ModelChecker::recheckAllAddresses()
{
    auto* m = getLiveModel();

    if (m == nullptr)
        return;

    // Every instance marked dirty is recorded for the index, which reads the address of
    // each that the walk reaches as it takes the record in.
    if (controller != nullptr)
    {
        const juce::ScopedLock sl (controller->getModelLock());
        bringIndexUpToDate (*m);
        return;
    }

    // Without a controller there is no record of changes to work from, so the whole model is
    // walked.
    for (int i = 0; i < m->getNumAddresses(); ++i)
        recheckAddressTree (m->getAddress (i));
}

// Call this with the model lock held and a controller set: it takes the controller's recorded
// changes, and once taken they are gone from the record, so they must reach the index here. When
// the model and its structure generation are those the index already covers, it returns at once,
// which makes it cheap enough to call before every lookup.
void ModelChecker::bringIndexUpToDate (Model& m) const
{
    if (index->isCurrent (&m, controller->getModelStructureGeneration()))
        return;

    index->update (m, controller->getLookupChanges().take());

    // What a message reads of one address pair is some 2 KiB: below this many keys it
    // stays in a core's own cache, and reading ahead would only cost instructions.
    constexpr int readAheadFromKeys = 256;
    // Relaxed is enough, because the flag only decides whether reading ahead pays and never
    // affects what a lookup finds.
    largeIndex.store (index->getNumKeys() >= readAheadFromKeys, std::memory_order_relaxed);
}

const AddressLookupIndex& ModelChecker::getUpToDateLookupIndex()
{
    if (controller != nullptr)
    {
        const juce::ScopedLock sl (controller->getModelLock());

        if (auto* m = getLiveModel())
            bringIndexUpToDate (*m);
    }

    // The lock above ends before the caller reads the index, so a caller that needs it to stay
    // unchanged while reading holds the model lock itself. Without a controller or a live model
    // the index is returned as it stands.
    return *index;
}

//==============================================================================
// Lookups
AddressInstance* ModelChecker::findInTree (Address* address, const juce::String& addressPattern, juce::int64 addressHash,
                                           const juce::String& typeTags, juce::int64 typeHash, int direction)
{
    if (address == nullptr)
        return nullptr;

    // The address's own instances come before those of its sub-addresses, depth first. When
    // several would match, this order decides which one is returned.
    for (int i = 0; i < address->getNumAddressInstances(); ++i)
    {
        auto* instance = address->getAddressInstance (i);

        if (instance == nullptr || instance->getDirection() != direction)
            continue;

        // The address string may be out of date, and the hash compared below belongs to it, so it
        // is refreshed first.
        instance->updateAddressString();
        auto* tts = instance->getTypeTagString();

        if (tts == nullptr || instance->getAddressHash() != addressHash || tts->getTypeStringHash() != typeHash)
            continue;

        // Hashes are easy to collide: only equal strings match.
        if (instance->getAddressString() == addressPattern && tts->getTypeString() == typeTags)
            return instance;
    }

    for (int i = 0; i < address->getNumSubAddresses(); ++i)
        if (auto* found = findInTree (address->getSubAddress (i), addressPattern, addressHash, typeTags, typeHash, direction))
            return found;

    return nullptr;
}

AddressInstance* ModelChecker::findAddressInstanceIn (Address* address, const juce::String& addressPattern,
                                                      const juce::String& typeTags, int direction)
{
    // Both hashes are computed once here, not again at every level of the recursion.
    return findInTree (address, addressPattern, addressPattern.hashCode64(), typeTags, typeTags.hashCode64(), direction);
}

AddressInstance* ModelChecker::findInBuiltIns (const juce::String& addressPattern, juce::int64 addressHash,
                                               const juce::String& typeTags, juce::int64 typeHash,
                                               int direction, Location* source)
{
    // The built-in addresses are not in the model's own list, so they need this separate search.
    // The location is compared on the built-in address itself, before its tree is entered, whereas
    // the walk over the model compares the location of the instance found.
    for (auto* builtIn : { getBuiltInModelAddress(), getBuiltInTransportAddress() })
        if (builtIn != nullptr && builtIn->getLocation() == source)
            if (auto* found = findInTree (builtIn, addressPattern, addressHash, typeTags, typeHash, direction))
                return found;

    return nullptr;
}

AddressInstance* ModelChecker::findAddressInstanceByWalk (const juce::String& addressPattern, const juce::String& typeTags,
                                                          int direction, Location* source)
{
    const juce::ScopedLock sl (controller != nullptr ? controller->getModelLock() : ownLock);
    auto* m = getLiveModel();

    if (m == nullptr)
        return nullptr;

    // Hashed once for all trees and for the built-ins after them.
    const auto addressHash = addressPattern.hashCode64();
    const auto typeHash = typeTags.hashCode64();

    for (int i = 0; i < m->getNumAddresses(); ++i)
    {
        // The first match of a tree decides for the whole tree.
        auto* found = findInTree (m->getAddress (i), addressPattern, addressHash, typeTags, typeHash, direction);

        // If the first match in a tree lies on another location, the search moves to the next
        // top-level address, even if a later instance of the same tree would fit the source.
        if (found != nullptr && AddressLookupIndex::locationOf (found) == source)
            return found;
    }

    return findInBuiltIns (addressPattern, addressHash, typeTags, typeHash, direction, source);
}

AddressInstance* ModelChecker::findAddressInstance (const juce::String& addressPattern, const juce::String& typeTags,
                                                    int direction, Location* source)
{
    // The index needs the controller's lock, generation and change record, so without a controller
    // the slower walk answers.
    if (controller == nullptr)
        return findAddressInstanceByWalk (addressPattern, typeTags, direction, source);

    // On the message road, nested in the router's hold.
    const ScopedOuterLock sl (controller->getModelLock());
    auto* m = getLiveModel();

    if (m == nullptr)
        return nullptr;

    // The record is taken with the generation it covers: a change made while the index
    // takes it in leaves it stale.
    bringIndexUpToDate (*m);

    const auto addressHash = addressPattern.hashCode64();
    const auto typeHash = typeTags.hashCode64();

    if (auto* found = index->find (addressPattern, addressHash, typeTags, typeHash, direction, source))
        return found;

    // The built-ins come last, as in the walk, so an instance in the model takes precedence over a
    // built-in one with the same address and tags.
    return findInBuiltIns (addressPattern, addressHash, typeTags, typeHash, direction, source);
}

// Takes no lock and refreshes nothing. The cheap test comes first, and a stale index means no
// reading ahead, since only a current one may be followed to its instances.
bool ModelChecker::isReadingAheadWorthIt() const noexcept
{
    if (! mayReadAhead() || controller == nullptr)
        return false;

    auto* m = getLiveModel();
    return m != nullptr && index->isCurrent (m, controller->getModelStructureGeneration());
}

void ModelChecker::prefetchLookup (const juce::String& addressPattern, const juce::String& typeTags,
                                   int direction) const noexcept
{
    // Only warms the cache for a findAddressInstance to come; leaving it out changes no result.
    if (isReadingAheadWorthIt())
        index->prefetch (addressPattern.hashCode64(), typeTags.hashCode64(), direction);
}

void ModelChecker::prefetchRoad (const juce::String& addressPattern, const juce::String& typeTags,
                                 int direction) const noexcept
{
    // Goes a step further than prefetchLookup: it follows the index to an instance, which then
    // reads ahead what handling the message needs. The match here is by hashes alone, so the
    // instance may be the wrong one; the real lookup still compares the strings.
    if (isReadingAheadWorthIt())
        if (auto* instance = index->firstInstanceOf (addressPattern.hashCode64(), typeTags.hashCode64(), direction))
            instance->prefetchRoad();
}

//==============================================================================
// Finders
Comp::Component* ModelChecker::findComponentByPath (const juce::String& path, Comp::Component* root) const
{
    // The given root is searched first and the built-in objects second, so the model's own
    // component wins when both know the path. If the model is gone, the root may have gone with it
    // and is not touched.
    if (root != nullptr && ! isModelGone())
        if (auto* found = Comp::findComponentByPath (root, path))
            return found;

    return Comp::findComponentByPath (getBuiltInContainer(), path);
}

Comp::Component* ModelChecker::findComponentById (const juce::String& id, Comp::Component* root) const
{
    // The same order and the same guard as for paths.
    if (root != nullptr && ! isModelGone())
        if (auto* found = Comp::findComponentById (root, id))
            return found;

    return Comp::findComponentById (getBuiltInContainer(), id);
}

AddressInstance* ModelChecker::findAddressInstanceOf (int direction, Address* address, TypeTagString* tts, Node* node) const
{
    if (address == nullptr || isModelGone())
        return nullptr;

    // The string's own instances are usually far fewer than the address's (a namespace of
    // thousands of nodes bound by one address): ask whichever are fewer.
    if (tts != nullptr && tts->getNumStringListeners() < address->getNumAddressInstances())
        return tts->findListeningInstance (address, node, direction);

    // Compares pointers, so a null type-tag string or node is a valid question: it finds an
    // instance that has none.
    for (int i = 0; i < address->getNumAddressInstances(); ++i)
        if (auto* instance = address->getAddressInstance (i))
            if (instance->getTypeTagString() == tts && instance->getNode() == node && instance->getDirection() == direction)
                return instance;

    return nullptr;
}

// Prefers the first OSC location that no address uses. If all are in use it returns the last of
// them, and null only when the model has no OSC location. With A used and B and C free the answer
// is B; with all three used it is C.
Location* ModelChecker::findDefaultOscLocation() const
{
    auto* m = getLiveModel();

    if (m == nullptr)
        return nullptr;

    Location* lastOsc = nullptr;

    for (int i = 0; i < m->getNumLocations(); ++i)
    {
        auto* location = m->getLocation (i);

        if (location == nullptr || location->getLocationType() != Location::osc)
            continue;

        juce::Array<Address*> users;
        findAddressesOnLocation (location, users);

        if (users.isEmpty())
            return location;

        lastOsc = location;
    }

    return lastOsc;
}

// Returns the first root of this kind that no address uses. The direction matters only for the DMX
// fallback.
Node* ModelChecker::findFreeNodeRoot (int kind, int direction) const
{
    auto* m = getLiveModel();

    if (m == nullptr)
        return nullptr;

    for (int i = 0; i < m->getNumNodes(); ++i)
    {
        auto* root = m->getNode (i);

        if (root == nullptr || root->getNamespaceType() != kind)
            continue;

        juce::Array<Address*> users;
        findAddressesUsingNode (root, users);

        if (users.isEmpty())
            return root;
    }

    // With no unused root left, MIDI and DMX fall back on the container's default namespaces,
    // which are shared and may already be in use.
    if (kind == Node::midiNamespace)
        return getDefaultMidiNamespace();

    if (kind == Node::dmxNamespace)
        return getDefaultDmxNamespace (direction);

    // For other kinds only the model's very last node is considered: it is returned, though in
    // use, if its kind fits, and otherwise the answer is null.
    auto* last = m->getNumNodes() > 0 ? m->getNode (m->getNumNodes() - 1) : nullptr;
    return last != nullptr && last->getNamespaceType() == kind ? last : nullptr;
}

//==============================================================================
// Collectors
namespace
{
    // Visits an address before its sub-addresses, so collected results come in tree order. The
    // visitor is passed on by reference, so one lambda with its captures serves the whole walk.
    template <typename Visit>
    void forEachAddress (Address* address, Visit&& visit)
    {
        if (address == nullptr)
            return;

        visit (address);

        for (int i = 0; i < address->getNumSubAddresses(); ++i)
            forEachAddress (address->getSubAddress (i), visit);
    }

    template <typename Visit>
    void forEachAddress (Model& m, Visit&& visit)
    {
        for (int i = 0; i < m.getNumAddresses(); ++i)
            forEachAddress (m.getAddress (i), visit);
    }

    // The same parent-first walk for mapping entities and their sub-entities.
    template <typename Visit>
    void forEachEntity (MappingEntity* entity, Visit&& visit)
    {
        if (entity == nullptr)
            return;

        visit (entity);

        for (int i = 0; i < entity->getNumSubEntities(); ++i)
            forEachEntity (entity->getSubEntity (i), visit);
    }

    template <typename Visit>
    void forEachEntity (Model& m, Visit&& visit)
    {
        for (int i = 0; i < m.getNumMappingEntities(); ++i)
            forEachEntity (m.getMappingEntity (i), visit);
    }
}

// Adds to the caller's array without clearing it, as the other collectors do, so several searches
// can be gathered into one list without duplicates.
void ModelChecker::findAddressesUsingNode (Node* node, juce::Array<Address*>& found) const
{
    auto* m = getLiveModel();

    if (m == nullptr || node == nullptr)
        return;

    forEachAddress (*m, [&] (Address* a)
    {
        // An address counts when it is bound to the given node or to one above it. Asked about a
        // child of root R, this finds addresses bound to R; asked about R, it does not find those
        // bound to the child.
        if (auto* bound = a->getNode(); bound != nullptr && isSameOrDescendantNode (node, bound))
            found.addIfNotAlreadyThere (a);
    });
}

void ModelChecker::findAddressesOnLocation (Location* location, juce::Array<Address*>& found) const
{
    auto* m = getLiveModel();

    if (m == nullptr || location == nullptr)
        return;

    forEachAddress (*m, [&] (Address* a)
    {
        if (a->getLocation() == location)
            found.addIfNotAlreadyThere (a);
    });
}

void ModelChecker::findInstancesUsingTypeTagString (TypeTagString* tts, juce::Array<AddressInstance*>& found) const
{
    auto* m = getLiveModel();

    if (m == nullptr || tts == nullptr)
        return;

    // The index holds every instance the walk meets, by type-tag string.
    if (controller != nullptr)
    {
        // Held across both steps, so that the index cannot change between being refreshed and
        // being read.
        const juce::ScopedLock sl (controller->getModelLock());
        bringIndexUpToDate (*m);
        index->findInstancesUsing (*m, tts, found);
        return;
    }

    forEachAddress (*m, [&] (Address* a)
    {
        for (int i = 0; i < a->getNumAddressInstances(); ++i)
            if (auto* instance = a->getAddressInstance (i); instance != nullptr && instance->getTypeTagString() == tts)
                found.addIfNotAlreadyThere (instance);
    });
}

void ModelChecker::findEntityInstancesOfAddress (Address* address, juce::Array<AddressInstance*>& found, bool allKinds) const
{
    auto* m = getLiveModel();

    if (m == nullptr || address == nullptr)
        return;

    forEachEntity (*m, [&] (MappingEntity* entity)
    {
        const int kind = entity->getMappingEntityType();

        // Unless all kinds are asked for, entities of kinds 2 and 3 are left out, but the walk
        // still goes on to their sub-entities.
        if (! allKinds && (kind == 2 || kind == 3))
            return;

        // Instances must belong to exactly this address; those of its sub-addresses do not count.
        // One that serves as both source and destination is added once.
        for (int i = 0; i < entity->getNumSourceInstances(); ++i)
            if (auto* instance = entity->getSourceInstance (i); instance != nullptr && instance->getAddress() == address)
                found.addIfNotAlreadyThere (instance);

        for (int i = 0; i < entity->getNumDestinationInstances(); ++i)
            if (auto* instance = entity->getDestinationInstance (i); instance != nullptr && instance->getAddress() == address)
                found.addIfNotAlreadyThere (instance);
    });
}

void ModelChecker::findMappingEntitiesUsingInstance (AddressInstance* instance, juce::Array<MappingEntity*>& found) const
{
    auto* m = getLiveModel();

    if (m == nullptr || instance == nullptr)
        return;

    forEachEntity (*m, [&] (MappingEntity* entity)
    {
        if (entity->hasSourceInstance (instance) || entity->hasDestinationInstance (instance))
            found.addIfNotAlreadyThere (entity);
    });
}

//==============================================================================
// Nodes
Node* ModelChecker::getParentNode (const Node* node)
{
    // Nodes hang in a list component that belongs to the parent node, so the parent is two steps
    // up. For a root node the owner of the list is no Node, the cast gives null, and climbing
    // loops end there.
    auto* list = node != nullptr ? node->getParent() : nullptr;
    return list != nullptr ? dynamic_cast<Node*> (list->getParent()) : nullptr;
}

// The first argument is the lower one. In a chain R, C, L from the top down, (L, R) is true and
// (R, L) is false. A null on either side gives false.
bool ModelChecker::isSameOrDescendantNode (const Node* a, const Node* b)
{
    if (b == nullptr)
        return false;

    for (auto* n = a; n != nullptr; n = getParentNode (n))
        if (n == b)
            return true;

    return false;
}

// Climbs from node to node and so stops at the topmost Node, unlike findTreeRoot.
Node* ModelChecker::findRootNode (Node* node)
{
    if (node == nullptr)
        return nullptr;

    while (auto* parent = getParentNode (node))
        node = parent;

    return node;
}

// Climbs through every kind of parent, so for a node inside a model it ends at the top component
// of the whole tree, not at a Node.
Comp::Component* ModelChecker::findTreeRoot (Node* node)
{
    Comp::Component* c = node;

    while (c != nullptr && c->getParent() != nullptr)
        c = c->getParent();

    return c;
}

//==============================================================================
// Type tags
namespace
{
    // Called per matrix cell and message: the sets are searched without making texts.
    bool isOneOf (juce::juce_wchar c, const char* set) noexcept
    {
        // Zero is excluded because strchr also finds the terminator. Characters from 128 up are
        // excluded because strchr narrows its argument to a char: U+0173 would otherwise pass for
        // "s", which is 0x73.
        return c > 0 && c < 128 && std::strchr (set, static_cast<int> (c)) != nullptr;
    }

    bool isKnownTag (const juce::String& tag)
    {
        return tag.length() == 1 && isOneOf (tag[0], "sifNIBbt");
    }
}

// The order of the tests matters. An unknown tag on either side gives 1, equal tags among s, B, b
// and t give 4, and i and f in any combination, equal ones included, give 2. What remains gives 7,
// such as "s" to "i", but also "N" to "N", which the test for equal tags leaves out.
int ModelChecker::getTypeTagConversion (const juce::String& source, const juce::String& target)
{
    if (! isKnownTag (source) || ! isKnownTag (target))
        return 1;

    if (source == target && isOneOf (source[0], "sBbt"))
        return 4;

    const auto isNumber = [] (const juce::String& t) { return t == "i" || t == "f"; };

    if (isNumber (source) && isNumber (target))
        return 2;

    return 7;
}

// Case matters: "b" gives 7 and "B" gives 8. Any other text, the empty one included, gives 1.
int ModelChecker::getValueKindForTypeTag (const juce::String& tag)
{
    if (tag == "s")                              return 4;
    if (tag == "i" || tag == "t")                return 3;
    if (tag == "f")                              return 2;
    if (tag == "N" || tag == "I" || tag == "b")  return 7;
    if (tag == "B")                              return 8;
    return 1;
}

//==============================================================================
// The container of built-in objects, reached through the factory.
ZombieContainerInterface* ModelChecker::getZombieContainer() const
{
    // Null as long as no factory is set. The getters below pass that null on, so their callers
    // check for it.
    return factory != nullptr ? factory->getZombieContainer() : nullptr;
}

Comp::Component* ModelChecker::getBuiltInContainer() const { return getZombieContainer(); }

Address* ModelChecker::getBuiltInModelAddress() const
{
    auto* container = getZombieContainer();
    return container != nullptr ? container->getModelAddress() : nullptr;
}

Address* ModelChecker::getBuiltInTransportAddress() const
{
    auto* container = getZombieContainer();
    return container != nullptr ? container->getTransportAddress() : nullptr;
}

Address* ModelChecker::getBuiltInModelOscAddress() const
{
    // An address set explicitly takes precedence over the container's; setting null brings the
    // container's back.
    if (auto* given = builtInModelOscAddress.get())
        return given;

    auto* container = getZombieContainer();
    return container != nullptr ? container->getModelOscAddress() : nullptr;
}

void ModelChecker::setBuiltInModelOscAddress (Address* a) { builtInModelOscAddress = a; }

namespace
{
    bool isRecording (const Model& m)
    {
        auto* transport = m.getGlobalTransport();
        return transport != nullptr && transport->isRecording();
    }
}

// True when a recording lane of this address has at least one keyframe and is not recording at the
// moment. A lane counts as recording only if it is armed and the global transport records, so an
// armed lane still plays back while the transport is not recording. One recording lane does not
// settle the answer, since another lane of the same address may still play.
bool ModelChecker::isPlayedBackByClipLane (Address* address) const
{
    auto* m = model.get();

    if (address == nullptr || m == nullptr)
        return false;

    const int count = m->getNumRecordingLanes();

    // A lane with clips to play takes the address's input over, unless it records it.
    for (int i = 0; i < count; ++i)
        if (auto* lane = m->getRecordingLane (i); lane != nullptr && lane->getAddress() == address)
            if (auto* keyLane = lane->getKeyLane(); keyLane != nullptr && keyLane->getNumKeyframes() > 0)
                if (! static_cast<bool> (lane->getArmedValue().getValue()) || ! isRecording (*m))
                    return true;

    return false;
}

namespace
{
    bool isSameOrBelowAddress (const Address* address, const Address* target)
    {
        // Climbs two steps at a time, as getParentNode does for nodes: from the address to its
        // list, then to the list's owner. A null address gives false.
        for (auto* a = address; a != nullptr;)
        {
            if (a == target)
                return true;

            auto* list = a->getParent();
            a = list != nullptr ? dynamic_cast<const Address*> (list->getParent()) : nullptr;
        }

        return false;
    }

    // What counts as a match depends on the target's type. An instance must be the tuple's own, an
    // address must be that instance's address or one above it, and a node must be the tuple's node
    // or one above it. Any other component never matches.
    bool recordedFor (const AiPresetTuple& tuple, Comp::Component* target)
    {
        auto* instance = tuple.getAddressInstance();

        if (instance != nullptr && instance == target)
            return true;

        if (auto* address = dynamic_cast<Address*> (target))
            return instance != nullptr && isSameOrBelowAddress (instance->getAddress(), address);

        if (auto* node = dynamic_cast<Node*> (target))
            return ModelChecker::isSameOrDescendantNode (tuple.getNode(), node);

        return false;
    }
}

bool ModelChecker::hasClipKeyframesFor (Comp::Component* target, TimelineLane* lane, int direction) const
{
    if (target == nullptr || lane == nullptr)
        return false;

    // Taken before the keyframes are read, and held until the answer is known, because the walk
    // follows raw pointers from keyframe to clip to preset to tuple.
    const ScopedModelLock modelLock (controller);

    for (auto* keyframe : lane->getKeyframes())
    {
        // Each step passes null on, so a keyframe of another type, one without a clip or a clip
        // without a preset simply contributes no tuples.
        auto* placed = dynamic_cast<ClipKeyframe*> (keyframe);
        auto* clip = placed != nullptr ? placed->getMessageClip() : nullptr;
        auto* state = clip != nullptr ? clip->getNodePreset() : nullptr;

        for (int i = 0; state != nullptr && i < state->getNumTuples(); ++i)
        {
            auto* tuple = dynamic_cast<AiPresetTuple*> (state->getTuple (i));
            // Direction 1 looks at the tuple's key lane, any other value at its interpolated lane.
            // The lane must hold at least one keyframe; an empty one does not count as recorded.
            auto* tupleLane = tuple == nullptr ? nullptr : direction == 1 ? tuple->getKeyLane() : tuple->getInterpolatedLane();

            if (tupleLane != nullptr && tupleLane->getNumKeyframes() > 0 && recordedFor (*tuple, target))
                return true;
        }
    }

    return false;
}

Node* ModelChecker::getDefaultMidiNamespace() const
{
    auto* container = getZombieContainer();
    return container != nullptr ? container->getDefaultMidiNamespace() : nullptr;
}

// The direction is handed to the container, which chooses the namespace; MIDI has a single default
// for both.
Node* ModelChecker::getDefaultDmxNamespace (int direction) const
{
    auto* container = getZombieContainer();
    return container != nullptr ? container->getDefaultDmxNamespace (direction) : nullptr;
}
