/*
 * Drives OscMessageForwarder through a small model of nodes, addresses and test locations and
 * checks where messages end up. A test builds a type-tag string with makeSignature and puts
 * instances of it on the source side, the destination side or both; a message routed in sets the
 * source-side values, which are passed on to the destination-side twin and sent from its location.
 * Results are read from the instances, from the test location's sent list, from the monitor
 * records and from the offers made to mapping entities. The take helpers empty what they read, so
 * a test calls them before the step it measures to drop the leftovers of its setup. Later tests
 * cover learning, loading, routing loops, transport commands from the control location, and bound
 * values.
 */
#include "support/ModelFixture.h"

#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "OSC/OscMessage.h"
#include "OSC/OscMessageForwarder.h"
#include "Patterns/ValueListeners.h"

#include <cmath>

namespace
{
    using Router = OscMessageForwarder;

    /** A loop-back location: what it is asked to send comes back into the router as an
        internal location's messages do. */
    class LoopbackLocation final : public Location
    {
    public:
        LoopbackLocation (Controller* c) : Location ("", "Loopback", c) {}
        // juce::Value::Listener can be named here only because it is a virtual base: the most
        // derived class constructs it, not Location.
        LoopbackLocation (const LoopbackLocation& other) : juce::Value::Listener(), Location (other) {}
        Comp::Component* clone() const override { return new LoopbackLocation (*this); }

        // Forwards on the same call stack, so a message that is echoed back here nests one level
        // deeper each time. Nothing in this class ends such a loop; it relies on the router's
        // depth limit. The counter is raised before forwarding so that nested sends are counted
        // too.
        void sendMessage (const juce::String& address, const juce::String& tags, const juce::Array<juce::var>& arguments,
                          Location*, juce::uint64 timeTag, AddressInstance*) override
        {
            ++sends;
            getController()->getForwarderHandle().forwardMessage (address, tags, arguments, this, timeTag,
                                                                  Router::received, Router::passOn, Router::sendOut);
        }

        int getLocationType() const override { return internal; }
        void shutdown() override {}

        int sends = 0;
    };

    class RouterTest : public ModelFixture
    {
    protected:
        // A null source is replaced by the fixture's own location, so a message without a location
        // cannot be sent through this helper; a test that needs one calls forwardMessage directly.
        // The result tells whether the message was taken.
        bool route (const juce::String& address, const juce::String& tags, const juce::Array<juce::var>& values,
                    Location* from = nullptr)
        {
            return router().forwardMessage (address, tags, values, from != nullptr ? from : location, 1,
                                            Router::received, Router::input, Router::sendOut);
        }

        Router& router() { return controller.getForwarderHandle(); }

        /** A node of its own below /x, for a case of a table. */
        Node* addNodeBelowX (const juce::String& name)
        {
            auto* node = new Node (name, Node::continuous, 3, &controller, true);
            x->insertSubNode (node, -1);
            return node;
        }

        // The queue has to be processed first, since records reach the owner through it. The
        // exchange leaves an empty list behind, so a call returns just the records that came in
        // since the previous one.
        std::vector<TestOwner::MonitorRecord> takeRecords()
        {
            controller.processGuiQueue (1.0e9);
            return std::exchange (owner.monitorRecords, {});
        }

        juce::StringArray takeWarnings() { return owner.takeConsoleTexts(); }

        // Reads the values in type-tag order, one entry for each tag, including tags that carry no
        // value in a message. The result can therefore be longer than the message's argument list.
        juce::Array<juce::var> messageValues (AddressInstance* ai)
        {
            juce::Array<juce::var> values;

            for (int i = 0; i < ai->getNumTypeTagInstances(); ++i)
                values.add (ai->getTypeTagInstance (i)->getMessageValue());

            return values;
        }

        OfferedEntity* addEntity()
        {
            auto* entity = new OfferedEntity ("Entity", &controller);
            model->insertMappingEntity (entity, -1);
            return entity;
        }

        /** The built-in model OSC address on its own location: its messages are commands. */
        TestLocation* makeControlLocation()
        {
            // The location goes into the model, but the address is only held by the fixture and
            // registered with the checker as the built-in one. Its location is set before it is
            // registered, so the checker is given an address that already has one.
            auto* control = new TestLocation ("", "ModelLocation", &controller);
            model->insertLocation (control, -1);
            controlAddress = std::make_unique<TestAddress> ("Model External OSC Address", &controller, Address::oscRootAddress);
            controlAddress->setLocation (control, false);
            checker.setBuiltInModelOscAddress (controlAddress.get());
            return control;
        }

        // The destructor body runs before the members are destroyed, so the checker lets go of the
        // raw pointer while controlAddress still exists.
        ~RouterTest() override { checker.setBuiltInModelOscAddress (nullptr); }

        GlobalTransport& transport() { return *model->getGlobalTransport(); }

        std::unique_ptr<TestAddress> controlAddress;
    };
}

