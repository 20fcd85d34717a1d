/*
 * Checks which messages the model state broadcaster sends, to whom and in what order, when
 * addresses, playback or the loaded model change. A logging location and a logging entity write
 * into one shared list: lines with "send" are what a location was told to send out, lines with
 * "internal" are what a receiving instance passed on. Comparing that list checks text, receiver
 * and order together. Most tests set up the model, empty the log with takeLog, act on the
 * broadcaster or the controller, and then compare what was written since.
 */
#include "support/BuiltInsFixture.h"
#include "support/ModelDoubles.h"
#include "support/Signatures.h"

#include "Model/Addresses/InternalAddress.h"
#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "OSC/OscTypes.h"
#include "Operations/Commands/CommandManager.h"

namespace
{
    // Both loggers use this one format, for example "/Add_synth ss [null, A]", so their lines can
    // stand in the same expected list.
    juce::String describe (const juce::String& address, const juce::String& tags, const juce::Array<juce::var>& values)
    {
        return address + " " + tags + " [" + OscTypes::toText (values) + "]";
    }

    /** A location that writes what it sends into a shared log. */
    class LoggingLocation final : public Location
    {
    public:
        // Keeps a reference to the list, not a copy, so several locations and the entity write
        // into one sequence.
        LoggingLocation (const juce::String& root, const juce::String& name, Controller* c, juce::StringArray& l)
            : Location (root, name, c), log (l) {}
        // A copy goes on writing into the same log. Value::Listener is named here because it is a
        // virtual base, which the most derived class has to initialise itself.
        LoggingLocation (const LoggingLocation& other) : juce::Value::Listener(), Location (other), log (other.log) {}
        Comp::Component* clone() const override { return new LoggingLocation (*this); }

        // Nothing goes over a network: the name of the location and the message are logged, and
        // the source, the number and the instance are ignored.
        void sendMessage (const juce::String& address, const juce::String& tags, const juce::Array<juce::var>& values,
                          Location*, juce::uint64, AddressInstance*) override
        {
            log.add ("send " + getName() + " " + describe (address, tags, values));
        }

        // Reports the OSC kind, so code that asks for the kind takes this location for an OSC one.
        int getLocationType() const override { return osc; }
        void shutdown() override {}

    private:
        juce::StringArray& log;
    };

    /** Writes down what the built-in addresses' receiving instances pass on. */
    class LoggingEntity final : public MappingEntity
    {
    public:
        LoggingEntity (Controller* c, juce::StringArray& l) : MappingEntity ("Log", c, true), log (l) {}
        LoggingEntity (const LoggingEntity& other) : juce::Value::Listener(), MappingEntity (other), log (other.log) {}
        Comp::Component* clone() const override { return new LoggingEntity (*this); }

        void removeSource (AddressInstance*) override {}
        void removeDestination (AddressInstance*) override {}
        bool handleInstanceMessage (AddressInstance*, const juce::String&, const juce::Array<juce::var>&, juce::uint64) override { return false; }
        int getMappingEntityType() const override { return controllerKind; }

        bool handleMessage (const juce::String& address, const juce::String& tags, const juce::Array<juce::var>& values,
                            Location*, AddressInstance* instance, juce::uint64) override
        {
            // A message that comes without an instance is not logged, so an "internal" line proves
            // that a receiving instance passed it on.
            if (instance != nullptr)
                log.add ("internal " + describe (address, tags, values));

            return false;
        }

    private:
        juce::StringArray& log;
    };

