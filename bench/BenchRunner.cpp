/*
 * Sends stamped messages from a LoadGenerator on a thread of its own through a forwarding system
 * into a MessageSink, and compares what went out with what came back. A measurement starts the
 * system, waits for a first message, warms it up, searches the highest rate without loss,
 * overloads it, takes latencies at fixed rates and stops it; runTrial is the step they share. The
 * calling thread pumps JUCE's messages while it waits, because an engine inside this process needs
 * its message thread. The system's port, the pointer to it, the highest rate passed and the loss
 * at a fixed rate are kept in members between the steps, so a runner measures one system at a
 * time.
 */
#include "BenchRunner.h"
#include "AllocationCount.h"
#include "BenchClock.h"
#include "MessageSink.h"
#include "UdpSocket.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace
{
    /** Datagrams the system dropped for full receive buffers, machine-wide. */
    std::int64_t readReceiveBufferErrors()
    {
        std::ifstream snmp ("/proc/net/snmp");
        std::string header, values;

        // The file comes in pairs of lines, names and then values, both beginning with the
        // protocol. Reading two at a time keeps them together.
        while (std::getline (snmp, header) && std::getline (snmp, values))
        {
            if (header.rfind ("Udp:", 0) != 0)
                continue;

            std::istringstream names (header), numbers (values);
            std::string name, number;

            // Both streams are walked in step, the leading "Udp:" of each included, so a name
            // always meets its own value. The number stays text until the name matches, since that
            // first field is no number.
            while (names >> name && numbers >> number)
                if (name == "RcvbufErrors")
                    return std::stoll (number);
        }

        return 0;
    }

    /** Datagrams dropped so far by the sockets bound to a local port (IPv4 and IPv6). */
    std::int64_t readPortDrops (int port)
    {
        std::int64_t drops = 0;

        // Both tables are read because an IPv6 socket that also takes IPv4 datagrams is listed in
        // the second one alone.
        for (const char* table : { "/proc/net/udp", "/proc/net/udp6" })
        {
            std::ifstream in (table);
            std::string line;
            std::getline (in, line); // the header

            while (std::getline (in, line))
            {
                std::istringstream fields (line);
                std::string slot, local, field, last;
                fields >> slot >> local;
                const auto colon = local.rfind (':');

                // The local address reads "0100007F:2328", with the port in hexadecimal: 2328 is
                // port 9000. A line without a colon is passed over.
                if (colon == std::string::npos || std::stoi (local.substr (colon + 1), nullptr, 16) != port)
                    continue;

                // The drop counter is the last column, found by reading to the end of the line. It
                // belongs to the socket and vanishes with it, so a difference has a meaning only
                // while the same socket stays bound.
                while (fields >> field)
                    last = field;

                if (! last.empty())
                    drops += std::stoll (last);
            }
        }

        return drops;
    }
}

// Blocks for about the time given either way. With a message manager it has to be called on the
// message thread, as it runs the dispatch loop there; without one it simply sleeps.
void pumpMessages (int milliseconds)
{
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
        mm->runDispatchLoopUntil (milliseconds);
    else
        std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
}

BenchRunner::BenchRunner (Settings s) : settings (s) {}

std::string BenchRunner::describeLoss (const Trial& t)
{
    // Late and wrong messages are not among the received ones, so they are part of this loss: 100
    // sent, 95 received and 3 late reads "5 lost of 100, 3 late".
    auto text = std::to_string (t.sent - t.received) + " lost of " + std::to_string (t.sent);

    if (t.wrong > 0)
        text += ", " + std::to_string (t.wrong) + " wrong";

    if (t.late > 0)
        text += ", " + std::to_string (t.late) + " late";

    if (t.kernelDrops > 0)
        text += ", " + std::to_string (t.kernelDrops) + " in full socket buffers (" + std::to_string (t.systemPortDrops)
              + " at the system's port, " + std::to_string (t.sinkPortDrops) + " at the sink's)";

    // A count of -1 means that the system does not tell its drops; it is shown as 0 when the other
    // queue has something to report.
    if (t.ownInputDrops > 0 || t.ownOutputDrops > 0)
        text += ", dropped by the system: " + std::to_string (std::max<std::int64_t> (0, t.ownInputDrops))
              + " at its input queue, " + std::to_string (std::max<std::int64_t> (0, t.ownOutputDrops)) + " at its output queue";

    if (t.fellBehind)
        text += ", generator behind";

    // The gap's place is cut to four characters, not rounded: 3.456789 s reads "3.45" and
    // 12.345678 s reads "12.3".
    return text + ", longest silence " + std::to_string (t.longestGapNs / 1000000) + " ms at "
         + std::to_string (double (t.longestGapAfterNs) * 1.0e-9).substr (0, 4) + " s";
}

