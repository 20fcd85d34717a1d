/*
 * Answers which address instance matches an address string, type string, direction and location
 * without walking the model. A rebuild walks all trees and files each instance that has a type-tag
 * string in a bucket by the hashes of its strings and its direction; update replays recorded
 * changes on those buckets and falls back to a rebuild when it can't. Each bucket stays in walk
 * order, because find must return what the walk would meet first. The hot table mirrors the front
 * of each bucket, while keyOf and instancesOf lead back from an instance or type-tag string to its
 * entries.
 */
#include "AddressLookupIndex.h"
#include "../Model/Address.h"
#include "../Model/AddressInstance.h"
#include "../Model/TypeTagString.h"
#include "../Model/Model.h"

#include <algorithm>

namespace
{
    /** Deeper than any address tree a walk could follow. */
    constexpr int maxClimb = 4096;

    /** Where the target stands among count items, trying its own index hint first (right
        for appended items) and then the rest, nearest first below it; -1 when absent. */
    template <typename Get>
    int positionAmong (int count, Get&& get, const Comp::Component* target)
    {
        // The hint is only trusted after comparing the item there. With 4 items and a wrong hint
        // of 2, the search tries 1, 0 and then 3. A hint of -1 skips the first loop and searches
        // from 0; a hint of 6 starts at 3 and goes down.
        const int hint = target->getIndex();

        if (juce::isPositiveAndBelow (hint, count) && get (hint) == target)
            return hint;

        for (int k = juce::jmin (hint, count) - 1; k >= 0; --k)
            if (get (k) == target)
                return k;

        for (int k = juce::jmax (hint + 1, 0); k < count; ++k)
            if (get (k) == target)
                return k;

        return -1;
    }

    // Gives the pointer identity under which changes are recorded and the maps are keyed. It does
    // not read the object, so it also works for an instance that has been deleted.
    const Comp::Component* asComponent (const AddressInstance* instance) noexcept
    {
        return static_cast<const Comp::Component*> (instance);
    }
}

AddressLookupIndex::AddressLookupIndex() = default;
AddressLookupIndex::~AddressLookupIndex() = default;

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
    hot.clear();
    keyOf.clear();
    instancesOf.clear();
    trees.clear();
    treeSet.clear();
    // With no model set, isCurrent answers false until a rebuild has finished.
    builtFor = nullptr;
    builtGeneration = 0;
    numInstances = 0;
}

bool AddressLookupIndex::isCurrent (const Model* model, juce::uint64 generation) const noexcept
{
    return builtFor != nullptr && builtFor == model && builtGeneration == generation;
}

//==============================================================================
void AddressLookupIndex::rebuild (Model& model, juce::uint64 generation)
{
    clear();
    ++cost.rebuilds;

    for (int i = 0; i < model.getNumAddresses(); ++i)
    {
        auto* address = model.getAddress (i);
        trees.push_back (address);
        treeSet.insert (address);
        // Trees are added in model order and numbered by it, so appending is enough to keep every
        // bucket in walk order.
        addTree (address, i);
    }

    builtFor = &model;
    builtGeneration = generation;
}

// An address's own instances come before those of its sub-addresses. The positions that locate
// builds encode this same order, so the two must be changed together.
void AddressLookupIndex::addTree (Address* address, int tree)
{
    if (address == nullptr)
        return;

    for (int i = 0; i < address->getNumAddressInstances(); ++i)
    {
        auto* instance = address->getAddressInstance (i);

        if (instance == nullptr)
            continue;

        // Reading the address brings a stale one up to date, as matching does.
        const auto addressString = instance->getAddressString();

        // Without a type-tag string there is no type to match, so the instance gets no entry.
        if (auto* tts = instance->getTypeTagString())
            addEntry (instance, tree, addressString, tts);
    }

    for (int i = 0; i < address->getNumSubAddresses(); ++i)
        addTree (address->getSubAddress (i), tree);
}

// Appends without looking for the right place, which holds only while a rebuild visits instances
// in walk order; later additions go through putBack. The strings are stored with the entry because
// the hashes alone do not prove a match.
void AddressLookupIndex::addEntry (AddressInstance* instance, int tree, const juce::String& addressString, TypeTagString* tts)
{
    const auto typeString = tts->getTypeString();
    const Key key { addressString.hashCode64(), typeString.hashCode64(), instance->getDirection() };
    entries[key].push_back ({ instance, tts, tree, addressString, typeString });
    refresh (key);

    keyOf[asComponent (instance)] = key;
    instancesOf.emplace (tts, instance);
    ++numInstances;
}

