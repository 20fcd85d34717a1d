#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class Address;
class AddressInstance;
class Controller;
class Location;
class Node;
class TypeTag;
class TypeTagInstance;
class TypeTagString;

/** What routing reads of one address instance for every message, kept in one place:
    its address, node and type-tag string, its type string and OSC address text, its
    type-tag instances with their tags and type characters, and the answer of the lookup
    of its own address, type string and location (the router's second pass of a message
    the instance hands on). A message then reads this record instead of walking a dozen
    objects and weak references.

    It holds for one route generation of the controller, which every structural edit of
    the model bumps (any child added, moved or removed, references rebound, a type tag
    given another type, an address string marked dirty): the instance builds it again on
    the next use after one. Built and read under the model lock only. What changes
    without a structural edit (mutes, echo, clipping, ranges, triggers, values, the
    address's location) is read live. */
class InstanceRoute
{
public:
    struct Tag
    {
        TypeTagInstance* instance = nullptr;   ///< null for a child that is no type-tag instance
        TypeTag* tag = nullptr;
        juce::juce_wchar type = 0;             ///< the tag's type character, 0 when none
    };

    /** The tags in order: the first two inside the record, more on the heap. */
    class Tags
    {
    public:
        Tags() = default;

        size_t size() const noexcept                       { return static_cast<size_t> (count); }
        bool empty() const noexcept                        { return count == 0; }
        const Tag& operator[] (size_t i) const noexcept    { return data()[i]; }
        const Tag* begin() const noexcept                  { return data(); }
        const Tag* end() const noexcept                    { return data() + count; }

        void clear() noexcept                              { count = 0; }
        void push_back (const Tag& tag);

    private:
        static constexpr int numInline = 2;

        const Tag* data() const noexcept { return capacity > numInline ? more.get() : inlined; }
        Tag* data() noexcept             { return capacity > numInline ? more.get() : inlined; }

        Tag inlined[numInline];
        std::unique_ptr<Tag[]> more;
        int count = 0, capacity = numInline;

        JUCE_DECLARE_NON_COPYABLE (Tags)
    };

    bool isCurrent (juce::uint64 generation) const noexcept { return builtFor != 0 && builtFor == generation; }
    /** Reads everything again from the instance; keeps its storage. */
    void build (AddressInstance& instance, juce::uint64 generation);

    /** The instance's controller, kept here so that the test of isCurrent reads no other
        line of the instance. */
    Controller* controller = nullptr;

private:
    juce::uint64 builtFor = 0; // 0: not built

public:
    Address* address = nullptr;
    Node* node = nullptr;
    TypeTagString* typeTagString = nullptr;
    juce::String typeString, addressString;

    /** The lookup's answer for the instance's own strings from selfSource, and the
        destination-side twin found for them on twinSource: kept with the rest, made on
        first use. */
    AddressInstance* self = nullptr;
    const Location* selfSource = nullptr;
    AddressInstance* twin = nullptr;
    const Location* twinSource = nullptr;
    bool selfKnown = false, twinKnown = false;

    Tags tags;
};
