#pragma once

#include "AddressLookupChanges.h"
#include "AddressLookupTable.h"

#include <juce_core/juce_core.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class Address;
class AddressInstance;
class Location;
class Model;
class TypeTagString;

namespace Comp { class Component; }

/** The address instances of a model's address trees, keyed by (address hash, type
    string hash, direction) and kept in the order of the walk that matching follows:
    the addresses of "Addresses" in order, each tree depth first, an address's own
    instances before its sub-addresses.

    It holds plain pointers and the strings it was built from, so it is valid only at
    the model and structure generation it was last brought to; the model checker brings
    it up to date under the model lock when either has changed. An update replays the
    recorded changes (each changed instance, the instances of a changed type-tag string,
    every instance under a changed address taken out and put back where the walk finds
    it now), so that it costs what changed, not what the model holds; it rebuilds in full
    when the record asks for it, the model is another one, a changed address is gone, or
    top-level addresses were taken out, moved or put in before others. */
class AddressLookupIndex
{
public:
    AddressLookupIndex();
    ~AddressLookupIndex();

    void rebuild (Model& model, juce::uint64 generation);
    /** Brings the index to the model's state after the recorded changes. */
    void update (Model& model, AddressLookupChanges::Batch changes);
    void clear();
    bool isCurrent (const Model* model, juce::uint64 generation) const noexcept;

    /** The walk's answer: per tree the first instance whose strings equal the message's;
        it is taken when its address's location is the source, else the next tree is tried. */
    AddressInstance* find (const juce::String& addressPattern, juce::int64 addressHash,
                           const juce::String& typeTags, juce::int64 typeHash,
                           int direction, Location* source) const;

    int getNumKeys() const noexcept { return hot.size(); }

    /** Read-ahead, matching no text: asks for the line of a key, or names the first
        instance its line holds (null when it has none). */
    void prefetch (juce::int64 addressHash, juce::int64 typeHash, int direction) const noexcept
    {
        hot.prefetch (addressHash, typeHash, direction);
    }

    AddressInstance* firstInstanceOf (juce::int64 addressHash, juce::int64 typeHash, int direction) const noexcept
    {
        const auto* slot = hot.find (addressHash, typeHash, direction);
        return slot != nullptr ? slot->instance : nullptr;
    }

    int getNumInstances() const noexcept { return numInstances; }

    /** The held instances whose type-tag string is tts, in the walk's order. */
    void findInstancesUsing (Model& model, const TypeTagString* tts, juce::Array<AddressInstance*>& found) const;

    /** What updating has cost so far: full rebuilds, and the entries an update took out,
        put in or compared and the instances it visited. */
    struct Cost
    {
        juce::int64 rebuilds = 0;
        juce::int64 entriesTouched = 0;
    };

    const Cost& getCost() const noexcept { return cost; }

    /** One line per entry (its strings, direction, tree, place in its key's list and
        instance), sorted: two indexes of one model are equal when these are. */
    juce::StringArray describeEntries() const;

    /** The location of the instance's address: the one a match must have come from. */
    static Location* locationOf (AddressInstance* instance);

private:
    struct Key
    {
        juce::int64 addressHash, typeHash;
        int direction;

        bool operator== (const Key& other) const noexcept
        {
            return addressHash == other.addressHash && typeHash == other.typeHash && direction == other.direction;
        }
    };

    struct KeyHash
    {
        size_t operator() (const Key& k) const noexcept
        {
            auto h = static_cast<juce::uint64> (k.addressHash) * 0x9e3779b97f4a7c15ULL;
            h ^= static_cast<juce::uint64> (k.typeHash) + 0x7f4a7c159e3779b9ULL + (h << 6) + (h >> 2);
            return static_cast<size_t> (h ^ static_cast<juce::uint64> (k.direction));
        }
    };

    struct Entry
    {
        AddressInstance* instance;
        const Comp::Component* typeTagString;
        int tree;
        juce::String addressString, typeString;
    };

    /** Where the walk meets an instance: its tree, then per level down (1, sub-address
        index), ending in (0, instance index); the walk's order is the order of these. */
    using WalkPosition = std::vector<int>;
    enum class Reach { found, outside, unknown };

    /** Brings the key's line in the hot table to its list. */
    void refresh (const Key& key);
    void addTree (Address* address, int tree);
    void addEntry (AddressInstance* instance, int tree, const juce::String& addressString, TypeTagString* tts);
    bool applyChanges (Model& model, const std::vector<AddressLookupChanges::Change>& changes);
    bool takeInTopLevelChanges (Model& model, const std::vector<Address*>& changedAddresses);
    void takeOut (const Comp::Component* instance);
    void takeOutTree (Address* address, std::vector<AddressInstance*>& toPutBack);
    bool putBack (Model& model, AddressInstance* instance);
    Reach locate (Model& model, AddressInstance& instance, WalkPosition& position) const;

    static bool isSameText (const juce::String& a, const juce::String& b) noexcept;

    std::unordered_map<Key, std::vector<Entry>, KeyHash> entries;
    AddressLookupTable hot;   ///< what a match reads, a line a key
    // Held entries by instance, and held instances by type-tag string, both keyed by
    // identity only (what they name may be gone).
    std::unordered_map<const Comp::Component*, Key> keyOf;
    std::unordered_multimap<const Comp::Component*, AddressInstance*> instancesOf;
    std::vector<const Address*> trees;
    std::unordered_set<const Address*> treeSet;
    const Model* builtFor = nullptr;
    juce::uint64 builtGeneration = 0;
    int numInstances = 0;
    Cost cost;
};