//==============================================================================
void AddressLookupIndex::update (Model& model, AddressLookupChanges::Batch batch)
{
    // A failed applyChanges may leave entries half replaced. That does no lasting damage, because
    // the rebuild starts by clearing everything.
    if (builtFor != &model || batch.needsRebuild || ! applyChanges (model, batch.changes))
    {
        rebuild (model, batch.generation);
        return;
    }

    builtGeneration = batch.generation;
}

// Returns false when the changes cannot be replayed and a rebuild has to follow. The record is in
// order of time, but only the present state of the model counts, so several changes to one
// instance lead to a single re-insertion.
bool AddressLookupIndex::applyChanges (Model& model, const std::vector<AddressLookupChanges::Change>& changes)
{
    using Kind = AddressLookupChanges::Kind;

    // First everything that may have changed is taken out, so that every entry left is
    // where the walk finds it now; then what the walk still reaches is put back.
    std::vector<AddressInstance*> toPutBack;
    std::vector<Address*> changedAddresses;
    std::unordered_set<const Comp::Component*> gone, alive;

    for (const auto& change : changes)
    {
        auto* live = change.live.get();

        switch (change.kind)
        {
            case Kind::instance:
                // Needs the pointer only as a key, so it works whether or not the instance still
                // exists.
                takeOut (change.component);

                if (live != nullptr)
                {
                    toPutBack.push_back (static_cast<AddressInstance*> (live));
                    // A new instance can get the memory address of a deleted one. Then both sets
                    // hold the pointer, and being alive wins when entries are put back.
                    alive.insert (live);
                }
                else
                {
                    gone.insert (change.component);
                }

                break;

            case Kind::typeTagString:
            {
                // Copied first, because takeOut erases from instancesOf and would invalidate the
                // iterator in use.
                std::vector<AddressInstance*> users;
                const auto range = instancesOf.equal_range (change.component);

                for (auto it = range.first; it != range.second; ++it)
                    users.push_back (it->second);

                // This also serves a deleted type-tag string: its users are found by the old
                // pointer, and putBack leaves out those that have none now.
                for (auto* user : users)
                {
                    takeOut (asComponent (user));
                    toPutBack.push_back (user);
                }

                break;
            }

            case Kind::address:
                // Its instances went with it: which entries were theirs is not known.
                if (live == nullptr)
                    return false;

                changedAddresses.push_back (static_cast<Address*> (live));
                // A newly inserted address has no entries to take out, but its instances are
                // collected all the same, and that is how they get into the index.
                takeOutTree (static_cast<Address*> (live), toPutBack);
                break;
        }
    }

    // Comes before anything is put back, so that the tree numbers in the kept entries are known to
    // be still valid.
    if (! changedAddresses.empty() && ! takeInTopLevelChanges (model, changedAddresses))
        return false;

    std::unordered_set<const AddressInstance*> putBackAlready;

    for (auto* instance : toPutBack)
    {
        // An instance known only from a held entry may have gone since it was recorded.
        const auto* component = asComponent (instance);

        // The gone check must come first, since putBack reads the instance. The set then drops
        // repeats, which would otherwise put the same instance into its bucket twice.
        if ((gone.count (component) > 0 && alive.count (component) == 0) || ! putBackAlready.insert (instance).second)
            continue;

        if (! putBack (model, instance))
            return false;
    }

    return true;
}

// Accepts only new trees at the end. With 3 known trees and a model of 5, new addresses at
// positions 3 and 4 are taken in; a new one at position 1 would shift the numbers stored in
// existing entries, so the result is false and a rebuild follows.
bool AddressLookupIndex::takeInTopLevelChanges (Model& model, const std::vector<Address*>& changedAddresses)
{
    // Trees appended at the end leave every tree number as it was; anything else renumbers.
    std::unordered_set<const Address*> appended;

    for (auto* address : changedAddresses)
    {
        // A change to a tree already numbered means it was moved or removed, which may renumber
        // others.
        if (treeSet.count (address) > 0)
            return false;

        auto* list = address->getParent();

        // A sub-address or a detached address has no tree number; its instances are handled by
        // taking them out and putting them back.
        if (list == nullptr || list->getParent() != &model)
            continue;

        const int position = positionAmong (model.getNumAddresses(), [&model] (int k) { return model.getAddress (k); }, address);

        if (position < 0)
            continue;

        if (position < static_cast<int> (trees.size()))
            return false;

        appended.insert (address);
    }

    // The counts must add up, as 3 + 2 = 5 does. A difference means that the known trees are not
    // simply followed by the recorded ones.
    if (static_cast<size_t> (model.getNumAddresses()) != trees.size() + appended.size())
        return false;

    for (int k = static_cast<int> (trees.size()); k < model.getNumAddresses(); ++k)
    {
        auto* tree = model.getAddress (k);

        if (appended.count (tree) == 0)
            return false;

        trees.push_back (tree);
        treeSet.insert (tree);
    }

    return true;
}

