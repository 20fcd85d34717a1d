#include "AddressLookupIndex.h"
#include "../Model/Address.h"
#include "../Model/Model.h"

bool AddressLookupIndex::isSameText (const juce::String& a, const juce::String& b) noexcept
{
    // An instance passing its own values on hands over the very text the index holds.
    return a.getCharPointer() == b.getCharPointer() || a == b;
}

Location* AddressLookupIndex::locationOf (AddressInstance* instance)
{
    auto* address = instance != nullptr ? instance->getAddress() : nullptr;
    return address != nullptr ? address->getLocation() : nullptr;
}

void AddressLookupIndex::clear()
{
    entries.clear();
    builtFor = nullptr;
    builtGeneration = 0;
    numInstances = 0;
}

bool AddressLookupIndex::isCurrent (const Model* model, juce::uint64 generation) const noexcept
{
    return builtFor != nullptr && builtFor == model && builtGeneration == generation;
}

void AddressLookupIndex::rebuild (Model& model, juce::uint64 generation)
{
    clear();

    for (int i = 0; i < model.getNumAddresses(); ++i)
        addTree (model.getAddress (i), i);

    builtFor = &model;
    builtGeneration = generation;
}

void AddressLookupIndex::addTree (Address* address, int tree)
{
    if (address == nullptr)
        return;

    for (int i = 0; i < address->getNumAddressInstances(); ++i)
    {
        auto* instance = address->getAddressInstance (i);
        auto* tts = instance != nullptr ? instance->getTypeTagString() : nullptr;

        if (tts == nullptr)
            continue;

        // Reading the address brings a stale one up to date, as matching does.
        const auto addressString = instance->getAddressString();
        const auto typeString = tts->getTypeString();
        const Key key { addressString.hashCode64(), typeString.hashCode64(), instance->getDirection() };
        entries[key].push_back ({ instance, tree, addressString, typeString });
        ++numInstances;
    }

    for (int i = 0; i < address->getNumSubAddresses(); ++i)
        addTree (address->getSubAddress (i), tree);
}

AddressInstance* AddressLookupIndex::find (const juce::String& addressPattern, juce::int64 addressHash,
                                           const juce::String& typeTags, juce::int64 typeHash,
                                           int direction, Location* source) const
{
    const auto found = entries.find (Key { addressHash, typeHash, direction });

    if (found == entries.end())
        return nullptr;

    int passedTree = -1;

    for (const auto& entry : found->second)
    {
        if (entry.tree == passedTree)
            continue;

        // Hashes are easy to collide: only equal strings match.
        if (! isSameText (entry.addressString, addressPattern) || ! isSameText (entry.typeString, typeTags))
            continue;

        if (locationOf (entry.instance) == source)
            return entry.instance;

        // The first match of a tree decides for the whole tree.
        passedTree = entry.tree;
    }

    return nullptr;
}
