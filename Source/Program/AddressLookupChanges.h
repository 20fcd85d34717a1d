#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace Comp { class Component; }

/** What has changed since the address lookup index last looked: the address instances,
    type-tag strings and addresses whose change can change a lookup's answer, and the
    model's structure generation that counts every such change.

    Any thread records, under a leaf lock held only to append (it takes no other lock);
    the index takes the record under the model lock. Every bump of the generation happens
    under that lock, so a taken record holds every change up to the generation it carries.
    A change that cannot be classified, or more changes than are worth replaying one by
    one, leaves only a request for a full rebuild. */
class AddressLookupChanges
{
public:
    enum class Kind { instance, typeTagString, address };

    struct Change
    {
        Kind kind;
        const Comp::Component* component;        // identity only: it may be gone by now
        juce::WeakReference<Comp::Component> live;
    };

    struct Batch
    {
        std::vector<Change> changes;
        bool needsRebuild = false;
        juce::uint64 generation = 0;
    };

    AddressLookupChanges();
    ~AddressLookupChanges();

    /** An instance's address string, direction or references may have changed. */
    void noteInstance (const Comp::Component& instance);
    /** A type-tag string's type string may have changed. */
    void noteTypeTagString (const Comp::Component& typeTagString);
    /** The child was inserted into, removed from or moved within a list: an instance, an
        address or a type-tag string is recorded, a node changes no answer by itself. */
    void noteStructureChange (const Comp::Component& child);
    /** Whether the child's leaving changes which instances the walk meets (an address or
        an instance), and not only their strings. */
    static bool holdsInstances (const Comp::Component& child);

    /** A change only a full rebuild follows. */
    void noteUnclassified();

    juce::uint64 getGeneration() const noexcept { return generation.load(); }

    /** Everything recorded since the last take, and the generation it brings the index to. */
    Batch take();

    /** Past this many recorded changes the record asks for a full rebuild instead. */
    static constexpr size_t maxChanges = 4096;

private:
    void record (Kind kind, const Comp::Component& component);

    std::mutex lock;
    std::vector<Change> changes;
    bool needsRebuild = true;
    std::atomic<juce::uint64> generation { 1 };

    JUCE_DECLARE_NON_COPYABLE (AddressLookupChanges)
};
