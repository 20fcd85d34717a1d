// The built-in model OSC location against liblo's tools: oscdump reads the model events
// QEL reports, oscsend drives the transport through the control addresses.
#include "support/BuiltInsFixture.h"
#include "support/MessageLoop.h"
#include "support/ModelDoubles.h"
#include "support/OscDump.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Node.h"
#include "Model/TimelineLanes/GlobalTransport.h"

namespace
{
    /** The port itself when nothing holds it, else one the system picks. */
    int portOrFree (int wanted)
    {
        juce::DatagramSocket probe;

        if (probe.bindToPort (wanted, "127.0.0.1"))
            return wanted;

        juce::DatagramSocket other;
        other.bindToPort (0, "127.0.0.1");
        return other.getBoundPort();
    }

    class ModelEventsInterop : public BuiltInsFixture
    {
    protected:
        ~ModelEventsInterop() override { model->getGlobalTransport()->stop(); }
    };
}

TEST_F (ModelEventsInterop, OscdumpSeesModelEventsAndOscsendDrivesTheTransport)
{
    if (! toolAvailable ("oscdump") || ! toolAvailable ("oscsend"))
        GTEST_SKIP() << "oscdump and oscsend (liblo-tools) are not installed";

    // The defaults (events to 7000, commands on 5432) where this machine has them free.
    OscDump dump (portOrFree (7000));
    ASSERT_TRUE (dump.started);
    settings.getModelEventsPortValue().setValue (dump.port);
    settings.getIncomingModelPortValue().setValue (portOrFree (5432));
    settings.getModelEventsSwitchValue().setValue (true);

    auto* modelLocation = container->getModelOscLocation();
    ASSERT_NE (modelLocation, nullptr);
    const int commandPort = modelLocation->waitUntilListening (5000);
    ASSERT_GT (commandPort, 0);

    auto* device = new TestLocation ("", "Device", &controller);
    model->insertLocation (device, -1);
    auto* root = new OscAddressRoot ("A", &controller, true);
    root->setLocation (device, false);
    controller.addAddress (root, nullptr, -1);

    EXPECT_TRUE (dump.waitFor ("/Add_synth ss \"null\" \"A\"", [&] { broadcaster.addressAdded (root); }))
        << "oscdump printed: " << dump.output;

    juce::ChildProcess oscsend;
    ASSERT_TRUE (oscsend.start (juce::StringArray { "oscsend", "localhost", juce::String (commandPort),
                                                    "/QEL/Transport/Play", "i", "1" }));
    EXPECT_TRUE (oscsend.waitForProcessToFinish (5000));
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return controller.getControllerQueueSize() >= 1; }, 5000));

    controller.drainControllerQueues();
    EXPECT_TRUE (model->getGlobalTransport()->isPlaying());

    // The transport reports its start through the model location.
    EXPECT_TRUE (dump.waitFor ("/Transport/Play i 1", [] {})) << "oscdump printed: " << dump.output;
    EXPECT_TRUE (dump.waitFor ("/Transport/Play T", [] {})) << "oscdump printed: " << dump.output;
}
