/*
 * Measures how long a second thread waits for the model lock while property panels are rebuilt,
 * and checks that MIDI devices are not scanned under that lock. LockHoldProbe takes the lock over
 * and over and keeps its longest wait. The test meanwhile selects four addresses in turn, draining
 * the message queue after each selection so that the panel is rebuilt, and collects the wait.
 * ScannedPorts serves as the controller's MIDI ports and counts the scans.
 */
#include "MainFixture.h"

#include "Model/Address.h"
#include "Operations/Commands/AddAddress.h"
#include "Platform/Midi/MidiPorts.h"
#include "Program/Selector.h"
#include "Program/Threading/ThreadChecks.h"

#include <atomic>
#include <thread>

namespace
{
    /** Stands in for the router: takes the model lock once per message, as often as it
        can, and keeps the longest time it waited for it. */
    class LockHoldProbe
    {
    public:
        // The thread starts inside the initialiser list. Members are initialised in the order of
        // their declaration, so thread has to stay the last one: declared earlier, run() could
        // read stop and longest before they are set.
        explicit LockHoldProbe (Controller& c) : controller (c), thread ([this] { run(); }) {}

        ~LockHoldProbe()
        {
            // The flag is set before the join, or run() would never end. The join itself is
            // required, as destroying a std::thread that is still joinable terminates the program.
            stop = true;
            thread.join();
        }

        /** The longest wait since the last call, in milliseconds. */
        double takeLongestWait() { return longest.exchange (0.0); }

    private:
        void run()
        {
            while (! stop)
            {
                const auto asked = juce::Time::getMillisecondCounterHiRes();

                {
                    const juce::ScopedLock sl (controller.getModelLock());
                    const auto waited = juce::Time::getMillisecondCounterHiRes() - asked;

                    if (waited > longest)
                        longest = waited;
                }

                // The inner scope has released the lock by now, so the message thread gets a
                // chance to take it between two rounds of the probe.
                std::this_thread::yield();
            }
        }

        Controller& controller;
        std::atomic<bool> stop { false };
        std::atomic<double> longest { 0.0 };
        std::thread thread;
    };

    /** One input and one output device; each scan notes whether it ran under the model lock. */
    class ScannedPorts final : public MidiPorts
    {
    public:
        explicit ScannedPorts (Controller& c) : controller (c) {}

        std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return {}; }

        juce::Array<juce::MidiDeviceInfo> getInputDevices() const override
        {
            note();
            return { juce::MidiDeviceInfo ("Desk In", "desk-in") };
        }

        juce::Array<juce::MidiDeviceInfo> getOutputDevices() const override
        {
            note();
            return { juce::MidiDeviceInfo ("Desk Out", "desk-out") };
        }

        // Mutable because the const scan methods count through note().
        mutable std::atomic<int> scans { 0 }, scansUnderTheLock { 0 };

    protected:
        bool openInput (const juce::String&) override                                 { return false; }
        void closeInput (const juce::String&) override                                {}
        void addInputCallback (const juce::String&, juce::MidiInputCallback*) override    {}
        void removeInputCallback (const juce::String&, juce::MidiInputCallback*) override {}

    private:
        void note() const
        {
            ++scans;
            scansUnderTheLock += ThreadChecks::isModelLockHeld (&controller) ? 1 : 0;
        }

        Controller& controller;
    };

    // Searches depth first and returns the first match, or null. Only a PropertyComponent counts,
    // so a label or other child with the same name is passed over, though its own children are
    // still searched.
    juce::Component* findRow (juce::Component& parent, const juce::String& name)
    {
        for (auto* child : parent.getChildren())
        {
            if (dynamic_cast<juce::PropertyComponent*> (child) != nullptr && child->getName() == name)
                return child;

            if (auto* found = findRow (*child, name))
                return found;
        }

        return nullptr;
    }

#if defined (__SANITIZE_THREAD__)
    constexpr double longestWaitMs = 100.0;   // the sanitizer slows the rebuild about tenfold
#else
    constexpr double longestWaitMs = 10.0;
#endif

    class PanelLockHoldTest : public MainFixture
    {
    protected:
        // The command is kept in added after it has been performed, so it lives as long as the
        // fixture does. The lock is held for perform() and for reading the address.
        Address* addAddress (int kind)
        {
            added.push_back (std::make_unique<AddAddress> (controller, kind));
            const juce::ScopedLock sl (controller->getModelLock());
            added.back()->perform();
            return added.back()->getAddress();
        }

        std::vector<std::unique_ptr<AddAddress>> added;
    };
}

// The first panel of the process loads the fonts, the address panel offers the MIDI
// devices: neither happens while the router waits for the model lock.
TEST_F (PanelLockHoldTest, APanelRebuildHoldsTheModelLockOnlyBrieflyWhileAStreamIsRouted)
{
    guiFactory.realPanels = true;
    start();
    guiFactory.setController (controller);
    ScannedPorts ports (*controller);
    controller->setMidiPorts (&ports);

    juce::Array<Address*> addresses;

    for (int kind : { 2, 1, 6, 5 })   // MIDI, OSC root, DMX root, OSCQuery
        addresses.add (addAddress (kind));

    // Work queued by adding the addresses is handled before the probe starts, so it does not count
    // towards the measured wait.
    drain();
    double longest = 0.0;

    {
        // The probe lives only in this scope; leaving it joins the thread, so the checks below run
        // without a rival for the lock.
        LockHoldProbe router (*controller);

        for (int round = 0; round < 3; ++round)
        {
            for (auto* address : addresses)
            {
                controller->getSelector().setLastSelected (address);
                drain();
                ASSERT_NE (main->getPropertyPanel(), nullptr);
                // Each call sets the probe's maximum back to zero, so the worst of the twelve
                // rebuilds is kept here.
                longest = juce::jmax (longest, router.takeLongestWait());
            }
        }
    }

    RecordProperty ("longestWaitMs", juce::String (longest, 3).toStdString());
    EXPECT_LT (longest, longestWaitMs) << "the router waited " << longest << " ms for the model lock";
    // Guards the next check, which would hold trivially if no scan had taken place.
    EXPECT_GT (ports.scans.load(), 0);
    EXPECT_EQ (ports.scansUnderTheLock.load(), 0) << "device I/O under the model lock";

    controller->getSelector().setLastSelected (addresses[0]);
    drain();
    auto* panel = main->getPropertyPanel();
    ASSERT_NE (panel, nullptr);
    auto* inputs = dynamic_cast<juce::ChoicePropertyComponent*> (findRow (*panel, "Input Device"));
    ASSERT_NE (inputs, nullptr);
    EXPECT_TRUE (inputs->getChoices().contains ("Desk In")) << "the panel offers the devices scanned";

    // ports is a local object the controller points to, so the pointer is cleared before the test
    // ends. Dropping the selection and draining come first, while the ports are still set.
    controller->getSelector().setLastSelected (nullptr);
    drain();
    controller->setMidiPorts (nullptr);
}
