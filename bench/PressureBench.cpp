/*
 * Puts the engine under two kinds of load and turns what the sink, the controller queue and the
 * drop reports show into one row of figures. In both, a Rig joins generator, engine and sink over
 * local ports; the load is sent from a second thread while the calling thread pumps messages and
 * samples the queue depth. Figures are read from the sink after its trial ends or copied before
 * the next begins, and from the engine before it is stopped, since its counts go with it.
 */
#include "PressureBench.h"

#include "BenchClock.h"
#include "BenchRunner.h"
#include "LoadGenerator.h"
#include "MessageSink.h"
#include "OscFrames.h"
#include "QelEngineSystem.h"
#include "UdpSocket.h"

#include "Model/Model.h"
#include "Model/Node.h"
#include "Program/Controller.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

namespace
{
    /** A field of /proc/self/status in MiB ("VmRSS", "VmHWM"). */
    double statusMiB (const std::string& field)
    {
        // The kernel writes such a line as "VmRSS:   20480 kB"; stod skips the blanks and stops at
        // the unit, and 20480 / 1024 gives 20 MiB. A field that is not there gives 0.
        std::ifstream status ("/proc/self/status");

        for (std::string line; std::getline (status, line);)
            if (line.rfind (field + ":", 0) == 0)
                return std::stod (line.substr (field.size() + 1)) / 1024.0;

        return 0;
    }

    // All three numbers are always passed; a format that uses fewer ignores the rest. Longer
    // results are cut to 255 characters.
    std::string text (const char* format, double a, double b = 0, double c = 0)
    {
        char out[256];
        std::snprintf (out, sizeof (out), format, a, b, c);
        return out;
    }

    /** Sends new addresses at a steady rate until stopped; counts them. */
    class NewAddressSender
    {
    public:
        NewAddressSender (int port, double perSecond) : rate (perSecond)
        {
            // The socket is connected before the thread starts, as run() sends on it at once.
            socket.connect (port);
            thread = std::thread ([this] { run(); });
        }

        ~NewAddressSender()
        {
            // The thread uses the members, so it must be joined before they are destroyed.
            stopping = true;
            thread.join();
        }

        std::int64_t getSent() const noexcept { return sent.load(); }

    private:
        void run()
        {
            char datagram[64];
            const auto start = BenchClock::nowNs();

            while (! stopping.load())
            {
                // The due time is counted from the start and not from the last send, so a late
                // wake-up does not lower the rate: at 1000 per second message 500 is due at 500
                // ms, and a sender that is behind sends without sleeping until it has caught up.
                const auto due = start + static_cast<std::int64_t> (double (sent.load()) * 1.0e9 / rate);

                if (BenchClock::nowNs() < due)
                {
                    std::this_thread::sleep_for (std::chrono::microseconds (200));
                    continue;
                }

                const auto k = sent.load();
                socket.send (datagram, OscFrames::writeNewAddress (datagram, k));
                // Only this thread writes the counter; it is atomic because getSent() reads it
                // from another. It also serves as the number K of the next address, so no address
                // is sent twice by one sender.
                sent = k + 1;
            }
        }

        UdpSocket socket;
        double rate;
        std::atomic<bool> stopping { false };
        std::atomic<std::int64_t> sent { 0 };
        std::thread thread;
    };

    /** Pumps the message thread until the controller queue is empty or the time is up. */
    bool waitForEmptyQueue (Controller& controller, double seconds)
    {
        // The queue is looked at before each pump, so an empty one returns at once. False means
        // that the time ran out first.
        const auto until = BenchClock::nowNs() + static_cast<std::int64_t> (seconds * 1.0e9);

        while (BenchClock::nowNs() < until)
        {
            if (controller.getControllerQueueSize() == 0)
                return true;

            pumpMessages (5);
        }

        return false;
    }

    /** Runs the plan from another thread while this one pumps the message thread; the
        deepest the controller queue was meanwhile. */
    int runWhilePumping (LoadGenerator& generator, const LoadGenerator::Plan& plan, Controller& controller,
                         LoadGenerator::Outcome& outcome)
    {
        // The outcome is written by the sender thread and may be read only after the join below.
        std::atomic<bool> done { false };
        generator.resetSentSoFar();
        std::thread sender ([&] { outcome = generator.run (plan); done = true; });
        int deepest = 0;

        while (! done.load())
        {
            pumpMessages (2);
            // The depth is sampled once per pump, so a peak between two samples is not seen.
            deepest = std::max (deepest, controller.getControllerQueueSize());
        }

        sender.join();
        return deepest;
    }

