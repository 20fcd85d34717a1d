/*
 * Feeds made-up MIDI messages into a location's input and sets values on its output side, then
 * checks what arrives at the nodes or leaves as bytes. Received messages go from the ports through
 * the location to the source-side instances of matching nodes; sends start at a destination-side
 * instance and end in the recorded bytes of the ports. Device changes, sharing, deletion with undo
 * and two threading cases around the model lock follow. The last group drives the transport with a
 * test clock and looks at the MIDI clock stream. Tests that expect traffic call openDevices first,
 * since a send without an output is merely listed.
 */
#include "support/MidiFixture.h"

#include "Operations/Commands/ReadModelOperation.h"

#include <thread>

namespace
{
    using Bytes = std::vector<int>;
    using ByteList = std::vector<Bytes>;

    class MidiLocationTest : public MidiFixture
    {
    protected:
        /** Sets the values of the node's sending instance and sends them. */
        void send (MidiNode* node, const juce::Array<juce::var>& values)
        {
            auto* ai = instanceOf (node, AddressInstance::destinationSide);
            // A fatal assertion leaves just this helper; the calling test runs on and fails again
            // at its own comparison.
            ASSERT_NE (ai, nullptr);

            // Values match type tags by position, so callers pass them in the node's order: a note
            // takes key, 127 or 0 for on or off, then velocity. They have to be in place before
            // the send, which gets no values of its own.
            for (int i = 0; i < values.size(); ++i)
                ai->getTypeTagInstance (i)->setMessageValue (values[i]);

            ai->send (1);
        }

        // Gives one line per sent message, as pattern, values and source, and empties the record
        // list, so a second call reports just what came after the first.
        juce::StringArray outgoingPatterns()
        {
            // The queue is processed before the records are read; both places that look at
            // monitorRecords keep this order.
            controller.processGuiQueue (1.0e9);
            juce::StringArray patterns;

            for (auto& r : owner.monitorRecords)
                if (r.direction == outgoingMessage)
                    patterns.add (r.strings->addressPattern + " " + r.strings->values + " " + r.strings->source);

            // This drops the incoming records too, so a test that wants them has to read them
            // before calling this method.
            owner.monitorRecords.clear();
            return patterns;
        }
    };
}

TEST_F (MidiLocationTest, AnAddressMadeWithItsLocationOwnsIt)
{
    ASSERT_NE (location, nullptr);
    EXPECT_EQ (location->getName(), "Keys_Location");
    EXPECT_EQ (location->getRootOscAddress(), "MIDI");
    EXPECT_EQ (static_cast<int> (location->getInputChannelValue().getValue()), 1);
    EXPECT_EQ (static_cast<int> (location->getOutputChannelValue().getValue()), 1);
    EXPECT_EQ (location->getLocationType(), Location::midi);
    EXPECT_EQ (address->getAddressType(), Address::midiAddress);
    // The location is the second child of its address, and the next two checks confirm the link
    // from the child's side. Its name is the address name plus "_Location", which also ends the
    // path below.
    EXPECT_EQ (address->indexOfChild (location), 1);
    EXPECT_EQ (location->getParent(), address);
    EXPECT_EQ (location->getMidiAddress(), address);
    EXPECT_EQ (location->updatePath().toString(), "/QEL/Addresses/Keys/Keys_Location");
    EXPECT_NE (instanceOf (note, AddressInstance::sourceSide), nullptr);
    EXPECT_NE (instanceOf (note, AddressInstance::destinationSide), nullptr);
}