//==============================================================================
TEST_F (RouterTest, AMatchedMessageSetsTheSourceSideValuesAndIsListedOnce)
{
    // One type-tag string with an instance on either side makes a pair of twins: the source side
    // receives, the destination side sends.
    auto* tts = makeSignature ("ffi");
    auto* in = makeInstance (tts, AddressInstance::sourceSide);
    makeInstance (tts, AddressInstance::destinationSide);
    // Drops whatever building the instances sent, so that the list read below belongs to the
    // routed message.
    location->takeSent();

    EXPECT_TRUE (route ("/x/y", "ffi", { 0.5, 0.25, 3 }));
    EXPECT_EQ (messageValues (in), (juce::Array<juce::var> { 0.5, 0.25, 3 }));

    // Each of the three triggered values is passed on once more inside the router; those
    // passes are not messages of their own and are not listed.
    const auto records = takeRecords();
    ASSERT_EQ (records.size(), 1u);
    EXPECT_EQ (records[0].strings->values, "0.5, 0.25, 3");
    EXPECT_EQ (records[0].strings->source, "Loc");

    // The destination-side twin took the values and sent them.
    const auto sent = location->takeSent();
    // Only the last message sent is compared here; that a message leaves exactly once is checked
    // in AMessageOfSeveralValuesLeavesTheTwinAsOneMessage.
    ASSERT_FALSE (sent.empty());
    EXPECT_EQ (sent.back().arguments, (juce::Array<juce::var> { 0.5, 0.25, 3 }));

    // A value that is not a number is listed as such.
    route ("/x/y", "ffi", { std::nan (""), 1.0, 2 });
    const auto again = takeRecords();
    ASSERT_EQ (again.size(), 1u);
    EXPECT_EQ (again[0].strings->values, "nan, 1.0, 2");
}

TEST_F (RouterTest, ValuesGoToTheTagsThatCarryOne)
{
    struct Case { juce::String tags; juce::Array<juce::var> values; juce::Array<juce::var> expected; };
    // Values are handed out in order to the tags that take one, and the other tags are stepped
    // over. For "iNf" with 1 and 2.0, i gets 1, N is skipped and f gets 2.0. For "df" the d tag
    // ends up void and the single value goes to f. A tag that takes a value but finds none left
    // ends up void, as the second f of "ff" does.
    const Case cases[] = {
        { "iNf", { 1, 2.0 }, { 1, 0.0, 2.0 } },         // N keeps its untouched message value
        { "df", { 2.0 }, { juce::var(), 2.0 } },        // the reader reads no d value
        { "iI", { 4 }, { 4, juce::var() } },
        { "Bs", { true, "x" }, { true, "x" } },
        { "ff", { 1.0 }, { 1.0, juce::var() } },        // fewer values than tags
    };

    for (const auto& c : cases)
    {
        // The tags are part of the node's name, so every case has its own address, for example
        // /x/y/niNf, and no values are left over from the case before.
        auto* node = new Node ("n" + c.tags, Node::continuous, 3, &controller, true);
        y->insertSubNode (node, -1);
        auto* in = makeInstance (makeSignature (c.tags, node), AddressInstance::sourceSide, node);

        EXPECT_TRUE (route ("/x/y/n" + c.tags, c.tags, c.values)) << c.tags;

        const auto got = messageValues (in);
        ASSERT_EQ (got.size(), c.expected.size()) << c.tags;

        // A plain comparison would accept an int where a double is expected; this one also checks
        // that the type of the value was kept.
        for (int i = 0; i < got.size(); ++i)
            EXPECT_TRUE (got[i].equalsWithSameType (c.expected[i])) << c.tags << " tag " << i << ": " << got[i].toString();
    }
}

TEST_F (RouterTest, AMutedInstanceIsNotDeliveredButListedAndOfferedAsUnmatched)
{
    auto* tts = makeSignature ("f");
    auto* in = makeInstance (tts, AddressInstance::sourceSide);
    auto* entity = addEntity();

    // The same instance is muted at three levels in turn: itself, its node and its address. Any
    // one of them alone must stop the delivery.
    struct Case { const char* what; std::function<void (bool)> mute; };
    const Case cases[] = {
        { "instance", [&] (bool m) { in->setMute (m); } },
        { "node", [&] (bool m) { y->setMuteIn (m); } },
        { "address", [&] (bool m) { address->getMuteInValue() = m; } },
    };

    for (const auto& c : cases)
    {
        c.mute (true);
        EXPECT_FALSE (route ("/x/y", "f", { 0.75 })) << c.what;
        // Still the starting value: 0.75 was not delivered in this round or in an earlier one.
        EXPECT_EQ (static_cast<double> (in->getTypeTagInstance (0)->getMessageValue()), 0.0) << c.what;
        EXPECT_EQ (takeRecords().size(), 1u) << c.what;
        // Comparing with a list of one string also checks that the entity was offered the message
        // exactly once. The offers pile up, hence the clear before the next case.
        EXPECT_EQ (entity->offers, juce::StringArray ("/x/y f 1 unmatched")) << c.what;
        entity->offers.clear();
        // Unmuted again, so that the next case tests its own level and not the one before.
        c.mute (false);
    }
}

TEST_F (RouterTest, MessagesFromDmxAndInternalLocationsAreDeliveredButNotListed)
{
    // Each kind of location gets an address of its own on the same root node. The message has to
    // name that location as its source, because an address takes messages only from the location
    // it is set to.
    for (int kind : { (int) Location::dmx, (int) Location::internal })
    {
        auto* other = new TestLocation ("", "Other" + juce::String (kind), &controller, kind);
        model->insertLocation (other, -1);
        auto* otherAddress = new TestAddress ("OtherDev" + juce::String (kind), &controller);
        model->insertAddress (otherAddress, -1);
        otherAddress->setNode (root, false);
        otherAddress->setLocation (other, false);

        auto* node = new Node ("k" + juce::String (kind), Node::continuous, 3, &controller, true);
        x->insertSubNode (node, -1);
        auto* in = makeInstance (makeSignature ("i", node), AddressInstance::sourceSide, node, otherAddress);

        EXPECT_TRUE (route ("/x/k" + juce::String (kind), "i", { 9 }, other)) << kind;
        EXPECT_EQ (static_cast<int> (in->getTypeTagInstance (0)->getMessageValue()), 9) << kind;
        EXPECT_TRUE (takeRecords().empty()) << kind;
    }
}