void BenchRunner::log (const std::string& text) const
{
    if (settings.verbose)
        std::cerr << text << std::endl;
}

// The drop counters and the sink are set before the sender starts, as they count from there; the
// counters are read again after the drain, since messages may still be dropped after the last one
// was sent. The drop counters grow over the life of a socket or system, so the differences are
// what belongs to this trial.
BenchRunner::Trial BenchRunner::runTrial (LoadGenerator& generator, MessageSink& sink, const LoadGenerator::Plan& plan,
                                          bool recordLatency, bool countAllocations)
{
    Trial trial;
    const auto kernelDropsBefore = readReceiveBufferErrors();
    const auto systemDropsBefore = readPortDrops (systemPort);
    const auto sinkDropsBefore = readPortDrops (sink.getPort());
    const auto ownDropsBefore = measured != nullptr ? measured->countOwnDrops() : ForwardingSystem::OwnDrops {};
    const auto start = BenchClock::nowNs();
    sink.beginTrial (start, recordLatency);

    std::atomic<bool> done { false };
    LoadGenerator::Outcome outcome;
    // Done before the thread exists: the loop below compares this count with a tenth of the plan,
    // and the last trial's total would start the allocation count at once.
    generator.resetSentSoFar();
    std::thread sender ([&] { outcome = generator.run (plan); done = true; });

    // Allocations are counted in the steady state: after the first tenth of the run,
    // until the last message has been sent.
    const auto expected = static_cast<std::int64_t> (plan.messagesPerSecond * plan.seconds);
    // At 10 000 msg/s for 10 s, 100 000 messages are expected and counting begins once 10 000 have
    // gone out. If a short run ends before the loop sees that, nothing is counted and the trial
    // keeps its initial allocation fields.
    bool counting = false;
    std::int64_t countedFrom = 0, countingSince = 0;

    while (! done.load())
    {
        pumpMessages (2);

        if (countAllocations && ! counting && generator.getSentSoFar() >= expected / 10)
        {
            countedFrom = generator.getSentSoFar();
            countingSince = BenchClock::nowNs();
            AllocationCount::start();
            counting = true;
        }
    }

    if (counting)
    {
        trial.allocations = AllocationCount::stop();
        trial.countedMessages = generator.getSentSoFar() - countedFrom;
        trial.countedSeconds = double (BenchClock::nowNs() - countingSince) * 1.0e-9;
        log ("    allocations " + std::to_string (trial.allocations) + " in " + std::to_string (trial.countedMessages) + " messages");
    }

    sender.join();
    trial.sent = outcome.sentMessages;
    trial.fellBehind = outcome.fellBehind;

    // Done when everything came back, or when nothing has come for a while.
    const auto drainStart = BenchClock::nowNs();

    for (;;)
    {
        const auto now = BenchClock::nowNs();

        // Wrong and late messages did arrive, so they count here; otherwise a single one would
        // make the trial wait out the whole silence.
        if (sink.getReceived() + sink.getWrong() + sink.getLate() >= trial.sent)
            break;

        // Measured from the end of sending at the earliest, so that a system which has fallen
        // silent still gets 300 ms to deliver. A trickle that never pauses so long is cut off
        // after 60 s.
        const auto quietFor = now - std::max (sink.getLastArrivalNs(), drainStart);

        if (quietFor > 300000000 || now - drainStart > 60000000000LL)
            break;

        pumpMessages (5);
    }

    // Late duplicates would show here.
    pumpMessages (20);
    sink.endTrial();
    trial.received = sink.getReceived();
    trial.wrong = sink.getWrong();
    trial.late = sink.getLate();
    trial.kernelDrops = readReceiveBufferErrors() - kernelDropsBefore;
    trial.systemPortDrops = readPortDrops (systemPort) - systemDropsBefore;
    trial.sinkPortDrops = readPortDrops (sink.getPort()) - sinkDropsBefore;
    const auto ownDrops = measured != nullptr ? measured->countOwnDrops() : ForwardingSystem::OwnDrops {};
    // Keeps "not counted" apart from "none dropped": a negative count on either side gives -1, not
    // a difference.
    auto since = [] (std::int64_t before, std::int64_t after) { return before >= 0 && after >= 0 ? after - before : -1; };
    trial.ownInputDrops = since (ownDropsBefore.input, ownDrops.input);
    trial.ownOutputDrops = since (ownDropsBefore.output, ownDrops.output);
    trial.longestGapNs = sink.getLongestGapNs();
    trial.longestGapAfterNs = sink.getLongestGapStartNs() - start;

    // Divides by the time up to the last arrival and not by the planned length: 450 000 messages
    // offered within 1 s but arriving over 1.5 s give 300 000 msg/s. Late ones are included, as
    // the system did pass them on.
    if (const auto lastArrival = sink.getLastArrivalNs(); lastArrival > start)
        trial.serviceRate = double (trial.received + trial.late) / (double (lastArrival - start) * 1.0e-9);

    return trial;
}

