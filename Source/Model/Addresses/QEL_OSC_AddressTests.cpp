/*
 * Checks that the destination instances of a mapping entity follow the namespaces bound to OSC
 * root addresses. One namespace is learnt from a received message, a second is put together by
 * hand through the controller, and each is bound to its own root. The entity's instances are
 * looked at after each binding, after both are cleared and after the two are exchanged. The steps
 * build on one another, so a missing object ends the check early instead of being dereferenced.
 */
#include "QEL_OSC_AddressTests.h"

#include "OscAddressRoot.h"
#include "../AddressInstance.h"
#include "../MappingEntities/ControllerME.h"
#include "../Model.h"
#include "../Node.h"
#include "../TypeTag.h"
#include "../TypeTagString.h"
#include "../../Program/Controller.h"

void QEL_OSC_AddressTests::runTest()
{
    runGuarded ([this] { checkRootNodeChanging(); });
}

// Returns false only for a missing instance. A differing address is reported as a failure but lets
// the caller go on, since the objects it needs still exist.
bool QEL_OSC_AddressTests::expectDestination (MappingEntity& entity, int index, const juce::String& address)
{
    auto* instance = entity.getDestinationInstance (index);

    if (! expectExists (instance))
        return false;

    // Rebuilt before the comparison, so that the text belongs to the nodes as they are now.
    instance->updateAddressString();
    expectEquals (instance->getAddressString(), address);
    return true;
}

void QEL_OSC_AddressTests::checkRootNodeChanging()
{
    auto& env = buildEnvironment();
    auto& model = env.makeModel();
    auto& controller = env.getController();
    beginTest ("Testing OSC Address Root Node Changing");

    auto* first = addLocation (Location::osc);
    auto* address = addRootAddress ("Address", first);

    expectEquals (model.getNumNodes(), 0);
    execute ("/root_one/qel", "f", { 1.0 }, first);
    expectEquals (model.getNumNodes(), 1);

    auto* learnt = model.getNode (0);
    auto* rootOne = subNode (learnt, 0);

    if (! expectExists (rootOne))
        return;

    expectEquals (rootOne->getName(), juce::String ("root_one"));
    auto* learntQel = subNode (rootOne, 0);

    if (! expectExists (learntQel))
        return;

    expectEquals (learntQel->getName(), juce::String ("qel"));
    expectEquals (learntQel->getNumTypeTagStrings(), 1);

    if (! expectExists (learntQel->getTypeTagString (0)))
        return;

    expectEquals (learntQel->getTypeTagString (0)->getNumTypeTags(), 1);
    address->setNode (learnt, true);

    auto* second = addLocation (Location::osc);
    auto* address2 = addRootAddress ("Address2", second);

    auto* node2 = new NodeRoot ("Node2", Node::continuous, 3, &controller, true);
    // Constructing a root does not put it into the model: the count stays 1 until addNodeRoot()
    // makes it 2.
    expectEquals (model.getNumNodes(), 1);
    controller.addNodeRoot (node2, -1);
    expectEquals (model.getNumNodes(), 2);

    auto* rootQel = new Node ("root_qel", Node::continuous, 3, &controller, true);
    controller.addNode (rootQel, node2, -1);
    auto* qel = new Node ("qel", Node::continuous, 3, &controller, true);
    controller.addNode (qel, rootQel, -1);
    auto* tts = new TypeTagString ("TTS", &controller, true);
    controller.addTypeTagString (tts, qel);

    for (auto* tagName : { "TT1", "TT2" })
    {
        auto* tag = new TypeTag (0.0, tagName, &controller);
        tag->setType ("f");
        controller.addTypeTag (tag, tts);
    }

    auto* entity = new ControllerME ("ControllerME", &controller, true);
    expectEquals (model.getNumMappingEntities(), 0);
    controller.addMappingEntity (entity, -1);
    expectEquals (model.getNumMappingEntities(), 1);

    // After the second binding only a difference from this count is asked for; index 1 then shows
    // where the new instance went.
    const int before = entity->getNumDestinationInstances();

    if (! expectDestination (*entity, 0, "/root_one/qel"))
        return;

    address2->setNode (node2, true);
    expect (entity->getNumDestinationInstances() != before);

    if (! expectDestination (*entity, 1, "/root_qel/qel"))
        return;

    // Both are cleared before the exchange, so that at no time do two roots hold the same
    // namespace.
    address->setNode (nullptr, true);
    address2->setNode (nullptr, true);
    expectEquals (entity->getNumDestinationInstances(), 0);

    // Each root bound again, to the other's namespace.
    address->setNode (node2, true);
    address2->setNode (learnt, true);
    expectEquals (entity->getNumDestinationInstances(), 2);
}