TEST_F (RouterTest, NothingIsListedWhileTheMonitorDoesNotListIncomingMessages)
{
    makeInstance (makeSignature ("f"), AddressInstance::sourceSide);
    // Switching the list off must change only the listing: the matched message still returns true
    // and the unmatched one false.
    settings.switchOffIncomingLog();

    EXPECT_TRUE (route ("/x/y", "f", { 0.5 }));
    EXPECT_FALSE (route ("/nowhere", "f", { 0.5 }));
    EXPECT_TRUE (takeRecords().empty());
}

TEST_F (RouterTest, UnmatchedMessagesAreListedAndOfferedToEveryMappingEntity)
{
    auto* first = addEntity();
    auto* second = addEntity();

    EXPECT_FALSE (route ("/nowhere", "s", { "x" }));
    // Called directly because route() would put the default location in place of the null one. The
    // message must still be listed, with an empty source name, and offered.
    EXPECT_FALSE (router().forwardMessage ("/nowhere", "s", { "x" }, nullptr, 1, Router::received, Router::input, Router::sendOut));

    const auto records = takeRecords();
    ASSERT_EQ (records.size(), 2u);
    EXPECT_EQ (records[1].strings->source, ""); // a location that is gone
    EXPECT_EQ (first->offers.size(), 2);
    EXPECT_EQ (second->offers.size(), 2);

    // Other origins are not unmatched messages.
    router().forwardMessage ("/nowhere", "s", { "x" }, location, 1, Router::fromInstance, Router::passOn, Router::sendOut);
    // The origin decides this: the same address and values coming from an instance add no record,
    // and the entity stays at the two offers made before.
    EXPECT_TRUE (takeRecords().empty());
    EXPECT_EQ (first->offers.size(), 2);
}

TEST_F (RouterTest, TheMonitorTextOfAMessageIsBoundedWhateverTheMessageHolds)
{
    const auto ellipsis = juce::String::fromUTF8 ("\xe2\x80\xa6");
    juce::Array<juce::var> floats;

    // Values run from 0.5 to 12999.5. The monitor text shows the first ten and counts the rest,
    // 13000 - 10 = 12990.
    for (int i = 0; i < 13000; ++i)
        floats.add (i + 0.5);

    juce::Array<juce::var> ten;

    for (int i = 0; i < 10; ++i)
        ten.add (i);

    // Each character takes two bytes in UTF-8, so a limit counted in bytes would cut at a
    // different place than the 64 characters expected below.
    const auto longText = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 40000);
    std::vector<char> bytes (60000, 7);
    const juce::MemoryBlock blob (bytes.data(), bytes.size());
    const juce::MemoryBlock smallBlob (bytes.data(), 48);
    // JUCE writes a block as its size, a dot and then the encoded data. 48 bytes are 384 bits,
    // which at 6 bits a character make exactly 64 characters with no partial one at the end. The
    // text of the large blob is therefore its own size, 60000, followed by the same 64 characters
    // and the ellipsis.
    const auto blobStart = juce::MemoryBlock (bytes.data(), 48).toBase64Encoding().fromFirstOccurrenceOf (".", false, false);

    struct Case { const char* what; juce::String tags; juce::Array<juce::var> values; juce::String text; };
    // The cases come in pairs around each limit: ten values, 64 characters and 48 bytes are shown
    // in full, while anything longer is cut and marked.
    const Case cases[] = {
        { "13000 floats", juce::String::repeatedString ("f", 13000), floats,
          "0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, " + ellipsis + " 12990 more" },
        { "ten values in full", juce::String::repeatedString ("i", 10), ten, "0, 1, 2, 3, 4, 5, 6, 7, 8, 9" },
        { "a long text", "s", { longText }, longText.substring (0, 64) + ellipsis },
        { "a text of 64 characters", "s", { longText.substring (0, 64) }, longText.substring (0, 64) },
        { "a large blob", "b", { juce::var (blob) }, "60000." + blobStart + ellipsis },
        { "a blob of 48 bytes", "b", { juce::var (smallBlob) }, smallBlob.toBase64Encoding() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // No node has this address, so the text is checked on the record of an unmatched message.
        // The return value does not matter here.
        route ("/nowhere", c.tags, c.values);
        const auto records = takeRecords();
        ASSERT_EQ (records.size(), 1u);
        EXPECT_EQ (records[0].strings->values, c.text);
    }
}

TEST_F (RouterTest, ValuesPassedOnReachTheDestinationTwinAndMappingEntities)
{
    auto* tts = makeSignature ("f");
    auto* in = makeInstance (tts, AddressInstance::sourceSide);
    auto* out = makeInstance (tts, AddressInstance::destinationSide);
    auto* entity = addEntity();
    location->takeSent();

    // Sets the value on the instance itself, without an incoming message. This alone must offer it
    // to the mapping entities and pass it on to the twin.
    in->getTypeTagInstance (0)->setMessageValue (0.5);

    EXPECT_EQ (entity->offers, juce::StringArray ("/x/y f 1 " + in->getName()));
    EXPECT_EQ (static_cast<double> (out->getTypeTagInstance (0)->getMessageValue()), 0.5);
    const auto sent = location->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].sender, out);

    // A mapping entity that takes the values keeps them from the twin.
    entity->takes = true;
    in->getTypeTagInstance (0)->setMessageValue (0.25);
    // 0.5 is left from the first pass; the 0.25 went to the entity, so the twin neither changed
    // nor sent.
    EXPECT_EQ (static_cast<double> (out->getTypeTagInstance (0)->getMessageValue()), 0.5);
    EXPECT_TRUE (location->takeSent().empty());
}

