/*
 * Checks that DMX channel numbers follow the order of nodes in a namespace when levels pass
 * through a matrix mapping. One address receives frames fed straight into its location, cells copy
 * its three tags to an instance of a second address, and the second location's send levels are
 * compared. Moving a leaf on either side between frames shifts its channels. The steps depend on
 * each other, since both the fed levels and the sent levels carry over from one step to the next.
 */
#include "QEL_DMX_AddressTests.h"

#include "DmxAddressRoot.h"
#include "../AddressInstance.h"
#include "../Locations/DmxLocation.h"
#include "../MappingEntities/IndexPoint.h"
#include "../MappingEntities/MatrixME.h"
#include "../Model.h"
#include "../Namespaces/DmxNode.h"
#include "../Namespaces/DmxNodeRoot.h"
#include "../TypeTag.h"
#include "../TypeTagString.h"
#include "../../Platform/Sacn/SacnOfflineNetwork.h"
#include "../../Program/Controller.h"

namespace
{
    // Drops every packet, so the test puts nothing on the network; results are read from the
    // location's send levels instead.
    class DiscardingTransport final : public SacnTransport
    {
    public:
        void sendMulticast (juce::uint16, const juce::uint8*, size_t) override {}
        void sendUnicast (const SacnIpAddress&, const juce::uint8*, size_t) override {}
    };
}

void QEL_DMX_AddressTests::runTest()
{
    // The network outlives the environment: sources and receivers go with the model.
    DiscardingTransport discard;
    // Declared after the transport it refers to, so it is destroyed before it.
    SacnOfflineNetwork network (discard);
    runGuarded ([this] { checkNumberMatching(); });
}

DmxNodeRoot* QEL_DMX_AddressTests::createTestNamespace()
{
    return createNamespace ("Node", "root_one", "one", "first");
}

// Has the same shape and channels as the first namespace but other names, so the two addresses
// yield different address strings while their slots still line up.
DmxNodeRoot* QEL_DMX_AddressTests::createRelabelledTestNamespace()
{
    auto* root = createTestNamespace();
    auto* middle = subNode (root, 0);
    auto* one = subNode (middle, 0);
    auto* first = subNode (middle, 1);

    // The root is returned even on failure, as it already belongs to the model; the caller's later
    // expectations then show the missing names.
    if (! expectExists (middle) || ! expectExists (one) || ! expectExists (first))
        return root;

    root->setName ("Node2");
    middle->setName ("root_qel");
    one->setName ("qel");
    first->setName ("second");
    return root;
}

// Builds root, middle node and two leaves. With three tags per leaf, the first leaf takes channels
// 1-3 and the second 4-6.
DmxNodeRoot* QEL_DMX_AddressTests::createNamespace (const juce::String& rootName, const juce::String& middleName,
                                                    const juce::String& firstLeaf, const juce::String& secondLeaf)
{
    auto& controller = getEnvironment().getController();

    auto makeLeaf = [&controller] (const juce::String& leafName)
    {
        auto* tts = new TypeTagString ("TTS", &controller, true);

        for (auto* id : { "TT1", "TT2", "TT3" })
        {
            auto* tag = new TypeTag (0, id, &controller);
            tag->setType ("i");
            tag->setUseRanges (true);
            // The range spans a full DMX byte, so a level of 11 can pass through a cell of value
            // 1.0 and come out as 11.
            tag->setRangeFrom (0.0);
            tag->setRangeTo (255.0);
            controller.addTypeTag (tag, tts);
        }

        auto* leaf = new DmxNode (leafName, Node::continuous, 3, &controller, true);
        controller.addTypeTagString (tts, leaf);
        return leaf;
    };

    auto* one = makeLeaf (firstLeaf);
    auto* first = makeLeaf (secondLeaf);
    // The tree is attached from the top down, each parent being in the model before its children
    // are added. The leaves already carry their tags by then.
    auto* root = new DmxNodeRoot (rootName, 3, &controller, true);
    controller.addDmxNodeRoot (root, -1);
    auto* middle = new DmxNode (middleName, Node::continuous, 3, &controller, true);
    controller.addNode (middle, root, -1);
    controller.addNode (one, middle, -1);
    controller.addNode (first, middle, -1);
    expect (subNode (middle, 0) == one);
    expect (subNode (middle, 1) == first);
    return root;
}

// Swaps the two leaves: index 0 goes to index 1 and the other slides up, so their channel blocks
// trade places.
void QEL_DMX_AddressTests::moveFirstLeaf (Node& namespaceRoot)
{
    auto* middle = subNode (&namespaceRoot, 0);
    auto* leaf = subNode (middle, 0);

    if (! expectExists (leaf))
        return;

    getEnvironment().getController().moveNode (leaf, middle, 1);
    expect (subNode (middle, 1) == leaf);
}

// Delivers the current levels as one universe frame by calling the location's receiver callback
// directly, with no socket or receiver involved.
void QEL_DMX_AddressTests::feed (DmxLocation& location)
{
    // Another source: its identifier differs from the location's own.
    std::array<juce::uint8, 16> cid {};
    cid[0] = 1;

    SacnReceiver::UniverseData data;
    data.universe = static_cast<juce::uint16> (location.getCurrentUniverse());
    data.startCode = 0;
    data.slotCount = static_cast<int> (levels.size());
    // Only a pointer into the levels member is handed over, not a copy.
    data.values = levels.data();
    location.HandleUniverseData (nullptr, {}, { juce::Uuid (cid.data()), {} }, data);
}

