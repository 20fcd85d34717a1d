#pragma once

#include "../Address.h"

/** What the address kinds share: following their node and location as a listener, and
    the child list that holds their sub-addresses (null when they have none). */
namespace AddressLinks
{
    /** Adds or removes the address as a component listener of its node. */
    void followNode (Address& address, Comp::Component* node, bool follow);
    /** Adds or removes the address as a location listener and a component listener of
        its location. */
    void followLocation (Address& address, Location* location, bool follow);

    /** False, and nothing inserted, without a list or an address. */
    bool insertSubAddress (Comp::Component* list, Address* address, int index);
    void removeSubAddress (Comp::Component* list, Address* address, bool deleteIt);
    void moveSubAddress (Comp::Component* list, Address* address, int index);
    Address* getSubAddress (Comp::Component* list, int index);
    int getNumSubAddresses (Comp::Component* list);
    int indexOfSubAddress (Comp::Component* list, Address* address);
}