    /** Pumps until every message sent has come back or nothing has come for 300 ms. */
    void waitForSink (MessageSink& sink, std::int64_t sent)
    {
        const auto start = BenchClock::nowNs();

        // Late and wrong messages count as come back too; otherwise one of them would keep the
        // loop waiting until the silence limit.
        while (sink.getReceived() + sink.getLate() + sink.getWrong() < sent)
        {
            const auto now = BenchClock::nowNs();

            // Silence is measured from the later of the start of the wait and the last arrival, so
            // an old arrival does not end the wait at once. The second limit ends it after 30 s
            // even if messages keep trickling in.
            if (now - std::max (start, sink.getLastArrivalNs()) > 300000000 || now - start > 30000000000LL)
                break;

            pumpMessages (5);
        }
    }

    /** The nodes under /new in the namespaces: the new addresses learnt. */
    int countLearnt (Controller& controller)
    {
        // The lock is held for the whole walk, because the engine may be adding nodes from its own
        // thread.
        const juce::ScopedLock sl (controller.getModelLock());
        auto* model = controller.getModel();
        int count = 0;

        for (int i = 0; model != nullptr && i < model->getNumNodes(); ++i)
            if (auto* root = dynamic_cast<Node*> (model->getNode (i)))
                if (auto* learnt = root->findSubItemNamed ("new", false))
                    count += learnt->getNumSubItems();

        return count;
    }

    // Gives, for example, 12 on "Bench", 3 on "Other", in the order of the names, as the map is
    // sorted.
    std::string describeDrops (const std::map<std::string, std::int64_t>& drops)
    {
        if (drops.empty())
            return "none reported";

        std::string out;

        for (const auto& [location, count] : drops)
            out += (out.empty() ? "" : ", ") + std::to_string (count) + " on \"" + location + "\"";

        return out;
    }

    constexpr int knownAddresses = 10;

    /** QEL with learning on between a generator of the known stream and its sink. */
    struct Rig
    {
        // Learning is switched on here because the engine's start() passes the flag to its
        // settings.
        explicit Rig (int lanes) : generator (frames, lanes) { system.setLearning (true); }

        /** Empty when started; else why not. */
        std::string start()
        {
            std::string problem;

            // The order matters: the sink must be open before its port can be given to the engine.
            // A failure in the first two leaves the problem empty, hence the general text.
            if (! sink.open() || ! generator.connect (inPort) || ! system.start (inPort, sink.getPort(), problem))
                return problem.empty() ? "the sockets could not be opened" : problem;

            return {};
        }

        // The frames are declared before the sink and the generator, which are built from them.
        OscFrames frames { knownAddresses };
        MessageSink sink { frames };
        LoadGenerator generator;
        QelEngineSystem system { knownAddresses, false };
        const int inPort = UdpSocket::findFreePort();
    };
}

PressureBench::PressureBench (Settings s) : settings (s) {}

std::vector<SystemFigures> PressureBench::measure (const BenchScenario& scenario)
{
    // Any road other than learning is measured as overload.
    return { scenario.road == BenchRoad::learning ? measureLearning (scenario) : measureOverload (scenario) };
}

SystemFigures PressureBench::measureLearning (const BenchScenario& scenario)
{
    SystemFigures f;
    f.system = "QEL";

    Rig rig (1);
    auto& sink = rig.sink;
    auto& generator = rig.generator;
    auto& system = rig.system;
    const int inPort = rig.inPort;

    if (f.skipped = rig.start(); ! f.skipped.empty())
        return f;

    auto& controller = *system.getController();
    LoadGenerator::Plan plan;
    plan.messagesPerSecond = scenario.knownRate;
    plan.seconds = settings.seconds;
    plan.batching = false;
    LoadGenerator::Outcome outcome;
    int deepest = 0;
    std::int64_t offered = 0;

    // The trial is opened before the first message is sent, so that no arrival falls outside it.
    sink.beginTrial (BenchClock::nowNs(), true);
    {
        // The inner scope bounds the life of the second sender: its destructor stops it before the
        // wait for the sink, so the remaining known messages come back without new addresses
        // beside them.
        NewAddressSender learning (inPort, scenario.newAddressRate);
        deepest = runWhilePumping (generator, plan, controller, outcome);
        offered = learning.getSent();
    }
    waitForSink (sink, outcome.sentMessages);
    sink.endTrial();

    const auto& latencies = sink.getLatencies();
    f.rate = plan.messagesPerSecond;
    f.latencyMeasured = latencies.getCount() > 0;
    f.p50us = double (latencies.getPercentileNs (0.50)) * 1.0e-3;
    f.p99us = double (latencies.getPercentileNs (0.99)) * 1.0e-3;
    f.maxUs = double (latencies.getMaxNs()) * 1.0e-3;
    // Late messages are not among the received, so they count as lost: of 1000 sent with 990
    // received and 4 late, 10 are lost, 4 of them late.
    f.latencyLost = outcome.sentMessages - sink.getReceived();
    f.remarks = "offered rate in the rate column; known stream: " + std::to_string (f.latencyLost) + " lost of "
              + std::to_string (outcome.sentMessages) + " (" + std::to_string (sink.getLate()) + " late); "
              + std::to_string (offered) + " new addresses beside it (" + std::to_string (countLearnt (controller))
              + " learnt), controller queue at most "
              + std::to_string (deepest) + "; input drops: " + describeDrops (system.takeDroppedInput());

    if (settings.verbose)
        std::cerr << "  " << f.remarks << std::endl;

    if (const auto remarks = system.takeRemarks(); ! remarks.empty())
        f.remarks += "; " + remarks;

    // The remarks and the drops have been taken by now; without an engine both would come back
    // empty.
    system.stop();
    return f;
}