TEST_F (MidiLocationTest, ReceivedMessagesReachTheInstancesOfTheMatchingNodes)
{
    openDevices();
    ports.feed ("keys in", juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)));
    ports.feed ("keys in", juce::MidiMessage::controllerEvent (1, 7, 99));
    ports.feed ("keys in", juce::MidiMessage::pitchWheel (1, 8192));

    // A Note On spreads over three values: key 60, 127 as the mark for "on", and velocity 100. The
    // other two kinds fill a single value.
    EXPECT_EQ (messageValuesOf (instanceOf (note, AddressInstance::sourceSide)), (std::vector<int> { 60, 127, 100 }));
    EXPECT_EQ (messageValuesOf (instanceOf (volume, AddressInstance::sourceSide)), (std::vector<int> { 99 }));
    // 8192 is the centre of the 14-bit range 0 to 16383 and arrives whole, not cut to seven bits.
    EXPECT_EQ (messageValuesOf (instanceOf (bend, AddressInstance::sourceSide)), (std::vector<int> { 8192 }));

    controller.processGuiQueue (1.0e9);
    juce::StringArray incoming;

    for (auto& r : owner.monitorRecords)
        if (r.direction == incomingMessage)
            incoming.add (r.strings->addressPattern);

    EXPECT_TRUE (incoming.contains ("/MIDI/Note"));
}

TEST_F (MidiLocationTest, ChannelsDecideWhichNodesTakeAMessage)
{
    openDevices();
    // This node listens to controller 7 just as the volume node does, so the channel alone decides
    // which of the two takes a message.
    auto* own = addNode (root, "OwnChannel", MidiNode::firstControlChange + 7);
    // With the override on, the node's channel 5 replaces the location's channel 1; it does not
    // add to it, as the second message below shows.
    own->setInputOverride (true);
    own->setInputChannel (5);
    // The node joins after the address was made, so its source-side instance is created here;
    // without one there is nothing to read the received value from.
    controller.createAddressInstancesForNode (address, nullptr, AddressInstance::sourceSide, own);

    ports.feed ("keys in", juce::MidiMessage::controllerEvent (5, 7, 42));   // only the node's own channel
    EXPECT_EQ (messageValuesOf (instanceOf (own, AddressInstance::sourceSide)), (std::vector<int> { 42 }));
    EXPECT_EQ (messageValuesOf (instanceOf (volume, AddressInstance::sourceSide)), (std::vector<int> { 0 }));

    ports.feed ("keys in", juce::MidiMessage::controllerEvent (1, 7, 17));   // the location's channel
    EXPECT_EQ (messageValuesOf (instanceOf (own, AddressInstance::sourceSide)), (std::vector<int> { 42 }));
    EXPECT_EQ (messageValuesOf (instanceOf (volume, AddressInstance::sourceSide)), (std::vector<int> { 17 }));

    // The new channel counts from the next message on, with no reopening of the device: value 3 on
    // channel 1 is now ignored and 17 stays.
    location->setInputChannel (2);
    ports.feed ("keys in", juce::MidiMessage::controllerEvent (1, 7, 3));
    EXPECT_EQ (messageValuesOf (instanceOf (volume, AddressInstance::sourceSide)), (std::vector<int> { 17 }));
}

TEST_F (MidiLocationTest, NothingIsRoutedWhileADocumentLoadsOrTheProgramStops)
{
    openDevices();
    controller.setLoading (true);
    ports.feed ("keys in", juce::MidiMessage::controllerEvent (1, 7, 99));
    // Messages that come in during loading are dropped, not kept for later: the value is still 0
    // after loading ends.
    controller.setLoading (false);
    EXPECT_EQ (messageValuesOf (instanceOf (volume, AddressInstance::sourceSide)), (std::vector<int> { 0 }));

    controller.requestShutdown();
    ports.feed ("keys in", juce::MidiMessage::controllerEvent (1, 7, 99));
    EXPECT_EQ (messageValuesOf (instanceOf (volume, AddressInstance::sourceSide)), (std::vector<int> { 0 }));
    EXPECT_TRUE (ports.openInputs().isEmpty());   // shutting down released the devices
    EXPECT_FALSE (location->hasOutput());
}

