#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class Address;
class AddressInstance;
class AddressLookupIndex;
class Controller;
class Location;
class MappingEntity;
class Model;
class Node;
class QelFactory;
class TimelineLane;
class TypeTagString;
class ZombieContainerInterface;

namespace Comp { class Component; }

/** The engine's query service over the model tree: lookups for routing, finders by
    path and ID, collectors, unique names and type-tag classification.

    While the model is being destroyed (or gone) every finder answers null and every
    collector collects nothing. */
class ModelChecker
{
public:
    ModelChecker();
    virtual ~ModelChecker();

    void setController (Controller* c) noexcept { controller = c; }
    Controller* getController() const noexcept { return controller; }
    void setModel (Model* m);
    void setFactory (QelFactory* f) noexcept    { factory = f; }

    Model* getModel() const noexcept;
    QelFactory* getFactory() const noexcept    { return factory; }

    //==============================================================================
    // Lookups for routing

    /** The instance a message belongs to: for each address of "Addresses" in order, the
        first instance of its tree whose direction, address string and type string are
        the message's, taken when the location of the instance's address is the source
        (otherwise the next address is tried); then the built-in model and transport
        addresses. Hashes select candidates, the strings decide.

        Served from an index kept by the model's structure generation and rebuilt under
        the model lock when the model has changed; the answer is the walk's answer. Call
        it without holding a value source's or a component's lock. */
    AddressInstance* findAddressInstance (const juce::String& addressPattern, const juce::String& typeTags,
                                          int direction, Location* source);

    /** Whether the index was last built large enough to read ahead: a hint that may be
        read without the model lock, so that a small model spends nothing on it. */
    bool mayReadAhead() const noexcept { return largeIndex.load (std::memory_order_relaxed); }

    /** Read-ahead for messages still to be routed, under the model lock; neither looks
        anything up nor builds anything (a stale index or route is left as it is), and
        both do nothing in a model too small for it. prefetchLookup asks the core for the
        index's line of the texts' key; prefetchRoad, for the message routed next, for the
        lines of the instance that line names, its type-tag instances and its twin. */
    void prefetchLookup (const juce::String& addressPattern, const juce::String& typeTags, int direction) const noexcept;
    void prefetchRoad (const juce::String& addressPattern, const juce::String& typeTags, int direction) const noexcept;

    /** The same answer found by walking every address: the reference the index is
        measured and checked against. */
    AddressInstance* findAddressInstanceByWalk (const juce::String& addressPattern, const juce::String& typeTags,
                                                int direction, Location* source);

    /** The first instance in the address's tree (its own instances in order, then its
        sub-addresses in order) with this direction, address string and type string. */
    AddressInstance* findAddressInstanceIn (Address* address, const juce::String& addressPattern,
                                            const juce::String& typeTags, int direction);

    /** Whether a clip lane plays this address back (live input for it is then dropped
        while the transport plays): a lane of the address whose key lane holds a clip,
        unless the lane is armed while the transport records. */
    bool isPlayedBackByClipLane (Address* address) const;

    /** Whether a clip keyframe on the lane places a clip that recorded the target: a
        tuple of the clip's state whose lane for the direction (1 its key lane, else its
        interpolated lane) holds keyframes, and whose address instance is the target,
        or whose instance's address is the target or lies under it, or whose node is the
        target or lies under it. */
    bool hasClipKeyframesFor (Comp::Component* target, TimelineLane* lane, int direction) const;

    /** Rebuilds the address string of every address instance that is marked dirty, in
        every address of the model and their sub-addresses. With a controller, the lookup
        index does it as it takes in the recorded changes, so it costs what changed. */
    void recheckAllAddresses();

    /** The lookup index brought up to date (tests compare it with a full rebuild). */
    const AddressLookupIndex& getUpToDateLookupIndex();

    //==============================================================================
    // Finders

    /** Follows the path from the root (its first ID must be the root's), then from the
        container of built-in objects; IDs may hold "/" (Comp::findComponentByPath). */
    Comp::Component* findComponentByPath (const juce::String& path, Comp::Component* root) const;
    /** Depth first under the root, then under the container of built-in objects. */
    Comp::Component* findComponentById (const juce::String& id, Comp::Component* root) const;
    /** The address's own instance (not its sub-addresses') with this string, node and direction. */
    AddressInstance* findAddressInstanceOf (int direction, Address* address, TypeTagString* tts, Node* node) const;
    /** The first OSC location no address uses, else the last OSC location, else null. */
    Location* findDefaultOscLocation() const;
    /** The first namespace root of the kind (1 OSC, 2 MIDI, 3 DMX) that no address uses;
        else the built-in default namespace for MIDI and DMX, and for other kinds the last
        root of "Nodes" when it is of that kind. */
    Node* findFreeNodeRoot (int kind, int direction) const;