SystemFigures PressureBench::measureOverload (const BenchScenario&)
{
    SystemFigures f;
    f.system = "QEL";

    Rig rig (4);
    auto& sink = rig.sink;
    auto& generator = rig.generator;
    auto& system = rig.system;

    if (f.skipped = rig.start(); ! f.skipped.empty())
        return f;

    auto& controller = *system.getController();
    LoadGenerator::Outcome outcome;

    // The road's throughput: what comes through while far more is offered.
    LoadGenerator::Plan flood;
    // The rate is meant to be out of reach, so that the road and not the generator's plan sets the
    // limit.
    flood.messagesPerSecond = 20.0e6;
    flood.seconds = std::min (1.0, settings.seconds);
    const auto floodStart = BenchClock::nowNs();
    sink.beginTrial (floodStart, false);
    runWhilePumping (generator, flood, controller, outcome);
    // The real duration is used rather than the planned one, and the floor of 1 ms below keeps the
    // division finite. 300000 messages in 1.5 s give 200000 per second, and so a burst at 400000.
    const double floodSeconds = double (BenchClock::nowNs() - floodStart) * 1.0e-9;
    // Late ones too: behind a full queue every message is later than the sink's limit.
    const double sustainable = double (sink.getReceived() + sink.getLate()) / std::max (floodSeconds, 1.0e-3);
    sink.endTrial();
    waitForEmptyQueue (controller, 30);
    pumpMessages (1200);   // this second's drop reports
    // The result is thrown away on purpose: it empties the counts, so that the flood's drops do
    // not appear among the burst's.
    system.takeDroppedInput();

    // Taken after the flood, so memory that the engine kept from it is already in the first
    // figure.
    const double rssBefore = statusMiB ("VmRSS");

    // Twice that for the window, then a probe at once.
    LoadGenerator::Plan burst;
    burst.messagesPerSecond = 2.0 * sustainable;
    burst.seconds = settings.seconds;
    sink.beginTrial (BenchClock::nowNs(), false);
    const int deepest = runWhilePumping (generator, burst, controller, outcome);
    // Copied now because the sink is used again for the probe, whose loop relies on a count that
    // starts at zero.
    const auto burstReceived = sink.getReceived(), burstLate = sink.getLate();
    sink.endTrial();

    // Behind a full queue the probe would pass the usual limit and count as late, and the loop
    // below would not see it. The limit matches the 30 s that the loop waits.
    sink.setLateLimitNs (30000000000LL);
    sink.beginTrial (BenchClock::nowNs(), true);
    generator.sendOne();
    const auto probeSent = BenchClock::nowNs();

    while (sink.getReceived() == 0 && BenchClock::nowNs() - probeSent < 30000000000LL)
        pumpMessages (1);

    sink.endTrial();
    const bool probeCame = sink.getReceived() > 0;
    const double probeMs = double (sink.getLatencies().getMaxNs()) * 1.0e-6;

    // The queue is emptied before memory is read, so that waiting messages are not taken for
    // memory kept.
    const bool emptied = waitForEmptyQueue (controller, 30);
    pumpMessages (2500);   // the last drop reports; the input lets go of what the burst made it keep
    const double rssAfter = statusMiB ("VmRSS");

    f.rate = burst.messagesPerSecond;
    f.latencyMeasured = probeCame;
    // A single figure fills all three columns, in microseconds: 12.5 ms becomes 12500.
    f.p50us = f.p99us = f.maxUs = probeMs * 1000.0;
    // The outcome still holds the burst's count here: the burst's run overwrote the flood's, and
    // the probe was sent outside a plan.
    f.remarks = "offered rate in the rate column (2× the " + text ("%.0f", sustainable) + " msg/s that came through a flood); "
              + std::to_string (burstReceived) + " of " + std::to_string (outcome.sentMessages) + " routed in time ("
              + std::to_string (burstLate) + " late), controller queue at most " + std::to_string (deepest)
              + "; input drops: " + describeDrops (system.takeDroppedInput())
              + "; latency columns: one probe sent as the burst ended" + (probeCame ? "" : " (never came)")
              + "; RSS " + text ("%.0f MiB before, %.0f MiB after", rssBefore, rssAfter)
              + (emptied ? "" : " (the queue did not empty)") + text (", peak %.0f MiB", statusMiB ("VmHWM"));

    if (settings.verbose)
        std::cerr << "  " << f.remarks << std::endl;

    system.stop();
    return f;
}