// Finds the entry through the key stored when it was filed, since the instance's present strings
// may already give another key. An instance without an entry is ignored, so repeated calls for the
// same one do nothing.
void AddressLookupIndex::takeOut (const Comp::Component* instance)
{
    const auto found = keyOf.find (instance);

    if (found == keyOf.end())
        return;

    ++cost.entriesTouched;
    const Comp::Component* tts = nullptr;

    if (const auto bucket = entries.find (found->second); bucket != entries.end())
    {
        auto& list = bucket->second;
        const auto entry = std::find_if (list.begin(), list.end(),
                                         [instance] (const Entry& e) { return asComponent (e.instance) == instance; });

        if (entry != list.end())
        {
            // The type-tag string as it was when filed; the instance may have another by now, and
            // instancesOf still lists it under this one.
            tts = entry->typeTagString;
            list.erase (entry);
        }

        if (list.empty())
            entries.erase (bucket);

        // Has to run before keyOf is erased below, as the key lives there. If the front entry
        // left, the next one moves into the hot table; if the bucket is gone, the slot goes too.
        refresh (found->second);
    }

    const auto range = instancesOf.equal_range (tts);

    // Several instances can share one type-tag string, so only the pair with this instance is
    // erased.
    for (auto it = range.first; it != range.second; ++it)
    {
        if (asComponent (it->second) == instance)
        {
            instancesOf.erase (it);
            break;
        }
    }

    keyOf.erase (found);
    --numInstances;
}

void AddressLookupIndex::takeOutTree (Address* address, std::vector<AddressInstance*>& toPutBack)
{
    if (address == nullptr)
        return;

    for (int i = 0; i < address->getNumAddressInstances(); ++i)
    {
        if (auto* instance = address->getAddressInstance (i))
        {
            ++cost.entriesTouched;
            takeOut (asComponent (instance));
            toPutBack.push_back (instance);
        }
    }

    for (int i = 0; i < address->getNumSubAddresses(); ++i)
        takeOutTree (address->getSubAddress (i), toPutBack);
}

// False means that the index can no longer be patched. An instance the walk does not reach, or one
// without a type-tag string, gives true: leaving it out is the correct result.
bool AddressLookupIndex::putBack (Model& model, AddressInstance* instance)
{
    WalkPosition position;
    const auto reach = locate (model, *instance, position);

    if (reach != Reach::found)
        return reach == Reach::outside;

    const auto addressString = instance->getAddressString();
    auto* tts = instance->getTypeTagString();

    if (tts == nullptr)
        return true;

    const auto typeString = tts->getTypeString();
    const Key key { addressString.hashCode64(), typeString.hashCode64(), instance->getDirection() };
    auto& bucket = entries[key];

    // From the back: the entry the walk meets just before this one.
    auto at = bucket.size();
    WalkPosition other;

    // Stops at the last entry that stands before the new one. With entries at [0,0,1] and [2,0,0]
    // and a new position of [1,0,3], it passes the second, stops at the first, and inserts between
    // them.
    for (; at > 0; --at)
    {
        ++cost.entriesTouched;

        // An entry that was kept should still be reachable. If it is not, the recorded changes do
        // not explain the model's state, and only a rebuild helps.
        if (locate (model, *bucket[at - 1].instance, other) != Reach::found)
            return false;

        if (other < position)
            break;
    }

    ++cost.entriesTouched;
    // The position begins with the tree number, which find uses to tell the trees apart.
    bucket.insert (bucket.begin() + static_cast<std::ptrdiff_t> (at), Entry { instance, tts, position.front(), addressString, typeString });
    refresh (key);
    keyOf[asComponent (instance)] = key;
    instancesOf.emplace (tts, instance);
    ++numInstances;
    return true;
}

// The result reads from the top: tree number, then 1 and an index for each sub-address, then 0 and
// the instance's index. Instance 2 of sub-address 4 in tree 3 is at [3,1,4,0,2]. Instance 7
// directly in tree 3 is at [3,0,7] and sorts before it, as the walk visits own instances first.
AddressLookupIndex::Reach AddressLookupIndex::locate (Model& model, AddressInstance& instance, WalkPosition& position) const
{
    // Climbs from the instance to the model, checking at every level that the walk's own
    // getters reach the item, and notes the indices bottom up.
    position.clear();
    auto* list = instance.getParent();
    auto* address = list != nullptr ? dynamic_cast<Address*> (list->getParent()) : nullptr;

    if (address == nullptr)
        return Reach::outside;

    const int own = positionAmong (address->getNumAddressInstances(), [address] (int k) { return address->getAddressInstance (k); },
                                   asComponent (&instance));

    if (own < 0)
        return Reach::outside;

    position.push_back (own);
    position.push_back (0);

    for (int climbed = 0; climbed < maxClimb; ++climbed)
    {
        // Each level is two parents up: first the list that holds the item, then the list's owner.
        auto* up = address->getParent();
        auto* owner = up != nullptr ? up->getParent() : nullptr;

        if (owner == &model)
        {
            const int tree = positionAmong (model.getNumAddresses(), [&model] (int k) { return model.getAddress (k); }, address);

            if (tree < 0)
                return Reach::outside;

            position.push_back (tree);
            std::reverse (position.begin(), position.end());
            return Reach::found;
        }

        auto* parent = dynamic_cast<Address*> (owner);

        if (parent == nullptr)
            return Reach::outside;

        const int sub = positionAmong (parent->getNumSubAddresses(), [parent] (int k) { return parent->getSubAddress (k); }, address);

        if (sub < 0)
            return Reach::outside;

        position.push_back (sub);
        position.push_back (1);
        address = parent;
    }

    // The climb gave up before reaching the model, so nothing is known about the instance; putBack
    // answers this with a rebuild.
    return Reach::unknown;
}