TEST_F (MidiLocationTest, SendsEncodeTheNodeKindOnTheChannelInUse)
{
    openDevices();
    send (note, { 60, 127, 100 });
    // A middle value of 0 turns the note into a Note Off (0x80) that keeps its velocity of 100.
    send (note, { 60, 0, 100 });

    volume->setOutputOverride (true);
    // Channels count from 1 in the model and from 0 in the status byte, so channel 5 gives 0xb4.
    volume->setOutputChannel (5);
    send (volume, { 99 });

    // Channel 20 is out of range and ends up as 16, the highest one, hence status 0x9f for the
    // note below.
    location->setOutputChannel (20);
    send (note, { 61, 127, 1 });

    EXPECT_EQ (ports.sentBytes(), (ByteList { { 0x90, 60, 100 }, { 0x80, 60, 100 }, { 0xb4, 7, 99 }, { 0x9f, 61, 1 } }));
}

TEST_F (MidiLocationTest, PitchBendThroughTheModelKeepsItsFourteenBits)
{
    openDevices();
    auto* tag = bend->getTypeTagString (0)->getTypeTag (0);
    // The range must reach 16383 rather than 127 for the values sent below to pass in full.
    EXPECT_EQ (static_cast<double> (tag->getRangeToValue().getValue()), 16383.0);

    send (bend, { 8192 });
    send (bend, { 16383 });
    // The low seven bits go out first: 8192 is 64 * 128 + 0 and gives 0x00, 0x40, while 100 fits
    // in the first byte and leaves the second 0. As an integer, 100 counts as an amount and not as
    // a fraction.
    send (bend, { 100 });
    EXPECT_EQ (ports.sentBytes(), (ByteList { { 0xe0, 0x00, 0x40 }, { 0xe0, 0x7f, 0x7f }, { 0xe0, 100, 0 } }));
}

TEST_F (MidiLocationTest, PedalNodesSendTheirControllers)
{
    openDevices();
    auto* sustain = addNode (root, "Sustain", MidiNode::sustainPedal);
    auto* soft = addNode (root, "Soft", MidiNode::softPedal);
    // Both pedals were added after the address, and the send helper asserts that a
    // destination-side instance exists, so these calls have to come first.
    controller.createAddressInstancesForNode (address, nullptr, AddressInstance::destinationSide, sustain);
    controller.createAddressInstancesForNode (address, nullptr, AddressInstance::destinationSide, soft);

    send (sustain, { 1 });
    send (sustain, { 0 });
    send (soft, { 1 });
    // A pedal has just two states: 1 goes out as 127 and 0 as 0, on controller 64 for sustain and
    // 67 for soft.
    EXPECT_EQ (ports.sentBytes(), (ByteList { { 0xb0, 64, 127 }, { 0xb0, 64, 0 }, { 0xb0, 67, 127 } }));
}

TEST_F (MidiLocationTest, AnOutgoingMessageIsListedAlsoWithoutAnOutputDevice)
{
    // No openDevices here: the location has no output, yet the message is listed with all three
    // values, including the 127 that never appears in the bytes of a note.
    send (note, { 60, 127, 100 });
    EXPECT_EQ (outgoingPatterns(), juce::StringArray ("/MIDI/Note 60, 127, 100 Keys_Location"));
    EXPECT_TRUE (ports.sentBytes().empty());

    // An instance of a node that is no MIDI node sends nothing and lists nothing.
    Node plain ("Plain", Node::discrete, 3, &controller, true);
    TypeTagString tts ("Sig", &controller, true);
    // Declared after the node and the type tag string it points to, so it is destroyed before
    // them.
    AddressInstance ai (address, &plain, &tts, "AI", &controller, AddressInstance::destinationSide);
    // The location is called directly because the send helper accepts a MidiNode, which this node
    // is not.
    location->sendMessage ("/MIDI/Plain", "i", { 1 }, location, 1, &ai);
    EXPECT_TRUE (outgoingPatterns().isEmpty());
}

