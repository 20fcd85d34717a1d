/*
 * Runs DMX roots over real sACN sockets against other programs: a Node.js peer, OLA, and a source
 * in the same process. DmxRootOnTheNetwork sets up a whole model with one root. Its send method
 * drives the sending side, and a spy entity collects what the receiving side passes on. Packets
 * arrive on another thread, so the helpers take the model lock whenever they touch the model or
 * the spy. The last test puts load on that lock by replacing the receiver while packets come in.
 */
#include "NetnsSupport.h"

#include "support/ModelDoubles.h"
#include "support/NullBroadcaster.h"
#include "support/TestOwner.h"

#include "Model/Addresses/DmxAddressRoot.h"
#include "Model/Locations/DmxLocation.h"
#include "Model/Model.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/TypeTagString.h"
#include "Program/ModelChecker.h"
#include "QelFactory.h"
#include "SettingsModel.h"

#include <atomic>
#include <thread>

namespace
{
    /** A model with one DMX root on real sockets and the system clock, bound to a
        namespace whose node "rgb" takes slots 1-3; a spy takes what its source side
        passes on (on the sACN receive thread, under the model lock). */
    struct DmxRootOnTheNetwork
    {
        // The controller gets its factory, settings and model before anything is added. The
        // direction is set last, when the root already has its namespace and priority. Direction 1
        // sends, 2 receives and 3 does both.
        DmxRootOnTheNetwork (int universe, int direction)
        {
            factory.setController (&controller);
            controller.setSettingsModel (&settings);
            controller.setModel (model.get());

            auto* ns = new DmxNodeRoot ("Fixture", 3, &controller, true);
            rgb = new DmxNode ("rgb", Node::continuous, 3, &controller, true);
            ns->insertSubNode (rgb, -1);
            rgb->addTypeTagString (factory.createTypeTagString ("rgb", "iii", {}).release());
            controller.addDmxNodeRoot (ns, -1);

            spy = new OfferedEntity ("Spy", &controller);
            spy->takes = true;
            controller.addMappingEntity (spy, -1);

            // Held to the end of the constructor, because the receive thread can start to deliver
            // as soon as the root receives.
            const juce::ScopedLock ml (controller.getModelLock());
            root = new DmxAddressRoot (juce::Value (universe), "Stage", &controller, true);
            controller.addAddress (root, nullptr, -1);
            root->setNode (ns, false);
            location = root->getDmxLocation();
            location->setDmxPriority (120);
            root->setDirection (direction);
        }

        // Destroys the model, and the root and its location with it, under the model lock while
        // the controller still exists. Tests also use this moment to end a stream.
        ~DmxRootOnTheNetwork()
        {
            const juce::ScopedLock ml (controller.getModelLock());
            model.reset();
        }

        // Needs at least three levels, one for each tag of "rgb". A failed assertion leaves only
        // this method, and the calling test goes on.
        void send (std::vector<int> levels)
        {
            const juce::ScopedLock ml (controller.getModelLock());
            auto* instance = checker.findAddressInstanceOf (1, root, rgb->getTypeTagString (0), rgb);
            ASSERT_NE (instance, nullptr);

            for (int i = 0; i < 3; ++i)
                instance->getTypeTagInstance (i)->setMessageValue (levels[(size_t) i]);

            instance->send (1);
        }

        /** Waits until the spy was offered the levels. */
        bool waitForLevels (const juce::Array<juce::var>& levels, int timeoutMs = 3000)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            while (juce::Time::getMillisecondCounter() < deadline)
            {
                {
                    // Taken anew for each poll and released before the sleep. If it were held
                    // throughout, the receive thread could never deliver what is being waited for.
                    const juce::ScopedLock ml (controller.getModelLock());

                    // Entry i of both lists belongs to the same offer. All offers so far are
                    // searched, so levels that came and went between two polls still count.
                    for (size_t i = 0; i < spy->offeredValues.size(); ++i)
                        if (spy->offeredValues[i] == levels && spy->offers[(int) i].startsWith ("/DMX/rgb iii 3"))
                            return true;
                }

                std::this_thread::sleep_for (std::chrono::milliseconds (10));
            }