void QEL_DMX_AddressTests::expectSendLevels (const DmxLocation& location, std::array<int, 6> expected)
{
    // Channels count from 1 and the array from 0, so channel 4 is compared with expected[3].
    for (int channel = 1; channel <= 6; ++channel)
        expectEquals (static_cast<int> (location.getSendLevel (channel)), expected[(size_t) channel - 1]);
}

void QEL_DMX_AddressTests::checkNumberMatching()
{
    auto& env = buildEnvironment();
    auto& model = env.makeModel();
    auto& controller = env.getController();
    beginTest ("Testing DMX Address Number Matching");

    juce::Value universe (1);
    auto* address = new DmxAddressRoot (universe, "Address", &controller, true);
    controller.addAddress (address, nullptr, -1);
    auto* sourceNamespace = createTestNamespace();
    address->setNode (sourceNamespace, true);

    auto* matrix = new MatrixME ("MatrixME", &controller, true);
    expectEquals (model.getNumMappingEntities(), 0);
    controller.addMappingEntity (matrix, -1);
    expectEquals (model.getNumMappingEntities(), 1);

    // Index 2 is the source side of "one"; on the second address, index 0 is the destination side
    // of "qel". The direction and address string checks below pin down both.
    auto* from = address->getAddressInstance (2);

    if (! expectExists (from))
        return;

    expectEquals (static_cast<int> (from->getDirection()), static_cast<int> (AddressInstance::sourceSide));
    matrix->insertSourceInstance (from, -1);

    if (! expectExists (matrix->getSourceInstance (0)))
        return;

    // The string is brought up to date explicitly before it is compared.
    from->updateAddressString();
    expectEquals (from->getAddressString(), juce::String ("/DMX/root_one/one"));

    auto* address2 = new DmxAddressRoot (universe, "Address2", &controller, true);
    controller.addAddress (address2, nullptr, -1);
    auto* destinationNamespace = createRelabelledTestNamespace();
    address2->setNode (destinationNamespace, true);

    auto* to = address2->getAddressInstance (0);

    if (! expectExists (to))
        return;

    expectEquals (static_cast<int> (to->getDirection()), static_cast<int> (AddressInstance::destinationSide));
    matrix->insertDestinationInstance (to, -1);

    if (! expectExists (matrix->getDestinationInstance (0)))
        return;

    expectEquals (to->getAddressString(), juce::String ("/DMX/root_qel/qel"));

    // Guards the loop below, which reads tags 0 to 2 on both sides.
    if (from->getNumTypeTagInstances() < 3 || to->getNumTypeTagInstances() < 3)
        return expect (false, "an instance has fewer than three type tags");

    // Fills only the diagonal, so tag i feeds tag i and no level is mixed with another.
    for (int i = 0; i < 3; ++i)
        if (auto* cell = matrix->addCell (from, from->getTypeTagInstance (i), to, to->getTypeTagInstance (i)))
            cell->setCellValue (1.0);

    auto* source = address->getDmxLocation();
    auto* destination = address2->getDmxLocation();

    if (! expectExists (source) || ! expectExists (destination))
        return;

    // Baseline before any frame: the mapping alone has sent nothing.
    expectSendLevels (*destination, { 0, 0, 0, 0, 0, 0 });

    // The only reset in the test. Later steps overwrite single slots, so slots 4-6 stay 0 until
    // the last step.
    levels.fill (0);
    levels[0] = 11; levels[1] = 22; levels[2] = 33;
    feed (*source);
    expectSendLevels (*destination, { 11, 22, 33, 0, 0, 0 });

    // "qel" moves behind "second": it sends on channels 4-6 now; 1-3 keep their levels.
    moveFirstLeaf (*destinationNamespace);
    levels[0] = 44; levels[1] = 55; levels[2] = 66;
    // "one" still listens on channels 1-3 here, so 44, 55 and 66 come in there and leave on 4-6.
    feed (*source);
    expectSendLevels (*destination, { 11, 22, 33, 44, 55, 66 });

    // "one" moves behind "first": channels 1-3 are "first"'s, which no cell uses.
    moveFirstLeaf (*sourceNamespace);
    levels[0] = 77; levels[1] = 88; levels[2] = 99;
    // "one" now listens on channels 4-6, which are 0 in this frame as in those before. With no
    // change there, nothing is delivered and the destination keeps 44, 55 and 66.
    feed (*source);
    expectSendLevels (*destination, { 11, 22, 33, 44, 55, 66 });

    // A change on "one"'s channels delivers its whole value set, the unchanged slot too.
    levels[4] = 88; levels[5] = 99;
    feed (*source);
    // Slot 4 was never set, so its 0 replaces the 44 sent earlier, while 88 and 99 replace 55 and
    // 66.
    expectSendLevels (*destination, { 11, 22, 33, 0, 88, 99 });

    // Both addresses let go of their namespaces while the model still exists.
    address->setNode (nullptr, false);
    address2->setNode (nullptr, false);
}
