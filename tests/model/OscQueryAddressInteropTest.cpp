#include "support/OscQueryAddressFixture.h"

#include <cstdlib>

// Runs from tests/interop/run-oscquery-interop.sh, which starts two Node.js OSCQuery
// devices (tests/interop/oscquery-device.js), one announcing LISTEN and one without it,
// and names them in QEL_OSCQUERY_INTEROP_DEVICES as "url,osc port,receive port" each.
namespace
{
    struct Device
    {
        juce::String url;
        int queryPort = 0;
        int oscPort = 0;
        int receivePort = 0;
    };

    class OscQueryInteropDevices : public OscQueryAddressFixture
    {
    protected:
        void SetUp() override
        {
            auto* text = std::getenv ("QEL_OSCQUERY_INTEROP_DEVICES");

            if (text == nullptr)
                GTEST_SKIP() << "needs the Node.js devices of tests/interop (ctest runs them as OscQueryInteropWithNodeServer)";

            for (auto& entry : juce::StringArray::fromTokens (text, " ", {}))
            {
                auto fields = juce::StringArray::fromTokens (entry, ",", {});
                Device d;
                d.url = fields[0];
                d.queryPort = d.url.fromLastOccurrenceOf (":", false, false).getIntValue();
                d.oscPort = fields[1].getIntValue();
                d.receivePort = fields[2].getIntValue();
                devices.push_back (d);
            }

            ASSERT_EQ (devices.size(), 2u);
        }

        std::vector<Device> devices;
    };
}

TEST_F (OscQueryInteropDevices, MirrorsADeviceAndExchangesValuesWithIt)
{
    for (std::size_t i = 0; i < devices.size(); ++i)
    {
        const auto& device = devices[i];
        const bool listen = i == 0;
        SCOPED_TRACE (listen ? "LISTEN" : "no LISTEN");

        auto* address = makeAddress (device.queryPort, 5000);
        address->setIncomingPort (device.receivePort);
        address->getOscQueryLocation()->setOutgoingPort (device.oscPort);
        commands.back()->perform();
        ASSERT_TRUE (connectAndLearn (address));
        EXPECT_EQ (address->getConnectionUrl(), device.url);

        auto* root = address->getNode();
        ASSERT_NE (nodeAt (root, "synth/cutoff"), nullptr);
        EXPECT_EQ (nodeAt (root, "synth/cutoff")->getTypeTagString (0)->getTypeString(), "f");
        EXPECT_EQ (nodeAt (root, "synth/gate")->getTypeTagString (0)->getTypeString(), "B");
        EXPECT_EQ (nodeAt (root, "synth/gate")->getMessageDirection(), 2);
        EXPECT_EQ (nodeAt (root, "synth/name")->getTypeTagString (0)->getTypeString(), "s");

        // With LISTEN the device answers the LISTEN of /synth/cutoff with a value.
        if (listen)
            EXPECT_TRUE (waitUntil ([&] { return static_cast<double> (firstMessageValue (sourceInstance (address, "/synth/cutoff", "f"))) == 0.75; }));

        // A value sent to the device's OSC port comes back over UDP as /synth/level,
        // and the device adds a node while connected (once we hear its notifications).
        ASSERT_TRUE (waitUntil ([&] { return address->isFollowingChanges(); }));
        auto* destination = checker.findAddressInstance ("/synth/cutoff", "f", AddressInstance::destinationSide, address->getLocation());
        ASSERT_NE (destination, nullptr);

        {
            const juce::ScopedLock ml (controller.getModelLock());
            destination->getTypeTagInstance (0)->setMessageValue (0.25);
            destination->send (1);
        }

        EXPECT_TRUE (waitUntil ([&] { return static_cast<double> (firstMessageValue (sourceInstance (address, "/synth/level", "f"))) == 0.25; }));
        EXPECT_TRUE (waitUntil ([&] { drain(); return nodeAt (root, "synth/added") != nullptr; }));

        commands.back()->undo();
        ASSERT_TRUE (settle (address));
        EXPECT_FALSE (address->isConnected());
    }
}