            return false;
        }

        juce::StringArray offers()
        {
            // The list is copied while the lock is held, so the caller can read the result without
            // it.
            const juce::ScopedLock ml (controller.getModelLock());
            return spy->offers;
        }

        // The order of the members matters. The controller takes pointers to the factory, checker
        // and broadcaster, so they have to be built before it and destroyed after it.
        NullBroadcaster broadcaster;
        ModelChecker checker;
        QelFactory factory;
        SettingsModel settings;
        Controller controller { &factory, &checker, &broadcaster, Controller::Threading::manual };
        TestOwner owner { controller };
        std::unique_ptr<Model> model = std::make_unique<Model> ("QEL", &controller, true);
        DmxNode* rgb = nullptr;
        DmxAddressRoot* root = nullptr;
        DmxLocation* location = nullptr;
        OfferedEntity* spy = nullptr;
    };

    struct NpmLine
    {
        int priority = 0, options = 0, slotCount = 0;
        juce::String sourceName;
        std::vector<int> slots;
    };

    // Turns the peer's output into packets. Standard output and standard error come in one stream,
    // so lines that are not JSON objects are skipped, and so are objects with an "error" property.
    // A number missing from a line becomes 0.
    std::vector<NpmLine> parseNpmLines (const juce::StringArray& lines)
    {
        std::vector<NpmLine> packets;

        for (const auto& line : lines)
        {
            const auto json = juce::JSON::parse (line);

            if (! json.isObject() || json.hasProperty ("error"))
                continue;

            NpmLine p;
            p.priority = json["priority"];
            p.options = json["options"];
            p.slotCount = json["slotCount"];
            p.sourceName = json["sourceName"].toString();

            if (auto* slots = json["slots"].getArray())
                for (auto& v : *slots)
                    p.slots.push_back ((int) v);

            packets.push_back (p);
        }

        return packets;
    }
}

TEST (DmxLocationInterop, TheNpmReceiverHearsASendingRootByMulticastAndUnicast)
{
    QEL_REQUIRE_NETNS();
    QEL_REQUIRE_NPM_PEER();

    for (const bool unicast : { false, true })
    {
        PeerProcess npm;
        // The peer has to be listening before the root exists, otherwise the first packets could
        // be lost.
        ASSERT_TRUE (npm.start (nodeCommand ("npm-receive.js", { "24", "3000" })) && npm.waitForLine ("ready"));

        {
            DmxRootOnTheNetwork qel (24, 1);

            if (unicast)
            {
                qel.location->setUnicastAddress ("127.0.0.1");
                qel.location->setEnableUnicast (true);
                qel.location->setUnicastOnly (true);
                ASSERT_TRUE (qel.location->getUnicastDestination().isValid()) << "loopback is an interface address";
            }

            // 300 does not fit a DMX byte and arrives as 255.
            qel.send ({ 10, 20, 300 });
            std::this_thread::sleep_for (std::chrono::milliseconds (1000));
        }   // the root goes: its stream ends

        // Read only after the block above, because the packet that ends the stream is sent when
        // the root is destroyed. The call blocks until the peer ends by itself.
        const auto packets = parseNpmLines (npm.readAllLines());
        ASSERT_GE (packets.size(), 6u) << (unicast ? "unicast" : "multicast");

        for (const auto& p : packets)
        {
            EXPECT_EQ (p.priority, 120);
            EXPECT_EQ (p.sourceName, "QEL sACN");
            EXPECT_EQ (p.slotCount, 512);
            // The peer lists four slots although the packet has 512. The fourth is not driven by
            // "rgb" and stays 0.
            EXPECT_EQ (p.slots, (std::vector<int> { 10, 20, 255, 0 }));
        }

        EXPECT_EQ (packets.back().options & 0x40, 0x40) << "the last packet terminates the stream";
    }
}

