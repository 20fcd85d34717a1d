#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>
#include <vector>

class Address;
class AddressInstance;
class Location;
class Model;

/** The address instances of a model's address trees, keyed by (address hash, type
    string hash, direction) and kept in the order of the walk that matching follows:
    the addresses of "Addresses" in order, each tree depth first, an address's own
    instances before its sub-addresses.

    It holds plain pointers and the strings it was built from, so it is valid only at
    the model and structure generation it was built for; the model checker rebuilds it
    under the model lock when either has changed. */
class AddressLookupIndex
{
public:
    void rebuild (Model& model, juce::uint64 generation);
    void clear();
    bool isCurrent (const Model* model, juce::uint64 generation) const noexcept;

    /** The walk's answer: per tree the first instance whose strings equal the message's;
        it is taken when its address's location is the source, else the next tree is tried. */
    AddressInstance* find (const juce::String& addressPattern, juce::int64 addressHash,
                           const juce::String& typeTags, juce::int64 typeHash,
                           int direction, Location* source) const;

    int getNumInstances() const noexcept { return numInstances; }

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
        int tree;
        juce::String addressString, typeString;
    };

    void addTree (Address* address, int tree);
    static bool isSameText (const juce::String& a, const juce::String& b) noexcept;

    std::unordered_map<Key, std::vector<Entry>, KeyHash> entries;
    const Model* builtFor = nullptr;
    juce::uint64 builtGeneration = 0;
    int numInstances = 0;
};