TEST_F (MidiLocationTest, DevicesFollowTheirProperties)
{
    openDevices();
    EXPECT_EQ (ports.openInputs(), juce::StringArray ("keys in"));
    EXPECT_TRUE (location->hasOutput());

    // A new name closes the old device and opens the new one at once, leaving one open input.
    location->setInputDeviceName ("pads in");
    EXPECT_EQ (ports.openInputs(), juce::StringArray ("pads in"));
    EXPECT_EQ (location->getAppliedInputDevice(), "pads in");

    // An empty name means no device; the send that follows leaves no bytes.
    location->setOutputDeviceName ({});
    EXPECT_FALSE (location->hasOutput());
    send (note, { 60, 127, 100 });
    EXPECT_TRUE (ports.sentBytes().empty());

    // The ports now fail to open this name. The location must then report no output instead of
    // keeping an earlier one.
    ports.refused.add ("gone");
    location->setOutputDeviceName ("gone");   // a device of an older document, say
    EXPECT_FALSE (location->hasOutput());

    location->setInputDeviceName ({});
    EXPECT_TRUE (ports.openInputs().isEmpty());
}

TEST_F (MidiLocationTest, LocationsSharingAnInputDeviceKeepItWhileOneUsesIt)
{
    openDevices();
    auto* other = new MidiAddress ("Pads", &controller, true);
    other->setNode (root, false);
    controller.addAddress (other, nullptr, -1);
    other->getOwnLocation()->setInputDeviceName ("keys in");
    // Two locations use one device, so it may close only when the count of users falls to zero.
    EXPECT_EQ (ports.getNumInputUsers ("keys in"), 2);

    // One of them switching away leaves the other receiving.
    other->getOwnLocation()->setInputDeviceName ("pads in");
    ports.feed ("keys in", juce::MidiMessage::controllerEvent (1, 7, 77));
    EXPECT_EQ (messageValuesOf (instanceOf (volume, AddressInstance::sourceSide)), (std::vector<int> { 77 }));
    EXPECT_EQ (ports.openInputs(), juce::StringArray ({ "keys in", "pads in" }));
}

TEST_F (MidiLocationTest, DeletingTheAddressReleasesItsDevicesAndUndoOpensThemAgain)
{
    openDevices();
    // Committing before and after the deletion makes it an undo step of its own, so the single
    // undo below brings back the address and nothing else.
    commands().commit();
    address->requestDeletion();
    commands().commit();
    // The pointer can still be used: a deleted address is marked and kept for undo, not destroyed.
    EXPECT_TRUE (location->isDeleted());
    EXPECT_TRUE (ports.openInputs().isEmpty());
    EXPECT_FALSE (location->hasOutput());

    commands().undo();
    EXPECT_FALSE (location->isDeleted());
    // The location kept its device names while deleted, so undo can open the same devices again.
    EXPECT_EQ (ports.openInputs(), juce::StringArray ("keys in"));
    EXPECT_TRUE (location->hasOutput());
}

TEST_F (MidiLocationTest, ClosingAnInputWhileItsCallbackWaitsForTheModelLockEndsBoth)
{
    openDevices();
    // Atomic because the device thread sets it while the closing thread polls it.
    std::atomic<bool> fed { false };
    bool callbackEnded = false;

    // Like the framework's, closing the device waits for the callback in progress.
    ports.onClose = [&] (const juce::String&)
    {
        // Gives up after 2000 rounds of about 1 ms, so a deadlock shows as a failed expectation
        // and not as a test that hangs.
        for (int i = 0; i < 2000 && ! fed; ++i)
            juce::Thread::sleep (1);

        callbackEnded = fed;
    };

    // Declared outside the block so that the join comes after the lock is released; joining under
    // the lock could wait for a callback that needs it.
    std::thread device;

    {
        const juce::ScopedLock sl (controller.getModelLock());   // as a load or a deletion holds it
        device = std::thread ([&]
        {
            ports.feed ("keys in", juce::MidiMessage::controllerEvent (1, 7, 99));
            fed = true;
        });

        juce::Thread::sleep (50);                // the callback now waits for the lock
        // The close waits for the callback while the callback waits for the lock held here.
        // callbackEnded becomes true only if that circle is broken before the polling above runs
        // out.
        location->setInputDeviceName ({});
    }

    device.join();
    EXPECT_TRUE (callbackEnded);
    EXPECT_TRUE (ports.openInputs().isEmpty());
}