TEST (DmxLocationInterop, AReceivingRootHearsTheNpmSenderByMulticastAndUnicast)
{
    QEL_REQUIRE_NETNS();
    QEL_REQUIRE_NPM_PEER();

    for (const juce::String destination : { "-", "127.0.0.1" })
    {
        DmxRootOnTheNetwork qel (25, 2);
        // The receiver has to be there before the sender starts.
        ASSERT_TRUE (qel.location->hasReceiver());

        PeerProcess npm;
        ASSERT_TRUE (npm.start (nodeCommand ("npm-send.js", { "25", "150", "npm peer", destination, "11", "22", "33" })));
        EXPECT_TRUE (npm.waitForExit());

        EXPECT_TRUE (qel.waitForLevels ({ 11, 22, 33 })) << destination << ": " << qel.offers().joinIntoString (", ");
        EXPECT_EQ (qel.offers().size(), 1) << "one message for the one node, as long as its levels stay";
    }
}

TEST_F (OlaFixture, OlaHearsASendingRoot)
{
    DmxRootOnTheNetwork qel (31, 1);
    qel.send ({ 10, 20, 30 });

    const auto show = juce::File::createTempFile ("ola-show");
    // The recorder has no end of its own, so timeout interrupts it after 1.2 seconds. run returns
    // only then, and the root stays alive meanwhile. olad hears universe 31 through the input port
    // patched by the fixture, and the recorder takes it from olad.
    run ({ "timeout", "-s", "INT", "1.2", "ola_recorder", "-r", show.getFullPathName(), "-u", "31" });

    const auto text = show.loadFileAsString();
    show.deleteFile();
    EXPECT_TRUE (text.contains ("31 10,20,30,0,0")) << text.substring (0, 300);
}

TEST_F (OlaFixture, AReceivingRootHearsOla)
{
    DmxRootOnTheNetwork qel (32, 2);

    // OLA sends only the slots it has: three here.
    bool heard = false;
    // Tries up to five times, waiting at most 400 ms after each client run, and stops at the first
    // success.
    for (int attempt = 0; attempt < 5 && ! heard; ++attempt)
    {
        run ({ "ola_streaming_client", "-u", "32", "-d", "44,55,66" });
        heard = qel.waitForLevels ({ 44, 55, 66 }, 400);
    }

    EXPECT_TRUE (heard) << qel.offers().joinIntoString (", ");
}

TEST (DmxLocationInterop, ReplacingTheReceiverUnderTheModelLockWhilePacketsArriveDoesNotHang)
{
    QEL_REQUIRE_NETNS();

    // A desk sends a changing universe while the root's direction flips, each flip
    // destroying the receiver under the model lock that its handler waits for.
    auto context = SacnContext::acquire();
    auto desk = context->createSource ({});
    ASSERT_NE (desk, nullptr);
    SacnSource::UniverseConfig config;
    config.universe = 26;
    ASSERT_TRUE (desk->addUniverse (config));

    DmxRootOnTheNetwork qel (26, 2);
    std::atomic<bool> stop { false };

    // Nothing between here and the join may leave the test early, such as an ASSERT: destroying a
    // thread that was not joined ends the whole program.
    std::thread feeder ([&]
    {
        // The byte wraps from 255 to 0, so each update differs from the one before and keeps the
        // handler busy.
        for (juce::uint8 level = 0; ! stop; ++level)
        {
            const std::array<juce::uint8, 3> levels { level, level, level };
            desk->updateLevels (26, levels.data(), 3);
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    });

    for (int i = 0; i < 40; ++i)
    {
        {
            const juce::ScopedLock ml (qel.controller.getModelLock());
            // The root starts at 2, so i = 0 sets 3, i = 1 sets 2 and so on. Each call is a real
            // change, and the last one, i = 39, leaves it receiving. A deadlock would show as a
            // loop that never ends.
            qel.root->setDirection (i % 2 == 0 ? 3 : 2);
        }

        // Sleeps without the lock, so that waiting packets get through between two flips.
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    // Still receiving after the last flip.
    const auto deadline = juce::Time::getMillisecondCounter() + 2000;
    while (qel.offers().isEmpty() && juce::Time::getMillisecondCounter() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    stop = true;
    feeder.join();
    EXPECT_FALSE (qel.offers().isEmpty()) << "the root hears the desk";
}