TEST_F (RouterTest, PassedOnValuesFollowTheTwinThroughChangesOfTheModel)
{
    auto* tts = makeSignature ("f");
    auto* in = makeInstance (tts, AddressInstance::sourceSide);
    // Empties the sent list, sets one value on the source side and returns what that caused to be
    // sent. Each pass below uses a different number, so the value found in a twin shows which pass
    // reached it last.
    const auto pass = [&] (double v)
    {
        location->takeSent();
        in->getTypeTagInstance (0)->setMessageValue (v);
        return location->takeSent();
    };
    const auto valueOf = [] (AddressInstance* ai) { return static_cast<double> (ai->getTypeTagInstance (0)->getMessageValue()); };

    EXPECT_TRUE (pass (0.1).empty()) << "no twin yet";

    // The pass before found no twin. A result remembered from it must not hide the one added now.
    auto* first = makeInstance (tts, AddressInstance::destinationSide);
    ASSERT_EQ (pass (0.2).size(), 1u) << "a twin added after a pass without one";
    EXPECT_EQ (valueOf (first), 0.2);

    address->removeAddressInstance (first);
    EXPECT_TRUE (pass (0.3).empty()) << "the twin removed";
    EXPECT_EQ (valueOf (first), 0.2);

    // Dev2 has the same root node and location as the first address, so its instance stands for
    // the same OSC address although it hangs in another tree. That is enough to make it the twin
    // of the source-side instance.
    auto* other = new TestAddress ("Dev2", &controller);
    model->insertAddress (other, -1);
    other->setNode (root, false);
    other->setLocation (location, false);
    auto* second = makeInstance (tts, AddressInstance::destinationSide, nullptr, other);
    const auto sent = pass (0.4);
    ASSERT_EQ (sent.size(), 1u) << "a twin of the same address in another tree";
    EXPECT_EQ (sent[0].sender, second);

    auto* elsewhere = new TestLocation ("", "Elsewhere", &controller);
    model->insertLocation (elsewhere, -1);
    // Twins must share a location. After the move the values go neither to the old location nor to
    // the new one, and the instance keeps the 0.4 of the pass before.
    other->setLocation (elsewhere, false);
    EXPECT_TRUE (pass (0.5).empty()) << "the twin's address moved to another location";
    EXPECT_TRUE (elsewhere->takeSent().empty());
    EXPECT_EQ (valueOf (second), 0.4);
}

// Routing keeps what it reads of an instance between messages; every edit of the model
// between two messages of a warm stream shows in the next one.
TEST_F (RouterTest, AWarmStreamFollowsEachEditOfTheModelBetweenMessages)
{
    // Everything an edit may touch, built afresh for each case so that one edit cannot affect the
    // next case.
    struct Road
    {
        Node* node;
        TypeTag* tag;
        TestAddress* address;
        AddressInstance *in, *out;
    };

    // One message expected to leave. An empty address stands for the road's own path, which is not
    // known until the loop builds it.
    struct Expected
    {
        juce::String address, tags;
        juce::Array<juce::var> arguments;
        bool fromTheTwin = true;
    };

    struct Case
    {
        const char* what;
        std::function<void (Road&)> edit;
        juce::String address, tags;        // empty: the road's own, "f"
        juce::var value;
        // Chooses the location the message comes from: the second one if true, the default one
        // otherwise. The one not chosen must stay silent.
        bool fromElsewhere;
        std::vector<Expected> sent;        // at the location the message came from
    };

    TestLocation* elsewhere = nullptr;
    // Captures by reference because elsewhere is still null at this point; it is filled in before
    // the loop runs the edits. A copy would move the address to a null location.
    const auto moveAway = [&] (Road& r) { r.address->setLocation (elsewhere, false); };

    // In the clipping case the range 0.0 to 0.5 turns 0.75 into 0.5, while with clipping switched
    // off again 0.75 leaves unchanged. Cases with an empty sent list expect silence, whether the
    // message no longer matches or only its twin is kept from sending.
    const Case cases[] = {
        { "no edit", {}, {}, {}, 0.75, false, { { {}, "f", { 0.75 } } } },
        { "the twin's tag clips to a new range", [] (Road& r)
          { r.tag->setUseRanges (true); r.tag->setRangeFrom (0.0); r.tag->setRangeTo (0.5); r.tag->setClip (true); },
          {}, {}, 0.75, false, { { {}, "f", { 0.5 } } } },
        { "the tag becomes an int: an int message matches", [] (Road& r) { r.tag->setType ("i"); },
          {}, "i", 3, false, { { {}, "i", { 3 } } } },
        { "the tag becomes an int: a float message no longer matches", [] (Road& r) { r.tag->setType ("i"); },
          {}, "f", 0.75, false, {} },
        { "the twin is removed", [] (Road& r) { r.address->removeAddressInstance (r.out); }, {}, {}, 0.75, false, {} },
        { "the twin is muted", [] (Road& r) { r.out->setMute (true); }, {}, {}, 0.75, false, {} },
        { "the source side is muted", [] (Road& r) { r.in->setMute (true); }, {}, {}, 0.75, false, {} },
        { "the node is muted in", [] (Road& r) { r.node->setMuteIn (true); }, {}, {}, 0.75, false, {} },
        { "the node is muted out", [] (Road& r) { r.node->setMuteOut (true); }, {}, {}, 0.75, false, {} },
        { "the node is muted in and out, then neither", [] (Road& r)
          { r.node->setMuteIn (true); r.node->setMuteOut (true); r.node->setMuteIn (false); r.node->setMuteOut (false); },
          {}, {}, 0.75, false, { { {}, "f", { 0.75 } } } },
        { "the address is muted out", [] (Road& r) { r.address->getMuteOutValue() = true; }, {}, {}, 0.75, false, {} },
        { "the twin's local value offsets what it sends", [this] (Road& r)
          {
              // Setting a value routes on this thread: under the model lock, as every writer.
              const juce::ScopedLock sl (controller.getModelLock());
              // The local value is added to the message value: 0.75 arrives and 0.75 + 0.125 =
              // 0.875 leaves. Setting it makes the twin send at once, so that message is dropped
              // before the real one is routed.
              r.out->getTypeTagInstance (0)->getValueObject() = 0.125;
              location->takeSent(); // the edit's own send
          },
          {}, {}, 0.75, false, { { {}, "f", { 0.875 } } } },
        { "the twin's tag stops clipping", [] (Road& r)
          { r.tag->setUseRanges (true); r.tag->setRangeFrom (0.0); r.tag->setRangeTo (0.5); r.tag->setClip (true); r.tag->setClip (false); },
          {}, {}, 0.75, false, { { {}, "f", { 0.75 } } } },
        { "the node is renamed", [] (Road& r) { r.node->setName ("renamed"); },
          "/x/renamed", {}, 0.75, false, { { "/x/renamed", "f", { 0.75 } } } },
        { "the address moves: the old location's messages no longer match", moveAway, {}, {}, 0.75, false, {} },
        { "the address moves: the new location's messages leave there", moveAway,
          {}, {}, 0.75, true, { { {}, "f", { 0.75 } } } },
    };

    elsewhere = new TestLocation ("", "Elsewhere", &controller);
    model->insertLocation (elsewhere, -1);
    int n = 0;

    for (const auto& c : cases)
    {
        const auto name = "n" + juce::String (++n);
        auto* node = addNodeBelowX (name);
        auto* tts = makeSignature ("f", node);
        auto* own = new TestAddress ("Dev" + name, &controller);
        model->insertAddress (own, -1);
        own->setNode (root, false);
        own->setLocation (location, false);
        // A braced list is evaluated from left to right, so the source side is made before its
        // twin.
        Road road { node, tts->getTypeTag (0), own,
                    makeInstance (tts, AddressInstance::sourceSide, node, own),
                    makeInstance (tts, AddressInstance::destinationSide, node, own) };
        const auto path = "/x/" + name;

        // Two messages before the edit: the second already runs on what the router kept from the
        // first. Without them the edit would only be seen by a fresh lookup, and stale data would
        // go unnoticed.
        for (const double warm : { 0.1, 0.2 })
        {
            ASSERT_TRUE (route (path, "f", { warm })) << c.what;
            ASSERT_EQ (location->takeSent().size(), 1u) << c.what;
        }

        // The "no edit" case has an empty function, and calling that would throw.
        if (c.edit)
            c.edit (road);

        auto* from = c.fromElsewhere ? elsewhere : location;
        route (c.address.isEmpty() ? path : c.address, c.tags.isEmpty() ? "f" : c.tags, { c.value }, from);
        const auto sent = from->takeSent();
        EXPECT_TRUE ((c.fromElsewhere ? location : elsewhere)->takeSent().empty()) << c.what;
        ASSERT_EQ (sent.size(), c.sent.size()) << c.what;

        for (size_t i = 0; i < sent.size(); ++i)
        {
            const auto& e = c.sent[i];
            EXPECT_EQ (sent[i].address, e.address.isEmpty() ? path : e.address) << c.what;
            EXPECT_EQ (sent[i].typeTags, e.tags) << c.what;
            EXPECT_EQ (sent[i].arguments, e.arguments) << c.what;
            EXPECT_EQ (sent[i].sender, road.out) << c.what;
        }
    }
}

