/*
 * Collects model changes for the lookup index to replay. The note functions sort a change by kind
 * and pass it to record, which appends it and raises the generation; take hands the whole list
 * over in one step. Once a full rebuild is due, single changes are no longer kept, since the
 * rebuild covers them.
 */
#include "AddressLookupChanges.h"
#include "../Model/Address.h"
#include "../Model/AddressInstance.h"
#include "../Model/TypeTagString.h"

AddressLookupChanges::AddressLookupChanges() = default;
AddressLookupChanges::~AddressLookupChanges() = default;

void AddressLookupChanges::noteInstance (const Comp::Component& instance)
{
    record (Kind::instance, instance);
}

void AddressLookupChanges::noteTypeTagString (const Comp::Component& typeTagString)
{
    record (Kind::typeTagString, typeTagString);
}

void AddressLookupChanges::noteStructureChange (const Comp::Component& child)
{
    if (dynamic_cast<const AddressInstance*> (&child) != nullptr)
        return record (Kind::instance, child);

    if (dynamic_cast<const Address*> (&child) != nullptr)
        return record (Kind::address, child);

    // Instances whose type-tag string went with it must leave the index.
    if (dynamic_cast<const TypeTagString*> (&child) != nullptr)
        return record (Kind::typeTagString, child);

    // A node moves no instance; the instances whose address it changes are marked dirty.
    const std::lock_guard<std::mutex> sl (lock);
    // Raised without a record, so that the index still notices it is out of date.
    ++generation;
}

bool AddressLookupChanges::holdsInstances (const Comp::Component& child)
{
    return dynamic_cast<const AddressInstance*> (&child) != nullptr || dynamic_cast<const Address*> (&child) != nullptr;
}

void AddressLookupChanges::noteUnclassified()
{
    const std::lock_guard<std::mutex> sl (lock);
    needsRebuild = true;
    changes.clear();
    ++generation;
}

void AddressLookupChanges::record (Kind kind, const Comp::Component& component)
{
    // Made before the lock: the weak reference may allocate the component's shared pointer.
    Change change { kind, &component, juce::WeakReference<Comp::Component> (const_cast<Comp::Component*> (&component)) };

    const std::lock_guard<std::mutex> sl (lock);
    // Raised before the early returns: a change that is not listed must still make the index
    // stale.
    ++generation;

    if (needsRebuild)
        return;

    // With 4096 changes listed, the next one empties the list and asks for a rebuild.
    if (changes.size() >= maxChanges)
    {
        needsRebuild = true;
        changes.clear();
        return;
    }

    changes.push_back (std::move (change));
}

AddressLookupChanges::Batch AddressLookupChanges::take()
{
    Batch batch;
    const std::lock_guard<std::mutex> sl (lock);
    // Swapping leaves the recorder an empty list and keeps the lock short. List, flag and
    // generation are read under one lock, so they describe the same moment.
    batch.changes.swap (changes);
    batch.needsRebuild = needsRebuild;
    batch.generation = generation.load();
    needsRebuild = false;
    return batch;
}
