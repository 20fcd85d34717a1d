#pragma once

#include "UdpSocket.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

/** The traffic of the window rows: "/fader/1 ,f" at a steady rate, the float carrying
    the message's number (exact below 2^24), sent with sendmmsg on a connected socket in
    1 ms slots, each slot's due messages as one batch; beside it, when asked, new
    addresses "/new/K ,f" at their own rate in the same slots. The send time of every
    numbered message is kept for the receiving end. */
class FaderFlood
{
public:
    struct Settings
    {
        double rate = 1000;             ///< "/fader/1" messages a second
        double newAddressRate = 0;      ///< "/new/K" a second beside them
        double seconds = 10;
    };

    FaderFlood (int port, Settings settings);
    ~FaderFlood();

    /** Starts sending; the flood ends by itself after its seconds, or when stopped. */
    void start();
    void stop();
    bool isRunning() const noexcept { return ! finished.load(); }

    /** Messages of a rate due by the end of 1 ms slot number slot (0-based). */
    static std::int64_t dueBySlot (double rate, std::int64_t slot) noexcept;

    /** Numbered messages sent so far, and new addresses. */
    std::int64_t getSent() const noexcept          { return sent.load (std::memory_order_acquire); }
    std::int64_t getNewAddressesSent() const noexcept { return newSent.load(); }
    /** The send time of message number n (n < getSent()), BenchClock ns. */
    std::int64_t getSendTime (std::int64_t n) const noexcept { return sendTimes[static_cast<size_t> (n)].load (std::memory_order_acquire); }
    std::int64_t getStartNs() const noexcept { return startNs.load(); }
    /** When the last batch went out (0 while running). */
    std::int64_t getEndNs() const noexcept   { return endNs.load(); }
    /** How far behind its slots the sender fell at worst (its own stalls, and the
        kernel's work for the receiving socket that a loopback send does). */
    std::int64_t getMaxLagNs() const noexcept { return maxLagNs.load(); }

private:
    void run();
    static int writeFader (char* out, std::int64_t number) noexcept;

    UdpSocket socket;
    Settings settings;
    std::vector<std::atomic<std::int64_t>> sendTimes;
    std::atomic<std::int64_t> sent { 0 }, newSent { 0 }, startNs { 0 }, endNs { 0 }, maxLagNs { 0 };
    std::atomic<bool> stopping { false }, finished { true };
    std::thread thread;
};
