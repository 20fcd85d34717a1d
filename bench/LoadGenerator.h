#pragma once

#include "OscFrames.h"
#include "UdpSocket.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

/** The sending end: offers messages to a port at a steady rate for a while, each
    stamped with its send time, from several sending threads ("lanes"): one thread
    alone cannot offer what the loopback can carry. The addresses are split among the
    lanes in blocks, each lane taking its share of the rate, so that every address is
    sent at an even pace. Datagrams leave in small batches when allowed (one system call
    for several), else one by one at their own times, which keeps bursts out of latency
    figures. */
class LoadGenerator
{
public:
    struct Plan
    {
        double messagesPerSecond = 1000;
        double seconds = 1;
        int messagesPerDatagram = 1;   ///< 1, or a bundle of this many
        bool batching = true;
    };

    struct Outcome
    {
        std::int64_t sentMessages = 0;
        bool fellBehind = false;       ///< the offered rate could not be kept
    };

    LoadGenerator (const OscFrames& frames, int numLanes);
    ~LoadGenerator();

    bool connect (int port);

    /** Starts the count of messages sent again; before each run. */
    void resetSentSoFar() noexcept;

    /** Sends the plan from the lanes' threads; returns when all are done. */
    Outcome run (const Plan& plan);

    /** Messages sent so far by the current run; any thread. */
    std::int64_t getSentSoFar() const noexcept;

    /** Sends one message at once, of address index 0. */
    void sendOne();

private:
    struct Lane;
    std::vector<std::unique_ptr<Lane>> lanes;
    const OscFrames& frames;
};