    /** The model OSC address on a logging location, a device location "Dev" with the
        root address "dev" and an OSC root "A" on it, not yet added. */
    class Broadcasting : public BuiltInsFixture
    {
    protected:
        Broadcasting()
        {
            model->insertMappingEntity (new LoggingEntity (&controller, log), -1);

            // The model OSC address is built by hand on a logging location and not through the
            // settings switch. The fixture owns both, and the checker is given a plain pointer,
            // which the destructor has to take back.
            modelOut = std::make_unique<LoggingLocation> ("", "ModelOut", &controller, log);
            modelOscAddress = std::make_unique<OscAddressRoot> ("Model External OSC Address", &controller, true);
            modelOscAddress->setCreator (Address::createdBySystem);
            modelOscAddress->setLocation (modelOut.get(), false);
            checker.setBuiltInModelOscAddress (modelOscAddress.get());

            device = new LoggingLocation ("dev", "Dev", &controller, log);
            model->insertLocation (device, -1);
            root = new OscAddressRoot ("A", &controller, true);
            // The root has its location already but is not in the model, so each test decides when
            // the addition is announced.
            root->setLocation (device, false);
        }

        /** Adds "A" to the model, as a user's edit does (and announces it). */
        void addRoot() { controller.addAddress (root, nullptr, -1); }

        // Returns the lines and empties the log in one step, so the next call shows only what came
        // later. Tests also call it just to drop the lines of their set-up.
        juce::StringArray takeLog() { return std::exchange (log, {}); }

        ~Broadcasting() override
        {
            // Without a parent the root was never added and still belongs to the fixture. Once
            // added it belongs to the model, and deleting it here as well would destroy it twice.
            if (root->getParent() == nullptr)
                delete root;

            // Done in the destructor's body, which runs before the members are destroyed, so the
            // checker does not keep a pointer to a deleted address.
            checker.setBuiltInModelOscAddress (nullptr);
        }

        juce::StringArray log;
        // Declared before modelOscAddress, so it is destroyed after the address that is set on it.
        std::unique_ptr<LoggingLocation> modelOut;
        std::unique_ptr<OscAddressRoot> modelOscAddress;
        LoggingLocation* device = nullptr;
        OscAddressRoot* root = nullptr;
    };
}

TEST_F (Broadcasting, AnAddedRootGoesInsideToTheModelLocationAndToItsDevice)
{
    addRoot();

    // The first value is null because this root has no node; with a namespace set it would be that
    // namespace's name, as in "[NS, A]". The second is the name of the address.
    EXPECT_EQ (takeLog(), juce::StringArray ({ "internal /Model/AddressAdded ss [null, A]",
                                               "send ModelOut /Add_synth ss [null, A]",
                                               "send Dev /dev/Add_synth ss [null, A]" }));
}

TEST_F (Broadcasting, RemovalsMovesAndNodeChangesGoInsideAndToTheDevice)
{
    addRoot();
    takeLog();

    broadcaster.addressMoved (root, "/dev/a", "/dev", 2);
    broadcaster.addressRemoved (root, device);
    broadcaster.addressNodeChanged (root);

    // ModelOut gets none of these changes. A changed node is told to the device as a removal
    // followed by an addition, and nothing is said inside, which accounts for the second
    // Remove_synth line.
    EXPECT_EQ (takeLog(), juce::StringArray ({ "internal /Model/AddressMoved ssi [/dev/a, /dev, 2]",
                                               "send Dev /dev/Move_synth ssi [/dev/a, /dev, 2]",
                                               "internal /Model/AddressRemoved s [A]",
                                               "send Dev /dev/Remove_synth s [A]",
                                               "send Dev /dev/Remove_synth s [A]",
                                               "send Dev /dev/Add_synth ss [null, A]" }));
}

TEST_F (Broadcasting, PlaybackGoesInsideThenOutInBothForms)
{
    addRoot();
    takeLog();
    broadcaster.transportPlayChanged (true);
    broadcaster.playbackSpeedChanged (0.5f);

    // Play goes out twice, as i and as B, since a receiver may listen for either signature; the
    // speed has one form. Device "Dev" hears nothing of playback.
    EXPECT_EQ (takeLog(), juce::StringArray ({ "internal /Transport/Play i [1]",
                                               "internal /Transport/Play B [1]",
                                               "send ModelOut /Transport/Play i [1]",
                                               "send ModelOut /Transport/Play B [1]",
                                               "internal /Transport/PlaybackSpeed f [0.5]",
                                               "send ModelOut /Transport/PlaybackSpeed f [0.5]" }));
}

