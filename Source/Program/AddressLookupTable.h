#pragma once

#include "../Patterns/HugePageAllocator.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

class AddressInstance;

/** The lookup's hot side: per key (address hash, type hash, direction) one cache line
    with what a match of a key's first entry reads, the address text inline where it is
    short, in one flat table (open addressing, linear probes). A message whose key has a
    single entry is matched in that line and the instance's own; for a key with several
    entries the index walks its full list. Kept by `AddressLookupIndex` beside its entries,
    changed whenever a key's list changes. */
class AddressLookupTable
{
public:
    static constexpr int inlineText = 17;

    struct alignas (64) Slot
    {
        juce::int64 addressHash = 0, typeHash = 0;
        AddressInstance* instance = nullptr;   ///< the key's first entry
        const char* typeText = nullptr;        ///< the first entry's (pooled) type string
        const char* addressText = nullptr;     ///< the first entry's address, held by the index
        std::int32_t numEntries = 0;
        std::int8_t direction = 0;
        bool used = false;
        char text[inlineText + 1] = {};        ///< the address when it fits, else empty

        /** Whether the first entry's texts are these. */
        bool matches (const juce::String& addressPattern, const juce::String& typeTags) const noexcept;
    };

    void clear();
    /** Puts in or replaces the key's line; the texts must outlive it (the list holds them). */
    void set (juce::int64 addressHash, juce::int64 typeHash, int direction, AddressInstance* first,
              const juce::String& addressString, const juce::String& typeString, int numEntries);
    void erase (juce::int64 addressHash, juce::int64 typeHash, int direction);
    const Slot* find (juce::int64 addressHash, juce::int64 typeHash, int direction) const noexcept;
    /** Asks the core for the line the key's probe begins at, reading nothing of it. */
    void prefetch (juce::int64 addressHash, juce::int64 typeHash, int direction) const noexcept;

    int size() const noexcept { return numUsed; }

private:
    static_assert (sizeof (Slot) == 64, "one cache line a key");

    size_t home (juce::int64 addressHash, juce::int64 typeHash, int direction) const noexcept;
    Slot* locate (juce::int64 addressHash, juce::int64 typeHash, int direction) noexcept;
    void grow();

    using Slots = std::vector<Slot, HugePageAllocator<Slot>>;   // a large model's on huge pages
    Slots slots;
    int numUsed = 0;
};