// Values no one listens to are stored without telling anyone; a listener that comes
// while a stream flows hears the next message, whichever value or list it joins.
TEST_F (RouterTest, AListenerAddedWhileAStreamFlowsHearsTheNextMessage)
{
    // Keeps what it is told in order. The test reads the list straight after route() returns, so
    // only calls made during the routing count.
    struct HeardValues final : juce::Value::Listener
    {
        void valueChanged (juce::Value& v) override { heard.add (v.getValue()); }
        juce::Array<juce::var> heard;
    };

    struct HeardInstance final : TypeTagInstance::Listener
    {
        void messageValueChanged (TypeTagInstance* tti) override { heard.add (tti->getMessageValue()); }
        juce::Array<juce::var> heard;
    };

    struct Road
    {
        AddressInstance *in, *out;
    };

    // Exactly one of value and instance is set, and listen() and the checks choose by whether
    // value is. The number of others decides the place of the new listener: the names count one
    // listener in the instance's list from the start, so three others make the new one the fifth.
    struct Case
    {
        const char* what;
        std::function<juce::Value& (Road&)> value;   // a Value to listen to, or
        std::function<TypeTagInstance* (Road&)> instance; // a type-tag instance to listen to
        int others;                                   // listeners there already
        double expected;                              // what the new listener hears last
    };

    const auto first = [] (AddressInstance* ai) { return ai->getTypeTagInstance (0); };
    const Case cases[] = {
        { "the source's message value", [&] (Road& r) -> juce::Value& { return first (r.in)->getMessageValueObject(); }, {}, 0, 0.75 },
        { "the twin's message value", [&] (Road& r) -> juce::Value& { return first (r.out)->getMessageValueObject(); }, {}, 0, 0.75 },
        { "the twin's sent value", [&] (Road& r) -> juce::Value& { return first (r.out)->getSentValueObject(); }, {}, 0, 0.75 },
        { "the twin's message value, heard by another already", [&] (Road& r) -> juce::Value& { return first (r.out)->getMessageValueObject(); }, {}, 1, 0.75 },
        { "the source instance, second in its list", {}, [&] (Road& r) { return first (r.in); }, 0, 0.75 },
        { "the twin instance, third in its list", {}, [&] (Road& r) { return first (r.out); }, 1, 0.75 },
        { "the twin instance, fifth in its list", {}, [&] (Road& r) { return first (r.out); }, 3, 0.75 },
    };

    int n = 0;

    for (const auto& c : cases)
    {
        const auto name = "l" + juce::String (++n);
        auto* node = addNodeBelowX (name);
        auto* tts = makeSignature ("f", node);
        Road road { makeInstance (tts, AddressInstance::sourceSide, node), makeInstance (tts, AddressInstance::destinationSide, node) };
        const auto path = "/x/" + name;
        // Held by pointer so that the listeners stay at the same address when the vectors grow;
        // what is registered is the raw pointer.
        std::vector<std::unique_ptr<HeardValues>> valueListeners;
        std::vector<std::unique_ptr<HeardInstance>> instanceListeners;

        const auto listen = [&]
        {
            if (c.value)
            {
                valueListeners.push_back (std::make_unique<HeardValues>());
                ValueListeners::attach (c.value (road), valueListeners.back().get());
            }
            else
            {
                instanceListeners.push_back (std::make_unique<HeardInstance>());
                c.instance (road)->addListener (instanceListeners.back().get());
            }
        };

        // These join before the stream starts and must hear the three messages 0.25, 0.5 and 0.75.
        // The listener under test joins after the second and is the last in its vector.
        for (int i = 0; i < c.others; ++i)
            listen();

        for (const double warm : { 0.25, 0.5 })
            ASSERT_TRUE (route (path, "f", { warm })) << c.what;

        listen();
        ASSERT_TRUE (route (path, "f", { 0.75 })) << c.what;
        // The two warm messages and the last one; the list was not emptied in between.
        EXPECT_EQ (location->takeSent().size(), 3u) << c.what;

        const auto& heard = c.value ? valueListeners.back()->heard : instanceListeners.back()->heard;
        ASSERT_FALSE (heard.isEmpty()) << c.what;
        EXPECT_EQ (static_cast<double> (heard.getLast()), c.expected) << c.what;

        if (c.others > 0)
        {
            const auto& before = c.value ? valueListeners.front()->heard : instanceListeners.front()->heard;
            EXPECT_EQ (before.size(), 3) << c.what << ": told of every message";
        }

        // Detached while the listeners still exist, since the vectors destroy them at the end of
        // this round.
        for (auto& l : valueListeners)
            ValueListeners::detach (c.value (road), l.get());

        for (auto& l : instanceListeners)
            c.instance (road)->removeListener (l.get());
    }
}