double BenchRunner::measureSendCeiling()
{
    OscFrames frames (1);
    MessageSink sink (frames);
    LoadGenerator generator (frames, 1);

    if (! sink.open() || ! generator.connect (sink.getPort()))
        return 0;

    LoadGenerator::Plan plan;
    // Far more than one thread is expected to write, so the generator does not pause to keep to
    // the rate. The result is what was sent over the time it really took; no system stands between
    // generator and sink, and what arrives is not looked at.
    plan.messagesPerSecond = 20.0e6;
    plan.seconds = std::min (1.0, settings.windowSeconds);
    generator.resetSentSoFar();
    const auto start = BenchClock::nowNs();
    const auto outcome = generator.run (plan);
    const double seconds = double (BenchClock::nowNs() - start) * 1.0e-9;
    return seconds > 0 ? double (outcome.sentMessages) / seconds : 0;
}

double BenchRunner::countIdleAllocations()
{
    const auto start = BenchClock::nowNs();
    AllocationCount::start();

    // Pumps in the same 2 ms steps as runTrial, so that allocations made by the pumping itself
    // appear in both counts and cancel out when this rate is taken off.
    while (BenchClock::nowNs() - start < 1000000000)
        pumpMessages (2);

    const auto count = AllocationCount::stop();
    return double (count) / (double (BenchClock::nowNs() - start) * 1.0e-9);
}

bool BenchRunner::waitUntilReady (LoadGenerator& generator, MessageSink& sink, ForwardingSystem&)
{
    sink.beginTrial (BenchClock::nowNs(), false);

    // Up to 300 single messages 30 ms apart, so a system has about 9 s to come up. The first one
    // that returns ends the wait.
    for (int i = 0; i < 300; ++i)
    {
        generator.sendOne();
        pumpMessages (30);

        if (sink.getReceived() > 0)
            return true;
    }

    return false;
}

