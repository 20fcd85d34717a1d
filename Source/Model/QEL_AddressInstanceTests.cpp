/*
 * Checks that the address string of a destination instance follows a change of its node's ID. One
 * incoming message builds the nodes, a mapping entity is then given a destination instance on the
 * last node, and the string is compared before and after the change. Each stage needs the objects
 * of the one before, so a missing object ends the test early instead of being dereferenced.
 */
#include "QEL_AddressInstanceTests.h"

#include "Addresses/OscAddressRoot.h"
#include "AddressInstance.h"
#include "MappingEntities/ControllerME.h"
#include "Model.h"
#include "Node.h"
#include "TypeTagString.h"
#include "../Program/ModelChecker.h"
#include "../QEL_OwnerMock.h"

void QEL_AddressInstanceTests::runTest()
{
    runGuarded ([this] { checkAddressPatternChange(); });
}

void QEL_AddressInstanceTests::checkAddressPatternChange()
{
    auto& env = buildEnvironment();
    auto& model = env.makeModel();
    auto& controller = env.getController();
    beginTest ("Testing AddressInstance Address Pattern Change");

    auto* location = addLocation (Location::osc);
    auto* address = addRootAddress ("Address", location);

    // Type tags that promise a value the message does not carry still teach the node.
    expectEquals (model.getNumNodes(), 0);
    execute ("/one/qel", "f", {}, location);
    expectEquals (model.getNumNodes(), 1);

    // The address has two parts, so two levels lie below the model's first node: "one" and, under
    // it, "qel".
    auto* one = subNode (model.getNode (0), 0);

    if (! expectExists (one))
        return;

    expectEquals (one->getName(), juce::String ("one"));
    auto* qel = subNode (one, 0);

    if (! expectExists (qel))
        return;

    expectEquals (qel->getName(), juce::String ("qel"));
    expectEquals (qel->getNumTypeTagStrings(), 1);

    auto* tts = qel->getTypeTagString (0);

    if (! expectExists (tts))
        return;

    expectEquals (tts->getNumTypeTags(), 1);

    auto* entity = new ControllerME ("ControllerME", &controller, true);
    expectEquals (model.getNumMappingEntities(), 0);
    model.getList (Model::controllersList)->insertChild (entity, -1, true);
    expectEquals (model.getNumMappingEntities(), 1);

    // The destination assignment as an assignment command makes it.
    env.getOwner().changed();
    // An instance that already joins this address, type tag string and node is reused; a new one
    // is made only if none is found.
    auto* instance = env.getChecker().findAddressInstanceOf (AddressInstance::destinationSide, address, tts, qel);

    if (instance == nullptr)
    {
        instance = new AddressInstance (address, qel, tts, "AI", &controller, AddressInstance::destinationSide);
        address->addAddressInstance (instance);
    }

    // Inserted only if the entity does not hold it yet, so it is not listed twice.
    if (! entity->hasDestinationInstance (instance))
        entity->insertDestinationInstance (instance, -1);

    auto* destination = entity->getDestinationInstance (0);

    if (! expectExists (destination))
        return;

    destination->updateAddressString();
    expectEquals (destination->getAddressString(), juce::String ("/one/qel"));

    // Only the last node gets a new ID, so the first part of the address has to stay: "/one/qel"
    // becomes "/one/three".
    qel->getIDValue() = "three";
    expectEquals (qel->getIDValue().toString(), juce::String ("three"));
    destination->updateAddressString();
    expectEquals (destination->getAddressString(), juce::String ("/one/three"));
}
