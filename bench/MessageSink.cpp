/*
 * One thread reads datagrams in batches, sorts each message by its stamp into stale, late or good,
 * and publishes the counters after every batch. The bench steers it by leaving a request and
 * waiting until the thread has taken it, which happens between two batches. The trial's start, the
 * recording flag and the histogram can therefore be plain data used by the thread alone while it
 * records. The sink must be opened before the first trial, as otherwise nobody answers the
 * request.
 */
#include "MessageSink.h"
#include "BenchClock.h"

MessageSink::MessageSink (const OscFrames& f)
    : frames (f),
      buffers (new char[size_t (batchSize) * OscFrames::maxDatagramSize]),
      headers (new mmsghdr[batchSize]),
      vectors (new iovec[batchSize])
{
}

MessageSink::~MessageSink()
{
    // The thread uses the buffers and the socket, so it has to end before the members go; it sees
    // the flag after its current receive returns.
    stopping = true;

    if (thread.joinable())
        thread.join();
}

bool MessageSink::open()
{
    if (! socket.bind (0))
        return false;

    // Deep enough that the sink is never where messages are lost.
    socket.setReceiveBuffer (64 * 1024 * 1024);
    // The timeout brings the loop back to its checks for stopping and for requests even when
    // nothing arrives.
    socket.setReceiveTimeout (20);
    thread = std::thread ([this] { run(); });
    return true;
}

void MessageSink::beginTrial (std::int64_t startNs, bool recordLatency)
{
    requestedStart = startNs;
    requestedRecording = recordLatency;
    // The number is raised after both values are stored, so a thread that sees the new number also
    // sees the values belonging to it.
    const int id = ++request;

    while (taken.load (std::memory_order_acquire) != id)
        std::this_thread::yield();
}

void MessageSink::endTrial()
{
    // Passing the same start again leaves the counters of the trial as they are.
    beginTrial (requestedStart.load(), false);
}

void MessageSink::takeRequest()
{
    const int id = request.load (std::memory_order_acquire);

    if (id == taken.load (std::memory_order_relaxed))
        return;

    const auto start = requestedStart.load();
    const bool record = requestedRecording.load();

    // A new start is a new trial; the same start only ends the recording.
    if (start != trialStart)
    {
        trialStart = start;
        received.store (0, std::memory_order_relaxed);
        wrong.store (0, std::memory_order_relaxed);
        stale.store (0, std::memory_order_relaxed);
        late.store (0, std::memory_order_relaxed);
        longestGap.store (0, std::memory_order_relaxed);
        previousArrival = 0;
    }

    // Cleared only when recording goes from off to on, so the samples survive endTrial. Two
    // recorded trials need an endTrial between them, or the second adds to the first's samples.
    if (record && ! recording)
        latencies.clear();

    recording = record;
    // Must come last: the release makes the histogram and the counters visible to the caller
    // waiting in beginTrial.
    taken.store (id, std::memory_order_release);
}

void MessageSink::run()
{
    for (size_t i = 0; i < size_t (batchSize); ++i)
    {
        vectors[i] = { buffers.get() + i * OscFrames::maxDatagramSize, size_t (OscFrames::maxDatagramSize) };
        headers[i] = {};
        headers[i].msg_hdr.msg_iov = &vectors[i];
        headers[i].msg_hdr.msg_iovlen = 1;
    }

    while (! stopping.load (std::memory_order_relaxed))
    {
        takeRequest();
        const int n = socket.receiveBatch (headers.get(), batchSize);

        if (n <= 0)
            continue;

        // One time serves the whole batch, so a message's latency runs until its batch was
        // returned.
        const auto now = BenchClock::nowNs();
        std::int64_t good = 0, bad = 0, old = 0, tooLate = 0;

        for (size_t i = 0; i < size_t (n); ++i)
        {
            const auto reading = frames.read (static_cast<const char*> (vectors[i].iov_base), static_cast<int> (headers[i].msg_len),
                                              [&] (std::int64_t stamp)
                                              {
                                                  if (stamp < trialStart)
                                                  {
                                                      ++old;
                                                      return;
                                                  }

                                                  // Held back that long, a message is as bad as lost.
                                                  if (now - stamp > lateLimit)
                                                  {
                                                      ++tooLate;
                                                      return;
                                                  }

                                                  ++good;

                                                  if (recording)
                                                      latencies.record (now - stamp);
                                              });
            bad += reading.wrong;
        }

        // This thread is the only writer, so a load and a store do without an atomic addition.
        received.store (received.load (std::memory_order_relaxed) + good, std::memory_order_release);
        wrong.store (wrong.load (std::memory_order_relaxed) + bad, std::memory_order_release);
        stale.store (stale.load (std::memory_order_relaxed) + old, std::memory_order_release);
        late.store (late.load (std::memory_order_relaxed) + tooLate, std::memory_order_release);
        lastArrival.store (now, std::memory_order_release);

        // Stale and wrong messages do not end a silence. The first message of a trial only sets
        // previousArrival, so the wait before it is no gap.
        if (good + tooLate > 0)
        {
            if (previousArrival > 0 && now - previousArrival > longestGap.load (std::memory_order_relaxed))
            {
                // The start is stored before the length is released, so a reader that sees the new
                // length does not get the start of an older gap.
                longestGapStart.store (previousArrival, std::memory_order_relaxed);
                longestGap.store (now - previousArrival, std::memory_order_release);
            }

            previousArrival = now;
        }
    }
}