// Works in two stages: short probes find a rate that passes and one that fails, then full windows
// narrow the gap between them. The answer is a rate proven by full windows, or 0 if there was
// none. The time budget is looked at between steps, so a step already begun runs to its end.
double BenchRunner::findZeroLossRate (LoadGenerator& generator, MessageSink& sink, const BenchScenario& scenario, bool& reachedCap)
{
    const auto searchStart = BenchClock::nowNs();
    highestPassed = 0;
    auto elapsed = [&] { return double (BenchClock::nowNs() - searchStart) * 1.0e-9; };

    std::int64_t lastLost = 0, lastSent = 0;

    auto attempt = [&] (double rate, double seconds)
    {
        LoadGenerator::Plan plan;
        plan.messagesPerSecond = rate;
        plan.seconds = seconds;
        plan.messagesPerDatagram = scenario.messagesPerDatagram;
        const auto t = runTrial (generator, sink, plan, false, false);
        const bool ok = t.lostNothing();
        // Short probes count here as well, so this may lie above the rate finally returned.
        // measureSaturatedRate uses it to offer clearly more than the system can take.
        highestPassed = ok ? std::max (highestPassed, rate) : highestPassed;
        lastLost = t.sent - t.received;
        lastSent = t.sent;
        log ("    " + std::to_string (std::llround (rate)) + " msg/s over " + std::to_string (seconds).substr (0, 4) + " s: "
             + (ok ? "no loss" : describeLoss (t)));
        return ok;
    };

    const double cap = scenario.rateCap;

    // A fixed rate is measured whatever it loses; the loss is told.
    if (settings.fixedRate > 0)
    {
        // The rate is answered even when messages were lost, with reachedCap telling whether the
        // scenario's cap held it down. The loss travels in fixedRateLoss, which measure puts
        // before the remarks.
        const double rate = std::min (cap, settings.fixedRate);
        reachedCap = rate >= cap;

        if (! attempt (rate, settings.windowSeconds))
            fixedRateLoss = "offered, not searched: lost " + std::to_string (lastLost) + " of " + std::to_string (lastSent);

        return rate;
    }

    const double probeSeconds = std::min (settings.probeSeconds, settings.windowSeconds);

    // Probing with short trials: double until a loss, or quarter until none. A loss is
    // probed once more before it bounds the search: one stall of the machine in a
    // short trial would otherwise cap the whole search.
    double lo = 0, hi = 0, rate = std::min (settings.startRate, cap);

    while (elapsed() < settings.budgetSeconds)
    {
        // The second probe runs only if the first one lost something. Passing at 20 000 and
        // failing twice at 40 000 leaves lo at 20 000 and hi at 40 000; failing at 40 000 first
        // leads to 10 000, and a pass there ends the probing with those two bounds.
        if (attempt (rate, probeSeconds) || attempt (rate, probeSeconds))
        {
            lo = rate;

            if (hi > 0 || rate >= cap)
                break;

            rate = std::min (cap, rate * 2);
        }
        else
        {
            hi = rate;

            if (lo > 0 || rate < 100)
                break;

            rate /= 4;
        }
    }

    if (lo <= 0)
        return 0;

    // A full step passes when most of its repeated windows lose nothing: one stall of the
    // machine does not decide it.
    auto attemptRepeated = [&] (double stepRate)
    {
        const int repeats = std::max (1, settings.repeats);
        int passed = 0, failed = 0;

        // Stops as soon as one side has the majority: of three windows, two alike are enough. With
        // two repeats, a draw of one each brings a third window that decides.
        while (passed * 2 <= repeats && failed * 2 <= repeats)
            ++(attempt (stepRate, settings.windowSeconds) ? passed : failed);

        if (repeats > 1)
            log ("    " + std::to_string (std::llround (stepRate)) + " msg/s: " + std::to_string (passed) + " of "
                 + std::to_string (passed + failed) + " windows without loss");

        return passed * 2 > repeats;
    };

    // Bisection with full windows; only a full window without loss counts.
    double verified = 0;
    double test = lo;

    for (int i = 0; i < settings.maxFullTrials && elapsed() < settings.budgetSeconds; ++i)
    {
        if (attemptRepeated (test))
        {
            verified = std::max (verified, test);
            lo = test;

            if (test >= cap)
                break;
        }
        else
        {
            hi = test;

            // The short probe passed here but full windows did not, so there is no proven lower
            // bound yet. After a failure at 20 000 the search goes on between 10 000 and 20 000,
            // next at about 14 142.
            if (verified <= 0)
                lo = test / 2;
        }

        if (hi <= 0)
            hi = std::min (cap, lo * 2);

        if (verified > 0 && hi / lo <= 1 + settings.precision)
            break;

        // The geometric mean halves the ratio between the bounds, which is what the precision is
        // compared with: 20 000 and 40 000 lead to about 28 284.
        test = std::sqrt (lo * hi);
    }

    reachedCap = verified >= cap;
    return verified;
}