    //==============================================================================
    // Collectors: each appends to the list, skipping entries already in it.

    /** Every address and sub-address bound to the node or to one of its ancestors. */
    void findAddressesUsingNode (Node* node, juce::Array<Address*>& found) const;
    /** Every address and sub-address whose location is the given one. */
    void findAddressesOnLocation (Location* location, juce::Array<Address*>& found) const;
    /** Every instance of every address tree that uses the string. */
    void findInstancesUsingTypeTagString (TypeTagString* tts, juce::Array<AddressInstance*>& found) const;
    /** The source, then destination instances of the address held by each mapping entity
        and sub-entity; only kinds other than 2 and 3 unless allKinds is set. */
    void findEntityInstancesOfAddress (Address* address, juce::Array<AddressInstance*>& found, bool allKinds) const;
    /** Every mapping entity and sub-entity that holds the instance on either side. */
    void findMappingEntitiesUsingInstance (AddressInstance* instance, juce::Array<MappingEntity*>& found) const;

    //==============================================================================
    // Nodes

    /** True when b is a or one of a's ancestor nodes. */
    static bool isSameOrDescendantNode (const Node* a, const Node* b);
    /** The topmost node above the node (the node itself when it has no parent node). */
    static Node* findRootNode (Node* node);
    /** The last component reached by climbing every parent link. */
    static Comp::Component* findTreeRoot (Node* node);
    /** The node that owns the list holding this node, or null. */
    static Node* getParentNode (const Node* node);

    //==============================================================================
    // Names and type tags

    /** A name unique among the component's siblings, made from the given one:
        "Node" next to "Node" gives "Node1"; "Node1" when taken among 5 children gives
        "Node5", then "Node6"... ("nullptr" is made from "new"). */
    juce::String makeUniqueName (const juce::String& name, const Comp::Component* component) const;

    /** A component name made from an address pattern: the leading and trailing "/"
        removed, every inner "/" replaced by "_" (/a/b/ gives a_b). */
    static juce::String addressToName (const juce::String& text);

    /** How a value of one OSC type converts to another: 4 same text-like type, 2 both
        numeric, 7 any other pair of known types, 1 when either is unknown. */
    static int getTypeTagConversion (const juce::String& sourceTag, const juce::String& targetTag);
    static int getValueKindForTypeTag (const juce::String& tag);

    //==============================================================================
    // The container of built-in objects (the factory's) lies outside the document;
    // without it these answer null.
    ZombieContainerInterface* getZombieContainer() const;
    Comp::Component* getBuiltInContainer() const;
    Address* getBuiltInModelAddress() const;
    /** "Model External OSC Address": messages from its location are control messages.
        An address set here (tests) is taken before the container's. */
    Address* getBuiltInModelOscAddress() const;
    void setBuiltInModelOscAddress (Address* address);
    Address* getBuiltInTransportAddress() const;
    Node* getDefaultMidiNamespace() const;
    Node* getDefaultDmxNamespace (int direction) const;

private:
    bool isNameTaken (const juce::String& name, const Comp::Component* component) const;
    /** Under the model lock, with a controller. */
    void bringIndexUpToDate (Model& m) const;
    Model* getLiveModel() const;
    /** A model was given and is being destroyed or gone: searches find nothing. */
    bool isModelGone() const;
    /** Reading ahead is on, and the index is current for the live model. */
    bool isReadingAheadWorthIt() const noexcept;
    AddressInstance* findInBuiltIns (const juce::String& addressPattern, juce::int64 addressHash,
                                     const juce::String& typeTags, juce::int64 typeHash, int direction, Location* source);
    AddressInstance* findInTree (Address* address, const juce::String& addressPattern, juce::int64 addressHash,
                                 const juce::String& typeTags, juce::int64 typeHash, int direction);

    Controller* controller = nullptr;
    juce::WeakReference<Model> model;
    bool modelWasSet = false;
    QelFactory* factory = nullptr;
    std::unique_ptr<AddressLookupIndex> index;
    mutable std::atomic<bool> largeIndex { false };
    juce::WeakReference<Address> builtInModelOscAddress;

    // Serialises lookups when no controller (and so no model lock) is set.
    juce::CriticalSection ownLock;

    JUCE_DECLARE_NON_COPYABLE (ModelChecker)
};
