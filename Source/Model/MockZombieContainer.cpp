/*
 * Creates one collection, one node and one internal address with empty names and returns that same
 * address for the model, the transport and the OSC getter, so a change made through one shows
 * through the others.
 */
#include "MockZombieContainer.h"

#include "Addresses/InternalAddress.h"
#include "Node.h"

MockZombieContainer::MockZombieContainer (const juce::String& containerId, Controller* c)
    : ZombieContainerInterface (containerId, c),
      collection (std::make_unique<Comp::Collection> ("", c, false)),
      node (std::make_unique<Node> ("", Node::continuous, 3, c, true)),
      address (std::make_unique<InternalAddress> ("", c, true))
{
}

MockZombieContainer::~MockZombieContainer() = default;

InternalAddress* MockZombieContainer::getModelAddress()     { return address.get(); }
InternalAddress* MockZombieContainer::getTransportAddress() { return address.get(); }
Address* MockZombieContainer::getModelOscAddress()          { return address.get(); }
