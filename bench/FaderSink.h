#pragma once

#include "LatencyHistogram.h"
#include "UdpSocket.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class FaderFlood;

/** The receiving end of the window rows: recvmmsg into a large socket buffer, each
    "/fader/1 ,f" read back by its number, its latency taken from the flood's send time;
    every message counted once. */
class FaderSink
{
public:
    FaderSink();
    ~FaderSink();

    bool isValid() const { return port > 0; }
    int getPort() const noexcept { return port; }

    /** Starts reading what the flood sent (kept until stop). */
    void start (const FaderFlood& flood);
    /** Waits until nothing has come for quietMs (at most maxMs), then stops reading. */
    void finish (int quietMs, int maxMs);

    std::int64_t getDelivered() const noexcept  { return delivered; }
    std::int64_t getDuplicates() const noexcept { return duplicates; }
    std::int64_t getWrong() const noexcept      { return wrong; }
    /** The first datagram that was not a numbered fader message, as text. */
    const std::string& getFirstWrong() const noexcept { return firstWrong; }
    std::int64_t getLastArrivalNs() const noexcept { return lastArrival; }
    const LatencyHistogram& getLatencies() const noexcept { return latencies; }

private:
    void run();
    void read (const char* data, int size, std::int64_t now);
    void noteWrong (const char* data, int size);

    UdpSocket socket;
    int port = -1;
    const FaderFlood* flood = nullptr;
    std::vector<std::uint8_t> seen;
    LatencyHistogram latencies;
    std::int64_t delivered = 0, duplicates = 0, wrong = 0, lastArrival = 0;
    std::string firstWrong;
    std::atomic<std::int64_t> lastActivity { 0 };
    std::atomic<bool> stopping { false };
    std::thread thread;
};