namespace
{
    /** An output whose sends wait until the test lets them go; it records when a send
        ends and when the port is destroyed. */
    class SlowPorts final : public MidiPorts
    {
    public:
        // The sending thread and the test thread both add events, hence the mutex.
        struct Log
        {
            std::mutex lock;
            juce::StringArray events;
            void add (const juce::String& e) { const std::lock_guard<std::mutex> sl (lock); events.add (e); }
        };

        std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override
        {
            return std::make_unique<Port> (*this, identifier);
        }

        juce::Array<juce::MidiDeviceInfo> getInputDevices() const override  { return {}; }
        juce::Array<juce::MidiDeviceInfo> getOutputDevices() const override { return {}; }

        // Shared with each port, as a port still writes to the log in its destructor.
        std::shared_ptr<Log> log = std::make_shared<Log>();
        // The first event says that a send has begun, the second lets it finish. Both reset
        // themselves, so one signal frees one wait.
        juce::WaitableEvent sending, release;

    private:
        bool openInput (const juce::String&) override { return true; }
        void closeInput (const juce::String&) override {}
        void addInputCallback (const juce::String&, juce::MidiInputCallback*) override {}
        void removeInputCallback (const juce::String&, juce::MidiInputCallback*) override {}

        struct Port final : MidiOutputPort
        {
            Port (SlowPorts& p, juce::String i) : ports (p), log (p.log), id (std::move (i)) {}
            ~Port() override { log->add ("destroyed " + id); }

            void sendMessageNow (const juce::MidiMessage&) override
            {
                ports.sending.signal();
                // The limit of 5 s keeps a missing release from blocking the sender for good.
                ports.release.wait (5000);
                // Logged after the wait and from the port's own members, so this entry standing
                // before "destroyed" shows that the port outlived its send.
                log->add ("sent on " + id);
            }

            void sendBlockOfMessages (const juce::MidiBuffer&, double, double) override {}
            juce::String getIdentifier() const override { return id; }

            SlowPorts& ports;
            std::shared_ptr<Log> log;
            juce::String id;
        };
    };
}

TEST_F (MidiLocationTest, AnOutputReplacedDuringASendLivesUntilTheSendEnds)
{
    SlowPorts slow;
    controller.setMidiPorts (&slow);
    location->setOutputDeviceName ("first");
    auto* ai = instanceOf (volume, AddressInstance::destinationSide);

    std::thread sender ([&]
    {
        // The sender holds the model lock for the whole send, which includes the wait inside the
        // port.
        const juce::ScopedLock sl (controller.getModelLock());
        ai->send (1);
    });

    // Replacing the device earlier than this could happen before the send starts and would not
    // test the overlap.
    ASSERT_TRUE (slow.sending.wait (5000));
    location->setOutputDeviceName ("second");   // on this thread, while the send waits
    slow.release.signal();
    sender.join();

    // "second" is missing because that port is still open and nothing was sent on it. The sender
    // has been joined, so the events are read without the mutex.
    EXPECT_EQ (slow.log->events, juce::StringArray ({ "sent on first", "destroyed first" }));
    // The port holds a reference to the local SlowPorts, so it is let go and the fixture's ports
    // are put back before that object goes out of scope.
    location->setOutputDeviceName ({});
    controller.setMidiPorts (&ports);
}

//==============================================================================
namespace
{
    // Adds to the location tests a clock that is moved by hand and a way to read the output as
    // pulses and other messages.
    class MidiClockOutput : public MidiLocationTest
    {
    protected:
        MidiClockOutput() { clock.setTime (1000); }

        struct Received
        {
            std::vector<double> pulses;   // when each Timing Clock leaves
            ByteList others;              // every other message, in order
        };