void BenchRunner::measureSaturatedRate (LoadGenerator& generator, MessageSink& sink, const BenchScenario& scenario,
                                        double zeroLossRate, SystemFigures& figures)
{
    if (scenario.rateCap < BenchScenario().rateCap || settings.fixedRate > 0)
        return; // a capped row is held below what it could pass on

    std::vector<double> rates;

    for (int i = 0; i < std::max (1, settings.repeats); ++i)
    {
        LoadGenerator::Plan plan;
        // Four times the best rate known, but at least 200 000: a best of 120 000 is offered 480
        // 000, and one of 30 000 is offered 200 000 rather than 120 000.
        plan.messagesPerSecond = std::max (4.0 * std::max (zeroLossRate, highestPassed), 200000.0);
        plan.seconds = std::min (settings.windowSeconds, std::max (settings.probeSeconds, 1.0));
        plan.messagesPerDatagram = scenario.messagesPerDatagram;
        const auto t = runTrial (generator, sink, plan, false, false);
        rates.push_back (t.serviceRate);
        log ("    saturated at " + std::to_string (std::llround (plan.messagesPerSecond)) + " msg/s offered: "
             + std::to_string (std::llround (t.serviceRate)) + " msg/s delivered");
        pumpMessages (200); // what still waits drains before the next run
    }

    std::sort (rates.begin(), rates.end());
    // The middle one of three; with an even number of repeats, the upper of the two in the middle.
    figures.saturatedRate = rates[rates.size() / 2];
    figures.saturatedLow = rates.front();
    figures.saturatedHigh = rates.back();
}

