#include "InstanceRoute.h"
#include "AddressInstance.h"

void InstanceRoute::build (AddressInstance& instance, juce::uint64 generation)
{
    address = instance.getAddress();
    node = instance.getNode();
    typeTagString = instance.getTypeTagString();
    // Pooled: the routes of one signature share its text, which stays in the cache.
    typeString = typeTagString != nullptr ? juce::StringPool::getGlobalPool().getPooledString (typeTagString->getTypeString())
                                          : juce::String();
    // Pooled too: an instance and its twin share one text, so a message passed from one
    // to the other reads one line of it.
    addressString = juce::StringPool::getGlobalPool().getPooledString (instance.getAddressString());

    tags.clear();

    for (int i = 0; i < instance.getNumTypeTagInstances(); ++i)
    {
        Tag t;
        t.instance = instance.getTypeTagInstance (i);
        t.tag = t.instance != nullptr ? t.instance->getTypeTag() : nullptr;
        t.type = t.tag != nullptr ? t.tag->getTypeChar() : 0;
        tags.push_back (t);
    }

    self = nullptr;
    selfSource = nullptr;
    twin = nullptr;
    twinSource = nullptr;
    selfKnown = twinKnown = false;
    builtFor = generation;
}

void InstanceRoute::Tags::push_back (const Tag& tag)
{
    if (count == capacity)
    {
        const int grown = capacity * 2;
        auto moved = std::make_unique<Tag[]> (static_cast<size_t> (grown));
        std::copy (begin(), end(), moved.get());
        more = std::move (moved);
        capacity = grown;
    }

    data()[count++] = tag;
}
