// QEL against real OSC peers over loopback: liblo's command-line tools (oscsend,
// oscdump) and, when the test script provides it, the npm "osc" package.
#include "support/EngineFixture.h"
#include "support/JucePrinters.h"
#include "support/MessageLoop.h"
#include "support/ModelDoubles.h"
#include "support/OscDump.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Node.h"
#include "OSC/OscSender.h"

#include <gtest/gtest.h>

namespace
{
    // Binding to port 0 lets the system pick an unused port. The probe is destroyed on return,
    // which releases that port so that oscdump can bind it.
    int freeUdpPort()
    {
        juce::DatagramSocket probe;
        probe.bindToPort (0, "127.0.0.1");
        return probe.getBoundPort();
    }

}

TEST (OscPeerInterop, OscdumpReadsWhatWeSend)
{
    if (! toolAvailable ("oscdump"))
        GTEST_SKIP() << "oscdump (liblo-tools) is not installed";

    struct Case { bool bundle; juce::String tags; juce::Array<juce::var> args; juce::String expected; };
    // oscdump prints a float with six decimals, so 2.5 becomes 2.500000. In the second case our
    // "B" tag goes out as the OSC tag "T", since the value is true, and oscdump shows it as #T.
    // The "h" value 1 << 33 is 8589934592, too large for 32 bits, so a sender that narrowed it
    // would fail here.
    const Case cases[] = {
        { true, "ifs", { 1, 2.5, "hello" }, "/qel/test ifs 1 2.500000 \"hello\"" },
        { false, "Bhi", { true, juce::int64 (1) << 33, -7 }, "/qel/test Thi #T 8589934592 -7" },
    };

    for (const auto& c : cases)
    {
        OscDump dump (freeUdpPort());
        ASSERT_TRUE (dump.started);

        OscSender sender ("127.0.0.1", dump.port, nullptr);
        sender.setBundling (c.bundle);
        // The send is handed over as a lambda because waitFor may repeat it until the line shows
        // up, so it must do no harm when run more than once.
        EXPECT_TRUE (dump.waitFor (c.expected, [&] { sender.send ("/qel/test", c.tags, c.args, 1); }))
            << "oscdump printed: " << dump.output;
    }
}

