/*
 * Measures how regularly universes are sent, first by a plain timer thread and then by QEL's
 * engine with its levels changing all the time. Both send into an IntervalRecorder, whose noted
 * times summarise turns into a packet rate and the jitter of the intervals. Each run has a
 * warm-up, then records while the calling thread pumps messages, and ends its sending thread
 * before the figures are read. The engine's run also counts allocations, under load and then idle,
 * to take the idle share off.
 */
#include "SacnBench.h"

#include "AllocationCount.h"
#include "BenchClock.h"
#include "BenchRunner.h"
#include "LatencyHistogram.h"
#include "QelEngineSystem.h"
#include "UdpSocket.h"

#include "Platform/Sacn/SacnOfflineNetwork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>

namespace
{
    constexpr double nominalHz = 44.0;

    /** Where the sources' packets go: each is written to a loopback socket nobody reads
        and its time noted per universe while recording. Made before the sources, so
        recording never allocates. */
    class IntervalRecorder final : public SacnTransport
    {
    public:
        IntervalRecorder (int numUniverses, double seconds)
            : times (static_cast<size_t> (numUniverses))
        {
            // Room for 200 times a second and 1000 more: 10 seconds reserve 3000 entries per
            // universe, of which a steady 44 Hz uses 440.
            for (auto& t : times)
                t.reserve (static_cast<size_t> (seconds * 200.0) + 1000);

            // Port 0 has the system choose a free port, which the sending socket then connects to.
            discard.bind (0);
            out.connect (discard.getPort());
        }

        void sendMulticast (juce::uint16 universe, const juce::uint8* packet, size_t size) override
        {
            // Sent before the flag is looked at, so the warm-up does the same socket work as the
            // recorded time.
            out.send (packet, static_cast<int> (size));

            if (! recording.load (std::memory_order_acquire) || universe < 1 || universe > times.size())
                return;

            // Taken before the lock, so that waiting for another sender does not show up as
            // jitter.
            const auto now = BenchClock::nowNs();
            const std::lock_guard<std::mutex> sl (mutex);
            auto& list = times[universe - 1u];

            // Below its capacity a vector does not reallocate; times beyond it are left out, so
            // that recording adds nothing to the allocation count.
            if (list.size() < list.capacity())
                list.push_back (now);
        }

        void sendUnicast (const SacnIpAddress&, const juce::uint8* packet, size_t size) override
        {
            out.send (packet, static_cast<int> (size));
        }

        void setRecording (bool shouldRecord) { recording.store (shouldRecord, std::memory_order_release); }

        /** Fills the figures from what was recorded; call once recording has stopped. */
        void summarise (SystemFigures& f, double seconds) const
        {
            // A sender that read the flag just before it was cleared may still be adding its time.
            const std::lock_guard<std::mutex> sl (mutex);
            std::vector<std::int64_t> intervals;
            std::int64_t packets = 0;
            int silent = 0;

            for (auto& t : times)
            {
                packets += static_cast<std::int64_t> (t.size());
                // One packet alone has no interval, so such a universe counts as silent though its
                // packet is in the rate.
                silent += t.size() < 2 ? 1 : 0;

                for (size_t i = 1; i < t.size(); ++i)
                    intervals.push_back (t[i] - t[i - 1]);
            }

            f.rate = double (packets) / seconds;

            if (intervals.empty())
            {
                f.remarks = "no universe was sent twice";
                return;
            }

            auto sorted = intervals;
            // Partial sorting is enough to put the middle value in place; with an even count it is
            // the upper of the two in the middle.
            std::nth_element (sorted.begin(), sorted.begin() + std::ptrdiff_t (sorted.size() / 2), sorted.end());
            const auto median = sorted[sorted.size() / 2];

            LatencyHistogram jitter;

            // Jitter is the distance from the median, early or late alike: intervals of 22.7, 22.7
            // and 25.7 ms record 0, 0 and 3 ms.
            for (auto interval : intervals)
                jitter.record (std::abs (interval - median));

            // The jitter travels in the latency fields, so the table prints it in its latency
            // columns; the remark below says so.
            f.latencyMeasured = true;
            f.p50us = double (jitter.getPercentileNs (0.5)) / 1000.0;
            f.p99us = double (jitter.getPercentileNs (0.99)) / 1000.0;
            f.maxUs = double (jitter.getMaxNs()) / 1000.0;

            char text[200];
            std::snprintf (text, sizeof (text), "columns µs: jitter of the send intervals; median interval %.2f ms (%.1f Hz per universe), %d of %zu universes silent",
                           double (median) / 1.0e6, 1.0e9 / double (median), silent, times.size());
            f.remarks = text;
        }

    private:
        std::vector<std::vector<std::int64_t>> times;
        mutable std::mutex mutex;
        std::atomic<bool> recording { false };
        UdpSocket discard, out;
    };

