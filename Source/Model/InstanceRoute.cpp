#include "InstanceRoute.h"
#include "AddressInstance.h"

void InstanceRoute::build (AddressInstance& instance, juce::uint64 generation)
{
    address = instance.getAddress();
    node = instance.getNode();
    typeTagString = instance.getTypeTagString();
    typeString = typeTagString != nullptr ? typeTagString->getTypeString() : juce::String();
    addressString = instance.getAddressString();

    tags.clear();

    for (int i = 0; i < instance.getNumTypeTagInstances(); ++i)
    {
        Tag t;
        t.instance = instance.getTypeTagInstance (i);
        t.tag = t.instance != nullptr ? t.instance->getTypeTag() : nullptr;
        t.type = t.tag != nullptr ? t.tag->getTypeChar() : 0;
        tags.push_back (t);
    }

    selfKnown = false;
    selfSource = nullptr;
    self = nullptr;
    builtFor = generation;
    built = true;
}