TEST_F (RouterTest, ATwinOnAnInternalLocationTakesTheValuesWithoutSending)
{
    auto* internal = new TestLocation ("", "Internal", &controller, Location::internal);
    model->insertLocation (internal, -1);
    // The message below has to name the internal location as its source, as the address now takes
    // messages from there.
    address->setLocation (internal, false);

    auto* tts = makeSignature ("i");
    makeInstance (tts, AddressInstance::sourceSide);
    auto* out = makeInstance (tts, AddressInstance::destinationSide);

    EXPECT_TRUE (route ("/x/y", "i", { 5 }, internal));
    EXPECT_EQ (static_cast<int> (out->getTypeTagInstance (0)->getMessageValue()), 5);
    EXPECT_TRUE (internal->takeSent().empty());
}

TEST_F (RouterTest, LearningListsTheMessageOnBothPasses)
{
    int learnt = 0;
    // Makes the missing source-side instance while the message is still being executed, so a
    // second pass can deliver it. The two records below are those two passes, the first unmatched
    // and the second matched.
    router().setLearner ([&] (const juce::String& address, const juce::String& tags, const juce::Array<juce::var>&, Location*)
    {
        ++learnt;
        EXPECT_EQ (address, "/x/y");
        makeInstance (makeSignature (tags), AddressInstance::sourceSide);
    });

    QelMessage::Ptr message (new OscMessage ({ 0.5 }, "/x/y", "f", location, 1, &controller));
    EXPECT_FALSE (message->execute()); // the first pass found nothing
    EXPECT_EQ (learnt, 1);

    const auto records = takeRecords();
    EXPECT_EQ (records.size(), 2u);

    // With learning switched off the message is only listed.
    settings.getBuildNamespacesValue() = false;
    QelMessage::Ptr other (new OscMessage ({ 1 }, "/other", "i", location, 1, &controller));
    other->execute();
    EXPECT_EQ (learnt, 1);
    EXPECT_EQ (takeRecords().size(), 1u);

    // The learner refers to a counter local to this test, so it must not stay set once the test
    // returns.
    router().setLearner (nullptr);
}

TEST_F (RouterTest, MessagesDoNothingWhileLoading)
{
    auto* in = makeInstance (makeSignature ("f"), AddressInstance::sourceSide);
    controller.setLoading (true);

    // The same message object is executed twice. While loading it is refused and leaves the value
    // at 0.0; afterwards it goes through, so the refusal did not use it up.
    QelMessage::Ptr message (new OscMessage ({ 0.5 }, "/x/y", "f", location, 1, &controller));
    EXPECT_FALSE (message->execute());
    EXPECT_EQ (static_cast<double> (in->getTypeTagInstance (0)->getMessageValue()), 0.0);

    controller.setLoading (false);
    EXPECT_TRUE (message->execute());
}