        // Takes what was sent since the last call, so tests also call it to discard the traffic of
        // their preparation. Pulses keep their times and the rest its order, but how the two
        // interleave is lost.
        Received takeReceived()
        {
            Received r;

            for (auto& s : ports.takeSent())
            {
                const auto* d = s.message.getRawData();
                Bytes bytes (d, d + s.message.getRawDataSize());

                if (bytes == Bytes { 0xf8 })
                    r.pulses.push_back (s.timeMs);
                else
                    r.others.push_back (bytes);
            }

            return r;
        }
    };

    const Bytes start { 0xfa }, stop { 0xfc }, resume { 0xfb };
    // Builds a Song Position Pointer, counted in sixteenths, with the low seven bits first: 16
    // gives 16, 0 and 200 would give 72, 1.
    Bytes pointer (int sixteenths) { return { 0xf2, sixteenths & 0x7f, (sixteenths >> 7) & 0x7f }; }
}

TEST_F (MidiClockOutput, ANewAddressFollowsTheTransport)
{
    openDevices();
    EXPECT_EQ (location->getFollowedTransport(), &transport());

    transport().play();
    clock.advance (500);
    transport().stop();

    const auto r = takeReceived();
    EXPECT_GT (r.pulses.size(), 15u);
    // At 120 beats a minute 500 ms are one quarter note, so the final pointer is 4 sixteenths and
    // about 24 pulses fit; the bound of 15 leaves room at the edges.
    EXPECT_EQ (r.others, (ByteList { stop, pointer (0), start, resume, stop, pointer (4) }));
}

TEST_F (MidiClockOutput, TheLocationsOfAModelFollowItsTransportOnceItIsSet)
{
    auto loaded = std::make_unique<Model> ("QEL", &controller, true);
    auto* keys = new MidiAddress ("Loaded", &controller, true);
    loaded->insertAddress (keys, -1);
    auto* standalone = new MidiLocation ("MIDI", "Standalone", &controller);
    loaded->insertLocation (standalone, -1);
    // Being part of a model is not enough; a location follows a transport once its model is the
    // controller's current one.
    EXPECT_EQ (keys->getOwnLocation()->getFollowedTransport(), nullptr);   // not the open model yet
    EXPECT_EQ (standalone->getFollowedTransport(), nullptr);

    {
        const juce::ScopedLock sl (controller.getModelLock());
        controller.setModel (loaded.get());
    }

    EXPECT_EQ (keys->getOwnLocation()->getFollowedTransport(), loaded->getGlobalTransport());
    EXPECT_EQ (standalone->getFollowedTransport(), loaded->getGlobalTransport());

    {
        const juce::ScopedLock sl (controller.getModelLock());
        // The fixture's model goes back in before the loaded one is destroyed, under one lock, so
        // the controller is never left with a destroyed model.
        controller.setModel (model.get());
        loaded.reset();
    }

    EXPECT_EQ (location->getFollowedTransport(), &transport());
}

TEST_F (MidiClockOutput, ADeletedLocationStopsFollowingAndACopyFollowsOnceAdded)
{
    commands().commit();
    address->requestDeletion();
    commands().commit();
    EXPECT_EQ (location->getFollowedTransport(), nullptr);
    commands().undo();
    EXPECT_EQ (location->getFollowedTransport(), &transport());

    std::unique_ptr<MidiAddress> copy (dynamic_cast<MidiAddress*> (address->clone()));
    EXPECT_EQ (copy->getOwnLocation()->getFollowedTransport(), nullptr);
    // The controller takes over the address from here; the plain pointer is kept just to look at
    // it after the copy has been added.
    auto* added = copy.release();
    controller.addAddress (added, nullptr, -1);
    EXPECT_EQ (added->getOwnLocation()->getFollowedTransport(), &transport());
}