TEST_F (Broadcasting, AMutedBroadcasterSendsNothing)
{
    addRoot();
    takeLog();
    broadcaster.setMuted (true);

    broadcaster.echoFullState();
    broadcaster.transportPlayChanged (true);
    broadcaster.addressRemoved (root, device);
    // Covers three kinds of call: the full state, a playback change and a removal.
    EXPECT_TRUE (takeLog().isEmpty());

    broadcaster.setMuted (false);
    broadcaster.echoFullState();
    // Nothing from the muted time is made up for: no playback or removal line appears. The Reset
    // messages come before the additions that describe the state again.
    EXPECT_EQ (takeLog(), juce::StringArray ({ "send ModelOut /Reset N []", "send Dev /dev/Reset N []",
                                               "internal /Model/AddressAdded ss [null, A]",
                                               "send ModelOut /Add_synth ss [null, A]",
                                               "send Dev /dev/Add_synth ss [null, A]" }));
}

TEST_F (Broadcasting, WithoutTheModelOscAddressResetSendsNothingAtAll)
{
    addRoot();
    // The device stays in the model. Taking away the model OSC address alone is enough to keep its
    // Reset from being sent too.
    checker.setBuiltInModelOscAddress (nullptr);
    takeLog();

    broadcaster.reset();
    EXPECT_TRUE (takeLog().isEmpty());

    // An OSC address with a location is then announced inside only.
    broadcaster.addressAdded (root);
    EXPECT_EQ (takeLog(), juce::StringArray ({ "internal /Model/AddressAdded ss [null, A]" }));
}

TEST_F (Broadcasting, ARenameIsSentOnceAndOnlyWhenTheTextChanges)
{
    addRoot();
    takeLog();

    // Three cases without a message: no old text, no new text, and two equal texts.
    broadcaster.addressRenamed (root, "", "b");
    broadcaster.addressRenamed (root, "b", "");
    broadcaster.addressRenamed (root, "b", "b");
    EXPECT_TRUE (takeLog().isEmpty());

    // Gives the root a first address part; whatever this logs is dropped, so that the step from
    // "a" to "b" is looked at alone.
    root->setAddressPart ("a");
    takeLog();
    root->setAddressPart ("b");
    EXPECT_EQ (takeLog(), juce::StringArray ({ "send Dev /dev/Rename_synth ss [a, b]" }));
}

TEST_F (Broadcasting, PatternAddresses)
{
    struct Case { const char* root; const char* pattern; const char* expected; };
    // Root and pattern are joined with single slashes, whether or not the root brings its own:
    // "dev" and "/dev/" lead to the same start. An empty part is left out, and two empty parts
    // still give "/".
    const Case cases[] = {
        { "synth1", "Add_synth", "/synth1/Add_synth" },
        { "", "Add_synth", "/Add_synth" },
        { "", "", "/" },
        { "/dev/", "Reset", "/dev/Reset" },
        { "a/b", "", "/a/b" },
    };

    for (const auto& c : cases)
    {
        TestLocation location (c.root, "L", &controller);
        EXPECT_EQ (ModelStateBroadcaster::makePatternAddress (&location, c.pattern), c.expected) << c.root;
    }

    // A pattern setting that is missing or empty leaves the root address alone.
    settings.getAddressAddedAddressPatternValue().setValue (juce::String());
    addRoot();
    // Looks for one line because the addition is also logged by other receivers. With no pattern
    // the device's root "dev" is the whole address.
    EXPECT_TRUE (takeLog().contains ("send Dev /dev ss [null, A]"));
}