SystemFigures BenchRunner::measure (ForwardingSystem& system, const BenchScenario& scenario)
{
    SystemFigures figures;
    figures.system = system.getName();

    // The matrix passes the stamp on as an OSC "i", so its frames have to carry it in 32 bits.
    OscFrames frames (scenario.numAddresses, scenario.road == BenchRoad::matrix ? OscFrames::Stamp::int32 : OscFrames::Stamp::int64);
    MessageSink sink (frames);
    sink.setLateLimitNs (static_cast<std::int64_t> (settings.lateMs * 1.0e6));
    LoadGenerator generator (frames, settings.senders);
    const int inPort = UdpSocket::findFreePort();
    systemPort = inPort;
    measured = &system;
    // Clears the pointer on every way out, the early returns included: the system belongs to the
    // caller and may be gone before the runner is used again.
    const juce::ScopeGuard forgetSystem { [this] { measured = nullptr; } };
    std::string problem;

    if (! sink.open() || inPort <= 0 || ! generator.connect (inPort))
    {
        figures.skipped = "no loopback sockets";
        return figures;
    }

    log ("  " + figures.system + " (scenario " + scenario.id + ")");

    if (! system.start (inPort, sink.getPort(), problem))
    {
        figures.skipped = "did not start: " + problem;
        // Stopped even after a failed start, which may have left a part of the system running.
        system.stop();
        return figures;
    }

    if (! waitUntilReady (generator, sink, system))
    {
        figures.skipped = "passed nothing on";
        system.stop();
        return figures;
    }

    // Every address once or more, at an easy rate: caches and lookups are warm.
    {
        LoadGenerator::Plan warm;
        warm.messagesPerDatagram = scenario.messagesPerDatagram;
        warm.messagesPerSecond = std::min (20000.0, scenario.rateCap);
        // Long enough for two messages to each address, within 0.1 to 2 s: 10 000 addresses at 20
        // 000 msg/s take 1 s, a single address the minimum of 0.1 s.
        warm.seconds = std::max (0.1, std::min (2.0, 2.0 * scenario.numAddresses / warm.messagesPerSecond));
        runTrial (generator, sink, warm, false, false);
    }

    fixedRateLoss.clear();
    figures.rate = findZeroLossRate (generator, sink, scenario, figures.reachedCap);
    // Has to follow the search, whose highestPassed it reads.
    measureSaturatedRate (generator, sink, scenario, figures.rate, figures);

    // Latency at the same offered rates for every system, the worst of repeated windows;
    // allocations in the first window of the lower one.
    for (const double load : commonLoads)
    {
        SystemFigures::LatencyAt worst;
        worst.load = std::min (load, scenario.rateCap);
        const bool lower = load == commonLoads[0];

        // Relies on the lower load coming first in commonLoads, since that pass sets latencyLoad.
        // With a cap of 4 000 both loads become 4 000 and the second is left out.
        if (! lower && worst.load <= figures.latencyLoad)
            continue; // a cap holds both loads at one rate

        for (int i = 0; i < std::max (1, settings.repeats); ++i)
        {
            LoadGenerator::Plan plan;
            plan.messagesPerSecond = worst.load;
            plan.seconds = std::min (settings.windowSeconds, latencySeconds);
            plan.messagesPerDatagram = scenario.messagesPerDatagram;
            plan.batching = false;
            // The counter sees this process alone, so a relay running as a process of its own
            // would seem to allocate nothing.
            const bool countAllocations = lower && i == 0 && system.isInProcess();
            const auto trial = runTrial (generator, sink, plan, true, countAllocations);
            const auto& latencies = sink.getLatencies();

            if (latencies.getCount() > 0)
            {
                log ("      window " + std::to_string (i + 1) + ": p50 " + std::to_string (double (latencies.getPercentileNs (0.50)) * 1.0e-3)
                     + " us, p99 " + std::to_string (double (latencies.getPercentileNs (0.99)) * 1.0e-3) + " us, max "
                     + std::to_string (double (latencies.getMaxNs()) * 1.0e-3) + " us");
                worst.measured = true;
                // Each figure takes its own maximum, so p50, p99 and max may come from different
                // windows. The losses below are summed over the windows instead.
                worst.p50us = std::max (worst.p50us, double (latencies.getPercentileNs (0.50)) * 1.0e-3);
                worst.p99us = std::max (worst.p99us, double (latencies.getPercentileNs (0.99)) * 1.0e-3);
                worst.maxUs = std::max (worst.maxUs, double (latencies.getMaxNs()) * 1.0e-3);
            }

            worst.lost += trial.sent - trial.received;

            if (countAllocations && trial.allocations >= 0 && trial.countedMessages > 0)
            {
                // What the process allocates without traffic (the framework's timers) is no
                // cost of the messages: measured alone, it is taken off.
                const double idlePerSecond = countIdleAllocations();
                // With 5 000 allocations in 9 s, 100 a second when idle and 90 000 messages, 4 100
                // remain, or about 0.046 a message. The idle rate varies, so the difference can
                // fall below zero and is then held at 0.
                const double net = double (trial.allocations) - idlePerSecond * trial.countedSeconds;
                figures.allocationsCounted = true;
                figures.allocationsPerMessage = std::max (0.0, net) / double (trial.countedMessages);
                figures.idleAllocationsPerSecond = idlePerSecond;
            }
        }

        log ("    latency at " + std::to_string (std::llround (worst.load)) + " msg/s, worst of "
             + std::to_string (std::max (1, settings.repeats)) + ": p50 " + std::to_string (worst.p50us) + " us, p99 "
             + std::to_string (worst.p99us) + " us");

        if (lower)
        {
            figures.latencyLoad = worst.load;
            figures.latencyMeasured = worst.measured;
            figures.p50us = worst.p50us;
            figures.p99us = worst.p99us;
            figures.maxUs = worst.maxUs;
            figures.latencyLost = worst.lost;
        }
        else
        {
            figures.higherLoad = worst;
        }
    }

    // Fetched while the system is still running, before stop.
    figures.remarks = system.takeRemarks();

    if (! fixedRateLoss.empty())
        figures.remarks = fixedRateLoss + (figures.remarks.empty() ? "" : "; " + figures.remarks);
    system.stop();
    return figures;
}