TEST_F (MidiClockOutput, PulsesKeepTheirSpacingAcrossTransportTicks)
{
    openDevices();
    transport().play();
    // 2000 ms are four quarter notes: about 96 pulses, and a pointer of 16 sixteenths at the stop.
    clock.advance (2000);
    transport().stop();

    const auto r = takeReceived();
    const double spacing = 60000.0 / 120.0 / 24.0;   // 20.833 ms
    ASSERT_GT (r.pulses.size(), 80u);

    // Each gap may be off by one sample of the clock's rate, the finest step at which a pulse can
    // be placed.
    for (size_t i = 1; i < r.pulses.size(); ++i)
        ASSERT_NEAR (r.pulses[i] - r.pulses[i - 1], spacing, 1000.0 / MidiLocation::clockSampleRate) << "pulse " << i;

    // Small errors that pass the check of single gaps could still add up. Here the number of gaps
    // must equal the whole span divided by the spacing, so 96 pulses have to span 95 spacings.
    EXPECT_EQ (static_cast<double> (r.pulses.size() - 1), std::round ((r.pulses.back() - r.pulses.front()) / spacing));
    // Where it starts, then nothing but the clock until the stop: no pointer or Continue
    // between ticks.
    EXPECT_EQ (r.others, (ByteList { stop, pointer (0), start, resume, stop, pointer (16) }));
}

TEST_F (MidiClockOutput, PlaybackAwayFromTheStartResumesWithPointerAndContinue)
{
    openDevices();
    transport().play();
    clock.advance (1000);
    transport().stop();
    // Discards the first run, whose Start is expected because it began at position 0.
    takeReceived();

    const auto stoppedAt = static_cast<juce::int64> (transport().getCurrentTimeValue().getValue());
    transport().play();
    clock.advance (300);
    transport().stop();

    const auto r = takeReceived();
    ASSERT_GE (r.others.size(), 2u);
    EXPECT_EQ (std::count (r.others.begin(), r.others.end(), start), 0) << "Start would send the device to the beginning";
    // The stop already sent the pointer for this position, so Continue comes first with no new
    // pointer before it.
    EXPECT_EQ (r.others.front(), resume);
    // Guards the test itself: at position 0 a Start would be right and the count above would prove
    // nothing.
    EXPECT_GT (stoppedAt, 0);
    EXPECT_EQ (r.others[1], stop);
}

TEST_F (MidiClockOutput, StoppingSendsStopAndThePointerOfThePosition)
{
    openDevices();
    transport().setCurrentTime (2000);   // 4 quarter notes in: sixteenth 16
    // Drops whatever the jump itself sent, leaving just the messages of play for the next check.
    takeReceived();
    transport().play();
    EXPECT_EQ (takeReceived().others, (ByteList { stop, pointer (16) }));   // where it starts; no Start

    clock.advance (990);
    transport().stop();
    const auto r = takeReceived();
    ASSERT_GE (r.others.size(), 3u);
    EXPECT_EQ (r.others[0], resume);
    const auto& last = r.others.back();
    EXPECT_EQ (r.others[r.others.size() - 2], stop);
    EXPECT_EQ (last[0], 0xf2);
    // Joins the two seven-bit halves again, low one first. A sixteenth lasts 125 ms, and 2990 /
    // 125 is 23.9, so 23 to 25 is accepted.
    EXPECT_NEAR (last[1] + 128 * last[2], 24, 1);   // about 2990 ms: sixteenth 24
}

TEST_F (MidiClockOutput, AChangeOfSpeedSendsNoStartWhilePlaying)
{
    openDevices();
    transport().play();
    clock.advance (1000);
    takeReceived();

    transport().getPlaybackSpeedValue().setValue (2.0);
    clock.advance (500);
    transport().stop();

    const auto r = takeReceived();
    EXPECT_EQ (std::count (r.others.begin(), r.others.end(), start), 0);
    // 500 ms hold about 24 pulses at normal speed and more if the rate doubles, so 10 simply shows
    // that the clock went on.
    EXPECT_GT (r.pulses.size(), 10u);
}