TEST_F (RouterTest, ALoopThroughAnEchoingAddressStopsWithOneWarning)
{
    auto* loopback = new LoopbackLocation (&controller);
    model->insertLocation (loopback, -1);
    address->setLocation (loopback, false);
    address->setEcho (true);
    // Raised far above the number of sends expected here, so that the depth limit is what ends the
    // loop.
    settings.getFeedbackCountValue() = 100000; // the feedback guard stays out of it
    makeInstance (makeSignature ("f"), AddressInstance::sourceSide);

    // As from an internal location: an echoing address sends each value straight back.
    for (int i = 0; i < 2; ++i)
        router().forwardMessage ("/x/y", "f", { 1.0 }, loopback, 1, Router::received, Router::passOn, Router::sendOut);

    // At least one loop ran up to the depth limit, and two loops together cannot send more than
    // twice that number.
    EXPECT_GE (loopback->sends, Router::maxRoutingDepth);
    EXPECT_LE (loopback->sends, 2 * Router::maxRoutingDepth);
    const auto warnings = takeWarnings();
    ASSERT_EQ (warnings.size(), 1); // one warning for both loops
    EXPECT_TRUE (warnings[0].startsWith ("1 Routing stopped: messages were passed on more than 32 times in a row"));
}

//==============================================================================
TEST_F (RouterTest, TransportCommands)
{
    auto* control = makeControlLocation();

    struct Case
    {
        const char* what;
        juce::String address;
        juce::Array<juce::var> values;
        bool playing, recording;
        juce::int64 time;
    };

    const double nan = std::nan ("");
    const double inf = std::numeric_limits<double>::infinity();

    // A position that is not finite makes the whole command void: play at NaN does not even start
    // playing. A finite one is brought into range instead, so -20 becomes 0 and 1.0e300 becomes
    // the longest time allowed. A wrong number of values is ignored too, and record with true also
    // starts playing.
    const Case cases[] = {
        { "play at a position", "/QEL/Transport/Play", { 1, 5000 }, true, false, 5000 },
        { "play where it is", "/QEL/Transport/Play", { 1 }, true, false, 0 },
        { "play with three values", "/QEL/Transport/Play", { 1, 5000, 3 }, false, false, 0 },
        { "play at no number", "/QEL/Transport/Play", { 1, nan }, false, false, 0 },
        { "play before the start", "/QEL/Transport/Play", { 1, -20 }, true, false, 0 },
        { "time", "/QEL/Transport/Time", { 2500 }, false, false, 2500 },
        { "time with two values", "/QEL/Transport/Time", { 2500, 1 }, false, false, 0 },
        { "time at infinity", "/QEL/Transport/Time", { inf }, false, false, 0 },
        { "time far away", "/QEL/Transport/Time", { 1.0e300 }, false, false, Router::maxTransportTimeMs },
        { "record at a position", "/QEL/Transport/Record", { true, 700 }, true, true, 700 },
        { "record off", "/QEL/Transport/Record", { false }, false, false, 0 },
    };

    for (const auto& c : cases)
    {
        // Both the play state and the time are put back, since a case that expects nothing to
        // happen would otherwise see the result of the one before.
        transport().stop();
        transport().getCurrentTimeValue() = juce::int64 (0);

        // The tags are "N" whatever the values are, so commands go by the values alone. A command
        // that is ignored still counts as taken: route() returns true and nothing is listed.
        EXPECT_TRUE (route (c.address, "N", c.values, control)) << c.what;
        EXPECT_EQ (transport().isPlaying(), c.playing) << c.what;
        EXPECT_EQ (transport().isRecording(), c.recording) << c.what;
        EXPECT_EQ (static_cast<juce::int64> (transport().getCurrentTimeValue().getValue()), c.time) << c.what;
        EXPECT_TRUE (takeRecords().empty()) << c.what;
    }

    transport().stop();
}

TEST_F (RouterTest, PlayJumpsFirstThenPlays)
{
    auto* control = makeControlLocation();

    // Listens to the play state and to the time through one object, so that both kinds of event
    // land in a single list and their order can be compared.
    struct Sequence final : public GlobalTransport::Listener, public juce::Value::Listener
    {
        using GlobalTransport::Listener::Listener;
        ~Sequence() override { detachFromTransport(); }
        void playStateChanged (bool playing, bool) override { order.add (playing ? "play" : "stop"); }
        void valueChanged (juce::Value& v) override        { order.add ("time " + v.toString()); }
        juce::StringArray order;
    } sequence (&transport());

    ValueListeners::attach (transport().getCurrentTimeValue(), &sequence);
    route ("/QEL/Transport/Play", "ii", { 1, 5000 }, control);
    // Detached before the transport is stopped and before the local listener goes out of scope.
    ValueListeners::detach (transport().getCurrentTimeValue(), &sequence);

    ASSERT_GE (sequence.order.size(), 2);
    // The jump has to come first; otherwise playback would start at the old position and then skip
    // to 5000.
    EXPECT_EQ (sequence.order[0], "time 5000");
    EXPECT_TRUE (sequence.order.contains ("play"));
    transport().stop();
}

TEST_F (RouterTest, ControlAddressesFromAnyOtherLocationAreOrdinaryMessages)
{
    makeControlLocation();

    // The control location exists, but this message comes from the fixture's default one, so the
    // address has no special meaning.
    EXPECT_FALSE (route ("/QEL/Transport/Play", "i", { 1 }));
    EXPECT_FALSE (transport().isPlaying());
    EXPECT_EQ (takeRecords().size(), 1u); // listed as unmatched
}

TEST_F (RouterTest, EchoFullStateTakesNoValues)
{
    auto* control = makeControlLocation();

    route ("/QEL/EchoFullState", "N", {}, control);
    route ("/QEL/EchoFullState", "i", { 1 }, control);
    // Only the message without values counts; the one carrying 1 is ignored.
    EXPECT_EQ (broadcaster.echoFullStateCount, 1);
}