TEST_F (Broadcasting, AfterALoadRootsAreQueriedAndAnnouncedAsTheyAsk)
{
    auto* ns = new NodeRoot ("NS", Node::continuous, 3, &controller, true);
    model->insertNodeRoot (ns, -1);
    addSignature (*ns, &controller, "f");

    root->setNode (ns, false);
    addRoot();
    auto* quiet = new OscAddressRoot ("Quiet", &controller, true);
    quiet->setLocation (device, false);
    quiet->setNode (ns, false);
    // This second root differs from A in having no query text and no echo after a load, so it must
    // neither ask nor be announced.
    quiet->setQueryPattern ("");
    quiet->setEchoOnLoad (false);
    controller.addAddress (quiet, nullptr, -1);
    // Finishes the edits made so far before the log is emptied, so that what is logged afterwards
    // comes from the load step.
    controller.getCommandManager().commit();
    takeLog();

    settings.getQueryModelOnLoadValue().setValue (true);
    controller.queryModelAfterLoad();

    const auto sent = takeLog();
    EXPECT_TRUE (sent.contains ("send Dev /dev s [?]"));       // A's destination instance asks
    EXPECT_TRUE (sent.contains ("send Dev /dev/Add_synth ss [NS, A]"));
    EXPECT_FALSE (sent.contains ("send Dev /dev/Add_synth ss [NS, Quiet]"));
    // Reset must be the very first line, ahead of the additions. indexOf gives -1 for a missing
    // line, so the check also fails when no Reset is sent at all.
    EXPECT_EQ (sent.indexOf ("send ModelOut /Reset N []"), 0);
}

TEST_F (Broadcasting, QueryingTheModelAsksEveryOscAddressAndPassesMidiOnesToTheirSubAddresses)
{
    auto* ns = new NodeRoot ("NS", Node::continuous, 3, &controller, true);
    model->insertNodeRoot (ns, -1);
    auto* tts = addSignature (*ns, &controller, "f");

    // Gives an address one instance of each direction, so the test can show that the destination
    // side asks and the source side stays silent.
    const auto withInstances = [&] (Address* a)
    {
        a->setNode (ns, false);

        for (auto direction : { AddressInstance::destinationSide, AddressInstance::sourceSide })
            a->addAddressInstance (new AddressInstance (a, ns, tts, "AI", &controller, direction));
    };

    // A MIDI address with a device of its own and an OSC address below it.
    auto* keysOut = new LoggingLocation ("keys", "KeysOut", &controller, log);
    model->insertLocation (keysOut, -1);
    // The MIDI address could send by itself, as it has a location and a destination instance. Its
    // silence below is therefore due to its kind and not to a missing part.
    auto* keys = new TestAddress ("Keys", &controller, Address::midiAddress, true);
    keys->setLocation (keysOut, false);
    withInstances (keys);
    model->insertAddress (keys, -1);
    auto* below = new TestAddress ("Below", &controller, Address::oscAddress);
    below->setLocation (device, false);
    withInstances (below);
    // Below is reached through Keys and is not inserted in the model directly, so asking it
    // depends on the query being passed down.
    keys->insertSubAddress (below, -1);

    root->setNode (ns, false);
    addRoot();
    controller.getCommandManager().commit();
    takeLog();

    // Each destination-side instance of an OSC kind sends the text, as one "s".
    broadcaster.queryAddress (keys, "?");
    // One line out of four instances: both of Keys are skipped, and of those of Below the
    // destination side alone sends.
    EXPECT_EQ (takeLog(), juce::StringArray ("send Dev /dev s [?]"));

    broadcaster.queryModel();
    // The two lines are alike because A and Below are both on "Dev"; one comes from each address.
    EXPECT_EQ (takeLog(), juce::StringArray ({ "send Dev /dev s []", "send Dev /dev s []" }));

    // Muting holds back queries as well as announcements.
    broadcaster.setMuted (true);
    broadcaster.queryModel();
    EXPECT_TRUE (takeLog().isEmpty());
    broadcaster.setMuted (false);
}
