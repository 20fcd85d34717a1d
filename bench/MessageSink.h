#pragma once

#include "LatencyHistogram.h"
#include "OscFrames.h"
#include "UdpSocket.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

/** The receiving end: a thread that reads every datagram arriving on its port, counts
    the good messages of the current trial (those stamped after its start and read in
    time), the late ones, the wrong ones, and, while asked, their latencies from the
    stamp to their reading. Counters
    are the thread's own; the bench reads them and restarts a trial through a handshake,
    so the thread never waits for anyone. */
class MessageSink
{
public:
    explicit MessageSink (const OscFrames& frames);
    ~MessageSink();

    bool open();
    /** A message read later than this after its stamp counts as late, not received. */
    void setLateLimitNs (std::int64_t limit) noexcept { lateLimit = limit; }
    int getPort() const { return socket.getPort(); }

    /** Starts counting a new trial of messages stamped at or after startNs; returns once
        the thread has taken it over. */
    void beginTrial (std::int64_t startNs, bool recordLatency);
    /** Stops recording latencies; returns once the thread has let go of the histogram. */
    void endTrial();

    std::int64_t getReceived() const noexcept { return received.load (std::memory_order_acquire); }
    std::int64_t getWrong() const noexcept    { return wrong.load (std::memory_order_acquire); }
    std::int64_t getStale() const noexcept    { return stale.load (std::memory_order_acquire); }
    std::int64_t getLate() const noexcept     { return late.load (std::memory_order_acquire); }
    /** When the last datagram was read, in ns of the bench clock. */
    std::int64_t getLastArrivalNs() const noexcept { return lastArrival.load (std::memory_order_acquire); }
    /** The longest silence between two readings of this trial's messages (late ones too), in ns. */
    std::int64_t getLongestGapNs() const noexcept { return longestGap.load (std::memory_order_acquire); }
    /** When that silence began, in ns of the bench clock. */
    std::int64_t getLongestGapStartNs() const noexcept { return longestGapStart.load (std::memory_order_acquire); }

    /** Valid between endTrial and the next beginTrial. */
    const LatencyHistogram& getLatencies() const noexcept { return latencies; }

private:
    void run();
    void takeRequest();

    static constexpr int batchSize = 64;

    const OscFrames& frames;
    UdpSocket socket;
    std::unique_ptr<char[]> buffers;
    std::unique_ptr<mmsghdr[]> headers;
    std::unique_ptr<iovec[]> vectors;
    LatencyHistogram latencies;

    std::atomic<bool> stopping { false };
    std::atomic<std::int64_t> requestedStart { 0 };
    std::atomic<bool> requestedRecording { false };
    std::atomic<int> request { 0 }, taken { 0 };
    std::int64_t trialStart = 0, previousArrival = 0;
    std::int64_t lateLimit = 100000000;
    bool recording = false;

    std::atomic<std::int64_t> received { 0 }, wrong { 0 }, stale { 0 }, late { 0 }, lastArrival { 0 }, longestGap { 0 }, longestGapStart { 0 };
    std::thread thread;
};
