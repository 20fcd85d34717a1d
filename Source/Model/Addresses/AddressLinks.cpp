/*
 * Registers addresses as listeners and edits the lists that hold their sub-addresses; the caller
 * passes in the node, location or list. The follow functions add or remove the address according
 * to one flag, and followLocation ends in followNode because a location is a component too. The
 * list functions accept a null list, so an address without sub-addresses needs no check before
 * calling them.
 */
#include "AddressLinks.h"

namespace AddressLinks
{
    void followNode (Address& address, Comp::Component* node, bool follow)
    {
        if (node == nullptr)
            return;

        auto* listener = static_cast<Comp::Component::Listener*> (&address);

        if (follow)
            node->addListener (listener);
        else
            node->removeListener (listener);
    }

    void followLocation (Address& address, Location* location, bool follow)
    {
        if (location == nullptr)
            return;

        auto* listener = static_cast<Location::Listener*> (&address);

        if (follow)
            location->addListener (listener);
        else
            location->removeListener (listener);

        followNode (address, location, follow);
    }

    bool insertSubAddress (Comp::Component* list, Address* address, int index)
    {
        if (list == nullptr || address == nullptr)
            return false;

        list->insertChild (address, index, true);
        return true;
    }

    void removeSubAddress (Comp::Component* list, Address* address, bool deleteIt)
    {
        if (list != nullptr && address != nullptr)
            list->removeChild (address, deleteIt, true);
    }

    void moveSubAddress (Comp::Component* list, Address* address, int index)
    {
        if (list != nullptr)
            list->moveChild (address, index);
    }

    Address* getSubAddress (Comp::Component* list, int index)
    {
        // A child that is not an Address gives null through the cast, so code that loops over the
        // list has to test each result.
        return list != nullptr ? dynamic_cast<Address*> (list->getChild (index)) : nullptr;
    }

    int getNumSubAddresses (Comp::Component* list)
    {
        return list != nullptr ? list->getNumChildren() : 0;
    }

    int indexOfSubAddress (Comp::Component* list, Address* address)
    {
        return list != nullptr ? list->indexOfChild (address) : -1;
    }
}