namespace
{
    /** A document whose OSC root (empty part) on a real OSC location is bound to a
        namespace with /a/b ("f") and /a/c ("fi"). */
    class OscPeerModel : public EngineFixture
    {
    protected:
        // The namespace is built in full before the root address is bound to it, and the address
        // is added last. The objects go into the model as bare pointers and nothing here deletes
        // them.
        OscPeerModel()
        {
            auto* ns = new NodeRoot ("NS", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (ns, -1);
            auto* a = new Node ("a", Node::continuous, 3, &controller, true);
            ns->insertSubNode (a, -1);

            // The second pair gives /a/c one string with two tags, "f" at index 0 and "i" at index
            // 1. The tests reach an instance's values by these indices.
            for (auto [name, types] : { std::pair { "b", "f" }, std::pair { "c", "fi" } })
            {
                auto* node = new Node (name, Node::continuous, 3, &controller, true);
                a->insertSubNode (node, -1);
                auto* tts = new TypeTagString ("Sig", &controller, true);
                node->addTypeTagString (tts);

                for (auto t : juce::String (types))
                {
                    auto* tag = new TypeTag (0, juce::String::charToString (t), &controller);
                    tag->setType (juce::String::charToString (t));
                    tts->addTypeTag (tag);
                }
            }

            // The tests don't rely on the two port numbers given here: they ask waitUntilListening
            // for the receiving port and set the outgoing one to oscdump's.
            location = new OscLocation ("", "127.0.0.1", 9, 0, false, "Peer", &controller);
            model->insertLocation (location, -1);
            root = new OscAddressRoot ("Root", &controller, true);
            root->setLocation (location, false);
            root->setNode (ns, false);
            controller.addAddress (root, nullptr, -1);
        }

        // The tags are derived from the address: "/a/b" gives "f" and any other address "fi", so
        // this serves only the two nodes built above. The tests check the result for null before
        // using it.
        AddressInstance* instanceFor (const juce::String& address, int direction)
        {
            return checker.findAddressInstance (address, address == "/a/b" ? "f" : "fi", direction, location);
        }

        // This only waits until at least count messages are queued and takes none out. The test
        // must then call drainControllerQueues() to have them delivered.
        bool waitForQueuedMessages (int count, int timeoutMs = 5000)
        {
            return MessageLoop::pumpUntil ([&] { return controller.getControllerQueueSize() >= count; }, timeoutMs);
        }

        OscLocation* location = nullptr;
        OscAddressRoot* root = nullptr;
    };
}

TEST_F (OscPeerModel, OscsendIsDeliveredToTheMatchingInstance)
{
    if (! toolAvailable ("oscsend"))
        GTEST_SKIP() << "oscsend (liblo-tools) is not installed";

    // A datagram sent before the socket is bound would be lost, so the test waits for the port,
    // which it also needs as oscsend's argument.
    const int port = location->waitUntilListening (5000);
    ASSERT_GT (port, 0);
    auto* in = instanceFor ("/a/b", AddressInstance::sourceSide);
    ASSERT_NE (in, nullptr);

    juce::ChildProcess oscsend;
    ASSERT_TRUE (oscsend.start (juce::StringArray { "oscsend", "localhost", juce::String (port), "/a/b", "f", "0.5" }));
    EXPECT_TRUE (oscsend.waitForProcessToFinish (5000));
    ASSERT_TRUE (waitForQueuedMessages (1));

    // So far the message is only queued. The instance gets its value when the queues are drained
    // here.
    controller.drainControllerQueues();
    const auto value = in->getTypeTagInstance (0)->getMessageValue();
    EXPECT_TRUE (value.isDouble());
    // 0.5 has an exact binary form, so it survives the trip as a 32-bit float and can be compared
    // without a tolerance.
    EXPECT_EQ (static_cast<double> (value), 0.5);
}

TEST_F (OscPeerModel, OscsendOfAnUnknownAddressIsLearntAndDelivered)
{
    if (! toolAvailable ("oscsend"))
        GTEST_SKIP() << "oscsend (liblo-tools) is not installed";

    const int port = location->waitUntilListening (5000);
    ASSERT_GT (port, 0);

    // The fixture's namespace has neither "mixer" nor "ch1", so this message has no instance to go
    // to when it arrives.
    juce::ChildProcess oscsend;
    ASSERT_TRUE (oscsend.start (juce::StringArray { "oscsend", "localhost", juce::String (port), "/mixer/ch1", "f", "0.5" }));
    EXPECT_TRUE (oscsend.waitForProcessToFinish (5000));
    ASSERT_TRUE (waitForQueuedMessages (1));

    controller.drainControllerQueues();

    // The root's namespace learnt the path, and the second pass reached its new instance.
    auto* in = checker.findAddressInstance ("/mixer/ch1", "f", AddressInstance::sourceSide, location);
    ASSERT_NE (in, nullptr);
    EXPECT_EQ (in->getNode()->getName(), "ch1");
    EXPECT_EQ (static_cast<double> (in->getTypeTagInstance (0)->getMessageValue()), 0.5);
}

TEST_F (OscPeerModel, OscdumpReadsWhatAnInstanceSends)
{
    if (! toolAvailable ("oscdump"))
        GTEST_SKIP() << "oscdump (liblo-tools) is not installed";

    auto* out = instanceFor ("/a/c", AddressInstance::destinationSide);
    ASSERT_NE (out, nullptr);

    {
        // Setting an instance's values runs the router: under the model lock, as every
        // writer but the router takes it.
        const juce::ScopedLock ml (controller.getModelLock());

        // The local Value first: setting it passes the source-side twin's values on to this
        // instance, over its message values.
        out->getTypeTagInstance (0)->getValueObject() = 0.5;        // added on the destination side
        // The sent value is the sum of the local value and the message value: 0.5 + 0.25 gives the
        // 0.750000 expected below.
        out->getTypeTagInstance (0)->getMessageValueObject() = 0.25;
        // The "i" tag cuts off the fraction, so 2.7 goes out as 2 and not as 3.
        out->getTypeTagInstance (1)->getMessageValueObject() = 2.7; // sent as an int
    }

    for (bool bundled : { false, true })
    {
        // Both rounds expect the same line. A new oscdump on its own port for each keeps the plain
        // round's output from satisfying the bundled one.
        OscDump dump (freeUdpPort());
        ASSERT_TRUE (dump.started);
        location->setOutgoingPort (dump.port);
        location->getBundleValue() = bundled;

        // The clock moves between the repeated sends, so that the feedback guard stays calm.
        EXPECT_TRUE (dump.waitFor ("/a/c fi 0.750000 2", [&] { clock.advance (50); out->send (1); }))
            << (bundled ? "bundled" : "plain") << ", oscdump printed: " << dump.output;
    }
}

TEST (OscNodePeerInterop, BundlesNestedBundlesAndFutureTimeTagsArrive)
{
    const auto sender = juce::SystemStats::getEnvironmentVariable ("QEL_OSC_NODE_SENDER", {});

    if (sender.isEmpty())
        GTEST_SKIP() << "run through tests/interop/run-osc-node-interop.sh, which provides the npm osc peer";

    ManualClock clock;
    NullBroadcaster broadcaster;
    ModelChecker checker;
    SettingsModel settings;
    Controller controller { nullptr, &checker, &broadcaster, Controller::Threading::manual };
    TestOwner owner { controller };
    controller.setClock (&clock);
    controller.setSettingsModel (&settings);
    auto model = std::make_unique<Model> ("QEL", &controller, true);
    controller.setModel (model.get());

    // The model gets no address at all, so no message can find an instance, and each one is
    // offered to this entity as "unmatched".
    auto* entity = new OfferedEntity ("Peer entity", &controller);
    model->insertMappingEntity (entity, -1);
    auto* location = new OscLocation ("", "127.0.0.1", 9, 0, false, "Node", &controller);
    model->insertLocation (location, -1);
    const int port = location->waitUntilListening (5000);
    ASSERT_GT (port, 0);

    juce::ChildProcess node;
    ASSERT_TRUE (node.start (juce::StringArray { "node", sender, juce::String (port) }));
    // This blocks until the node process has ended, so the peer has sent everything by the time
    // its output is examined.
    const auto printed = node.readAllProcessOutput();
    ASSERT_TRUE (printed.contains ("SENT")) << printed;

    // The time tags the peer wrote: "TAGS <outer> <nested>" as 64-bit numbers.
    const auto tags = juce::StringArray::fromTokens (printed.fromFirstOccurrenceOf ("TAGS ", false, false)
                                                         .upToFirstOccurrenceOf ("\n", false, false), " ", "");
    ASSERT_EQ (tags.size(), 2) << printed;
    // An OSC time tag counts seconds since 1900 in its upper 32 bits, so a present-day tag has its
    // top bit set. It fits an unsigned 64-bit number but not a signed one, hence stoull.
    const auto outerTag = static_cast<juce::uint64> (std::stoull (tags[0].toStdString()));
    const auto nested = static_cast<juce::uint64> (std::stoull (tags[1].toStdString()));
    EXPECT_GT (outerTag, juce::uint64 (1) << 62); // in the future, far from "at once"

    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return controller.getControllerQueueSize() >= 7; }, 5000));
    controller.drainControllerQueues();

    // The lines are in order of arrival and give address, tags and number of values. "N" carries
    // no value, so /peer/after counts 0, while "hs" counts 2.
    const juce::StringArray expectedOffers {
        "/peer/one i 1 unmatched", "/peer/two f 1 unmatched",
        "/peer/outer s 1 unmatched", "/peer/inner B 1 unmatched", "/peer/after N 0 unmatched",
        "/peer/plain hs 2 unmatched", "/peer/later i 1 unmatched" };
    EXPECT_EQ (entity->offers, expectedOffers);

    // Inside a bundle its time tag, the nested one's inside the nested bundle, 1 outside.
    const std::vector<juce::uint64> expectedTags { outerTag, outerTag, outerTag, nested, outerTag, 1, 1 };
    EXPECT_EQ (entity->timeTags, expectedTags);

    // The indices below follow the order of expectedOffers, so 1 is /peer/two, 3 is /peer/inner
    // and 5 is /peer/plain.
    ASSERT_EQ (entity->offeredValues.size(), 7u);
    EXPECT_EQ (static_cast<double> (entity->offeredValues[1][0]), 0.5);
    EXPECT_TRUE (entity->offeredValues[3][0].equalsWithSameType (true));
    // The value needs more than 32 bits and the comparison also checks the type, so neither a
    // narrowed integer nor a double would pass.
    EXPECT_TRUE (entity->offeredValues[5][0].equalsWithSameType (juce::int64 (1) << 40));
    EXPECT_EQ (entity->offeredValues[5][1].toString(), "text");

    // The model is destroyed while the controller, clock and settings it works with still exist.
    // The controller's pointer is then cleared, so that it doesn't refer to a dead model during
    // its own destruction.
    model.reset();
    controller.setModel (nullptr);
}