    /** Runs the message loop of this thread (the engine's message thread) for a while. */
    void pumpFor (double seconds)
    {
        // The end is checked between slices, so this can run a little over the time asked.
        const auto end = BenchClock::nowNs() + std::int64_t (seconds * 1.0e9);

        while (BenchClock::nowNs() < end)
            pumpMessages (5);
    }
}

SacnBench::SacnBench (Settings s) : settings (s) {}

std::vector<SystemFigures> SacnBench::measure (const BenchScenario& scenario)
{
    return { measureTimer (scenario.numAddresses), measureQel (scenario.numAddresses) };
}

SystemFigures SacnBench::measureTimer (int numUniverses)
{
    SystemFigures f;
    // ResultTable's findBasis does not look for this name, so this run gives QEL no ratios to
    // compare by.
    f.system = "raw timer";

    if (settings.verbose)
        std::cerr << "  raw timer: " << numUniverses << " universes every 1/" << nominalHz << " s" << std::endl;

    IntervalRecorder recorder (numUniverses, settings.seconds);
    std::vector<juce::uint8> packet (638, 0);
    std::atomic<bool> stopping { false };

    std::thread timer ([&]
    {
        const auto period = std::chrono::nanoseconds (std::llround (1.0e9 / nominalHz));
        auto next = std::chrono::steady_clock::now();

        while (! stopping.load())
        {
            // Counted from the last due time and not from now, so one late wake-up does not shift
            // those that follow. After a long stall the sleeps return at once until the schedule
            // is caught up.
            next += period;
            std::this_thread::sleep_until (next);

            for (int u = 1; u <= numUniverses; ++u)
                recorder.sendMulticast (static_cast<juce::uint16> (u), packet.data(), packet.size());
        }
    });

    pumpFor (0.5);
    recorder.setRecording (true);
    pumpFor (settings.seconds);
    recorder.setRecording (false);
    stopping = true;
    // The thread uses this function's locals by reference, so it has to end before they do.
    timer.join();

    recorder.summarise (f, settings.seconds);
    return f;
}

SystemFigures SacnBench::measureQel (int numUniverses)
{
    SystemFigures f;
    f.system = "QEL";

    if (settings.verbose)
        std::cerr << "  QEL: " << numUniverses << " DMX roots, levels changed every 5 ms" << std::endl;

    IntervalRecorder recorder (numUniverses, settings.seconds);

    {
        // Sources made meanwhile send into the recorder; it outlives them.
        SacnOfflineNetwork network (recorder);
        // Declared after the network and so destroyed before it, on the early return as well.
        QelEngineSystem engine (numUniverses, false, BenchRoad::sacn);
        std::string problem;

        if (! engine.start (0, 0, problem))
        {
            f.skipped = problem;
            return f;
        }

        std::atomic<bool> stopping { false };
        std::thread driver ([&]
        {
            auto next = std::chrono::steady_clock::now();

            // 255 is followed by 0, so every pass gives each universe a level different from its
            // last.
            for (int level = 0; ! stopping.load(); level = (level + 1) % 256)
            {
                for (int u = 0; u < numUniverses; ++u)
                    engine.setLevel (u, level);

                next += std::chrono::milliseconds (5);
                std::this_thread::sleep_until (next);
            }
        });

        pumpFor (1.0);

        double idlePerSecond = 0;
        {
            // What the process allocates without the driver's sends is not the road's.
            const auto start = BenchClock::nowNs();
            AllocationCount::start();
            recorder.setRecording (true);
            pumpFor (settings.seconds);
            recorder.setRecording (false);
            const auto counted = AllocationCount::stop();
            // Taken from the clock because pumping can overrun; the idle share has to be scaled by
            // the time the count really covered.
            const double seconds = double (BenchClock::nowNs() - start) * 1.0e-9;

            stopping = true;
            driver.join();

            // Only after the driver has been joined, or its calls would count as idle allocations
            // and be taken off the result.
            const auto idleStart = BenchClock::nowNs();
            AllocationCount::start();
            pumpFor (1.0);
            idlePerSecond = double (AllocationCount::stop()) / (double (BenchClock::nowNs() - idleStart) * 1.0e-9);

            recorder.summarise (f, settings.seconds);
            // Undoes the division in summarise and gives the number of recorded packets back.
            const double packets = f.rate * settings.seconds;

            if (packets > 0)
            {
                // With 5000 allocations in 10 seconds, 100 a second when idle and 8000 packets,
                // this gives (5000 - 1000) / 8000 = 0.5. An idle share larger than the count is
                // held at zero.
                f.allocationsCounted = true;
                // The sources go on with keep-alives while idle: a slight over-correction.
                f.allocationsPerMessage = std::max (0.0, double (counted) - idlePerSecond * seconds) / packets;
                f.idleAllocationsPerSecond = idlePerSecond;
            }
        }

        const auto remarks = engine.takeRemarks();

        // summarise has left a text in remarks on both of its ways out, so the separator always
        // has something before it.
        if (! remarks.empty())
            f.remarks += "; " + remarks;

        engine.stop();
    }

    return f;
}