TEST_F (RouterTest, StateDurationIsTheWholeSecondsOfTheSpeed)
{
    struct Case { juce::var speed; int ms; };
    // The fraction is dropped, not rounded: 2.5 gives 2 seconds, so 2000 ms, and 0.9 gives 0.
    // Negative speeds give 0, and very long ones stop at an hour, 3600 * 1000 ms. Infinity gives 0
    // and not the hour, as NaN does. A number held as text is read like any other.
    const Case cases[] = {
        { 2.5, 2000 }, { 5.0, 5000 }, { 0.9, 0 }, { 7, 7000 }, { -3.0, 0 },
        { 1.0e12, 3600 * 1000 }, { std::nan (""), 0 }, { std::numeric_limits<double>::infinity(), 0 }, { "2.5", 2000 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Router::getStateDurationMs (c.speed), c.ms) << c.speed.toString();
}

TEST_F (RouterTest, BoundValuesOfTheNamedComponentTakeTheValues)
{
    auto* control = makeControlLocation();
    // The bound values are only set if the node has a type-tag string matching the message. This
    // one is "f", which is why the "i" message further down changes nothing.
    makeSignature ("f");

    juce::Value speed;
    // Shares the model's own value source, so writing to the bound value changes the interpolation
    // speed itself.
    speed.referTo (model->getInterpolationSpeedValue());
    juce::Value other (ScopedLockingValueSource::makeValue (0.0));
    y->getBoundValues().add (speed);
    y->getBoundValues().add (other);
    const auto path = y->updatePath().toString();
    const int changesBefore = owner.changeCount;

    route (path, "f", { 12.0 }, control);
    EXPECT_EQ (static_cast<double> (model->getInterpolationSpeedValue().getValue()), 12.0);
    // The message has one value for two bound values. The second is set to void and does not keep
    // its 0.0.
    EXPECT_TRUE (other.getValue().isVoid()); // fewer values than bound Values
    EXPECT_GT (owner.changeCount, changesBefore);

    route (path, "f", { 1.0e9 }, control);
    // Too large a number is brought down to the limit. The NaN and the "i" message that follow
    // must leave this limit in place, so the later checks expect the same number.
    EXPECT_EQ (static_cast<double> (model->getInterpolationSpeedValue().getValue()), Router::maxInterpolationSeconds);

    route (path, "f", { std::nan ("") }, control);
    EXPECT_EQ (static_cast<double> (model->getInterpolationSpeedValue().getValue()), Router::maxInterpolationSeconds);

    route (path, "i", { 3 }, control); // no type-tag string "i"
    EXPECT_EQ (static_cast<double> (model->getInterpolationSpeedValue().getValue()), Router::maxInterpolationSeconds);

    y->getBoundValues().clear();
}

TEST_F (RouterTest, AMessageOfSeveralValuesLeavesTheTwinAsOneMessage)
{
    // The last entry replaces the final value in the second message, so that only one value
    // differs between the two.
    struct Case { juce::String tags; juce::Array<juce::var> values; juce::var last; };
    const Case cases[] = {
        { "ffi", { 0.5, 0.25, 3 }, 7 },
        { "s", { "hello" }, "other" },        // a text value is also set as the value: still one message
        { "sfB", { "x", 1.5, true }, false },
        { "fiffff", { 0.5, 2, 0.25, 0.125, 1.5, 0.75 }, 0.375 }, // more tags than a route keeps inline
    };

    int n = 0;

    for (const auto& c : cases)
    {
        auto* node = new Node ("n" + juce::String (++n), Node::continuous, 3, &controller, true);
        x->insertSubNode (node, -1);
        auto* tts = makeSignature (c.tags, node);
        makeInstance (tts, AddressInstance::sourceSide, node);
        makeInstance (tts, AddressInstance::destinationSide, node);
        const auto path = "/x/" + node->getName();
        location->takeSent();

        ASSERT_TRUE (route (path, c.tags, c.values)) << c.tags;
        const auto sent = location->takeSent();
        // Setting several values one by one could send a message for each of them; the count shows
        // that they leave together.
        ASSERT_EQ (sent.size(), 1u) << c.tags;
        EXPECT_EQ (sent[0].arguments, c.values) << c.tags;

        // The next message with another last value leaves as one message too, all of it new.
        auto changed = c.values;
        // Only the final value changes: { 0.5, 0.25, 3 } becomes { 0.5, 0.25, 7 }. The whole list
        // must be sent again, with the unchanged values in it.
        changed.set (changed.size() - 1, c.last);
        route (path, c.tags, changed);
        const auto next = location->takeSent();
        ASSERT_EQ (next.size(), 1u) << c.tags;
        EXPECT_EQ (next[0].arguments, changed) << c.tags;
    }
}

// While the transport plays, an address whose clip lane plays clips back takes no live input.
TEST_F (RouterTest, LiveInputGivesWayToAClipLaneWhileTheTransportPlays)
{
    auto* tts = makeSignature ("f");
    auto* in = makeInstance (tts, AddressInstance::sourceSide);
    // The lane is tied to the fixture's address and to the transport, and the keyframe gives it a
    // clip to play. Live input is held back for this address only while the transport is playing.
    auto* lane = new ClipLane ("L", &controller, &transport(), address, true);
    controller.addClipLane (lane);
    auto* k = new ClipKeyframe ("ClipKeyframe", &controller);
    k->listenToTime();
    lane->getKeyLane()->addKeyframe (k, -1, true);

    EXPECT_TRUE (route ("/x/y", "f", { 0.25 })) << "stopped: live input arrives";
    transport().play();
    EXPECT_FALSE (route ("/x/y", "f", { 0.75 }));
    // Still the value that arrived while stopped; the 0.75 was turned away and not kept for later.
    EXPECT_EQ (messageValues (in), (juce::Array<juce::var> { 0.25 }));
    transport().stop();
    // Stopping is enough to let live input through again, with the lane and its keyframe still in
    // place.
    EXPECT_TRUE (route ("/x/y", "f", { 0.5 }));
    EXPECT_EQ (messageValues (in), (juce::Array<juce::var> { 0.5 }));
}
