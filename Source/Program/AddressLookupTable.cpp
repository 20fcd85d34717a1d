/*
 * Keeps one line per key in a flat array with linear probing: a lookup starts at the key's home
 * slot and walks on until it meets the key or an unused slot. That walk ends only because set()
 * grows the array before it passes half full, and it finds every key only because erase() closes
 * the gap it makes. locate() needs a non-empty array, so its callers check numUsed or grow first.
 */
#include "AddressLookupTable.h"

#include <cstring>

namespace
{
    bool isKey (const AddressLookupTable::Slot& s, juce::int64 addressHash, juce::int64 typeHash, int direction) noexcept
    {
        return s.used && s.addressHash == addressHash && s.typeHash == typeHash && s.direction == direction;
    }

    bool sameText (const char* held, const juce::String& other) noexcept
    {
        const char* text = other.toRawUTF8();
        // Strings sharing one buffer are equal by pointer alone; the byte compare covers equal
        // text held in separate buffers.
        return held == text || std::strcmp (held, text) == 0;
    }
}

bool AddressLookupTable::Slot::matches (const juce::String& addressPattern, const juce::String& typeTags) const noexcept
{
    // Inline, the terminator ends the compare: a shorter pattern differs there.
    const bool sameAddress = text[0] != 0 ? std::strncmp (text, addressPattern.toRawUTF8(), sizeof (text)) == 0
                                          : sameText (addressText, addressPattern);
    return sameAddress && sameText (typeText, typeTags);
}

void AddressLookupTable::clear()
{
    slots.clear();
    numUsed = 0;
}

size_t AddressLookupTable::home (juce::int64 addressHash, juce::int64 typeHash, int direction) const noexcept
{
    auto h = static_cast<juce::uint64> (addressHash) * 0x9e3779b97f4a7c15ULL;
    h ^= static_cast<juce::uint64> (typeHash) + 0x7f4a7c159e3779b9ULL + (h << 6) + (h >> 2);
    h ^= static_cast<juce::uint64> (direction);
    // The shift folds high bits into the low ones, the only ones the mask keeps: with 16 slots the
    // mask is 15.
    return static_cast<size_t> (h ^ (h >> 29)) & (slots.size() - 1);
}

AddressLookupTable::Slot* AddressLookupTable::locate (juce::int64 addressHash, juce::int64 typeHash, int direction) noexcept
{
    for (auto i = home (addressHash, typeHash, direction);; i = (i + 1) & (slots.size() - 1))
        if (! slots[i].used || isKey (slots[i], addressHash, typeHash, direction))
            return &slots[i];
}

const AddressLookupTable::Slot* AddressLookupTable::find (juce::int64 addressHash, juce::int64 typeHash, int direction) const noexcept
{
    if (numUsed == 0)
        return nullptr;

    const auto* s = const_cast<AddressLookupTable*> (this)->locate (addressHash, typeHash, direction);
    return s->used ? s : nullptr;
}

void AddressLookupTable::prefetch (juce::int64 addressHash, juce::int64 typeHash, int direction) const noexcept
{
    if (numUsed > 0)
        __builtin_prefetch (slots.data() + home (addressHash, typeHash, direction));
}

// A replacement also counts as one more line in the growth test: with 16 slots and 8 used, 2 * 9 >
// 16, so the array doubles before the key is looked for.
void AddressLookupTable::set (juce::int64 addressHash, juce::int64 typeHash, int direction, AddressInstance* first,
                              const juce::String& addressString, const juce::String& typeString, int numEntries)
{
    // At most half full, so that a probe ends soon.
    if (2 * (numUsed + 1) > static_cast<int> (slots.size()))
        grow();

    auto* s = locate (addressHash, typeHash, direction);

    if (! s->used)
        ++numUsed;

    s->addressHash = addressHash;
    s->typeHash = typeHash;
    s->direction = static_cast<std::int8_t> (direction);
    s->used = true;
    s->instance = first;
    s->typeText = typeString.toRawUTF8();
    s->addressText = addressString.toRawUTF8();
    s->numEntries = numEntries;

    const auto length = std::strlen (s->addressText);
    // Clearing all 18 bytes keeps a terminator behind a 17-byte address. A longer address leaves
    // text[0] at 0, which sends matches() to addressText.
    std::memset (s->text, 0, sizeof (s->text));

    // Non-empty and short: held inline (an empty address compares through its text).
    if (length > 0 && length <= static_cast<size_t> (inlineText))
        std::memcpy (s->text, s->addressText, length);
}

void AddressLookupTable::erase (juce::int64 addressHash, juce::int64 typeHash, int direction)
{
    if (numUsed == 0)
        return;

    auto* s = locate (addressHash, typeHash, direction);

    if (! s->used)
        return;

    // Backward shift: every line after the gap that may live in it moves up, so that no
    // probe meets a hole before its key.
    const auto mask = slots.size() - 1;
    auto gap = static_cast<size_t> (s - slots.data());

    for (auto i = (gap + 1) & mask; slots[i].used; i = (i + 1) & mask)
    {
        // With the gap at 3, a line at 5 whose home is 4 stays (1 < 2); one whose home is 2 moves
        // to 3 (3 is not below 2), and 5 becomes the gap.
        const auto want = home (slots[i].addressHash, slots[i].typeHash, slots[i].direction);

        // Stays where it is when its home lies cyclically in (gap, i].
        if (((i - want) & mask) < ((i - gap) & mask))
            continue;

        slots[gap] = slots[i];
        gap = i;
    }

    slots[gap] = Slot();
    --numUsed;
}

void AddressLookupTable::grow()
{
    // Starting at 16 and doubling keeps the size a power of two, as the masks require. Lines are
    // placed anew because their homes depend on it.
    Slots old (std::max<size_t> (16, slots.size() * 2));
    old.swap (slots);
    numUsed = 0;

    for (const auto& s : old)
    {
        if (! s.used)
            continue;

        auto* to = locate (s.addressHash, s.typeHash, s.direction);
        *to = s;
        ++numUsed;
    }
}