// Copies the front entry and the size of a bucket into the hot table, or removes the slot when the
// bucket is empty or missing. It must follow every change to a bucket, because find looks at the
// hot table first and takes a missing slot as no match.
void AddressLookupIndex::refresh (const Key& key)
{
    const auto found = entries.find (key);

    if (found == entries.end() || found->second.empty())
    {
        hot.erase (key.addressHash, key.typeHash, key.direction);
        return;
    }

    const auto& first = found->second.front();
    hot.set (key.addressHash, key.typeHash, key.direction, first.instance, first.addressString, first.typeString,
             static_cast<int> (found->second.size()));
}

//==============================================================================
AddressInstance* AddressLookupIndex::find (const juce::String& addressPattern, juce::int64 addressHash,
                                           const juce::String& typeTags, juce::int64 typeHash,
                                           int direction, Location* source) const
{
    const auto* slot = hot.find (addressHash, typeHash, direction);

    if (slot == nullptr)
        return nullptr;

    // One entry, the usual case: its line and its instance's, nothing else.
    if (slot->numEntries == 1)
    {
        if (! slot->matches (addressPattern, typeTags))
            return nullptr;

        auto* address = slot->instance->getRoute().address;
        // The location is compared as it is now, not as it was when filed. With one entry there is
        // no other candidate, so a different location ends the search.
        return address != nullptr && address->getLocation() == source ? slot->instance : nullptr;
    }

    const auto found = entries.find (Key { addressHash, typeHash, direction });

    if (found == entries.end())
        return nullptr;

    int passedTree = -1;

    // Entries of one tree are adjacent in walk order, so remembering a single tree number is
    // enough. With entries in trees 0, 0 and 2, a text match at the wrong location in the first
    // skips the second and goes on with tree 2. An entry whose texts differ does not rule out its
    // tree.
    for (const auto& entry : found->second)
    {
        if (entry.tree == passedTree)
            continue;

        // Hashes are easy to collide: only equal strings match.
        if (! isSameText (entry.addressString, addressPattern) || ! isSameText (entry.typeString, typeTags))
            continue;

        // Read through the route, which the message reads next anyway.
        auto* address = entry.instance->getRoute().address;

        if (address != nullptr && address->getLocation() == source)
            return entry.instance;

        // The first match of a tree decides for the whole tree.
        passedTree = entry.tree;
    }

    return nullptr;
}

// The map yields the users in no useful order, so each is located and the positions are sorted
// into walk order. Users that the walk does not reach are left out.
void AddressLookupIndex::findInstancesUsing (Model& model, const TypeTagString* tts, juce::Array<AddressInstance*>& found) const
{
    std::vector<std::pair<WalkPosition, AddressInstance*>> users;
    const auto range = instancesOf.equal_range (tts);

    for (auto it = range.first; it != range.second; ++it)
    {
        WalkPosition position;

        if (locate (model, *it->second, position) == Reach::found)
            users.emplace_back (std::move (position), it->second);
    }

    std::sort (users.begin(), users.end());

    for (auto& user : users)
        found.addIfNotAlreadyThere (user.second);
}

juce::StringArray AddressLookupIndex::describeEntries() const
{
    juce::StringArray lines;

    for (const auto& [key, list] : entries)
        for (size_t k = 0; k < list.size(); ++k)
            lines.add (list[k].addressString + " " + list[k].typeString + " " + juce::String (key.direction)
                       + " #" + juce::String (static_cast<int> (k)) + " tree " + juce::String (list[k].tree)
                       + " " + juce::String::toHexString (reinterpret_cast<juce::pointer_sized_int> (list[k].instance)));

    // Sorting makes the text independent of the order in which the map yields its buckets; the
    // number after # still shows each entry's place in its bucket.
    lines.sort (false);
    return lines;
}
