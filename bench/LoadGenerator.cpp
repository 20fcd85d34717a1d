/*
 * Splits a plan into a share of datagrams per lane and sends each share from its own thread and
 * socket. A lane works out from the clock how many datagrams are due, writes them with the current
 * time as their stamp and sends them as one batch. The plan counts as kept only when no lane gave
 * up or finished late and the full number of messages went out. The lanes must be connected before
 * anything is sent, and their counters reset before each run.
 */
#include "LoadGenerator.h"
#include "BenchClock.h"

#include <algorithm>
#include <cmath>
#include <thread>

struct LoadGenerator::Lane
{
    static constexpr int maxBatch = 32;

    Lane (const OscFrames& f, int first, int count)
        : frames (f), firstAddress (first), numAddresses (count),
          buffers (new char[size_t (maxBatch) * OscFrames::maxDatagramSize])
    {
        // Each header is tied once to its own vector and its own slice of the buffer; afterwards a
        // send only has to set the lengths.
        for (size_t i = 0; i < size_t (maxBatch); ++i)
        {
            vectors[i] = { buffers.get() + i * OscFrames::maxDatagramSize, 0 };
            headers[i] = {};
            headers[i].msg_hdr.msg_iov = &vectors[i];
            headers[i].msg_hdr.msg_iovlen = 1;
        }
    }

    // Steps through the lane's addresses and wraps at the end of its block: with 10 addresses and
    // 4 messages per datagram the starts are 0, 4, 8, 2, 6 and 0 again.
    int writeDatagram (char* out, int perDatagram, std::int64_t stamp) noexcept
    {
        const int index = firstAddress + next;
        next = (next + perDatagram) % numAddresses;

        return perDatagram == 1 ? frames.writeMessage (out, index, stamp)
                                : frames.writeBundle (out, index, perDatagram, stamp);
    }

    /** Sends this lane's share: datagrams at an even pace over the time. */
    bool run (double datagramsPerSecond, std::int64_t total, int perDatagram, bool batching, std::int64_t start)
    {
        const double intervalNs = 1.0e9 / datagramsPerSecond;
        // A batch holds no more than about 50 µs of traffic, so pacing stays even.
        const int batchLimit = batching ? std::clamp (static_cast<int> (datagramsPerSecond * 50.0e-6), 1, maxBatch) : 1;
        // A lane that cannot keep the rate gives up once it is late: the plan failed.
        const auto giveUpAt = start + static_cast<std::int64_t> (double (total) * intervalNs * 1.02) + 2000000;
        std::int64_t sent = 0;

        while (sent < total)
        {
            if (BenchClock::nowNs() > giveUpAt)
                return false;

            // Due times are counted from the start, not from the previous send, so small delays do
            // not add up and a late lane catches up.
            const auto dueTime = start + static_cast<std::int64_t> (double (sent) * intervalNs);

            if (BenchClock::nowNs() < dueTime)
                BenchClock::waitUntilNs (dueTime);

            const auto now = BenchClock::nowNs();
            // The 1 is added because the first datagram is due at the start itself. With an
            // interval of 10000 ns, 35000 ns after the start, 3 + 1 = 4 are due; if 2 were sent,
            // the next batch holds 2, provided the limit allows it.
            const auto due = std::min<std::int64_t> (total, static_cast<std::int64_t> (double (now - start) / intervalNs) + 1);
            const int n = static_cast<int> (std::clamp<std::int64_t> (due - sent, 1, batchLimit));

            for (size_t i = 0; i < size_t (n); ++i)
                vectors[i].iov_len = size_t (writeDatagram (static_cast<char*> (vectors[i].iov_base), perDatagram, now));

            if (socket.sendBatch (headers, n) < 0)
                return false;

            sent += n;
            // Only this lane's thread writes the counter during a run, so a plain store of the
            // running total is enough; other threads just read it as a figure.
            sentSoFar.store (sent * perDatagram, std::memory_order_relaxed);
        }

        // A lane that sent everything must also have ended within 2% plus 2 ms of its planned
        // time.
        const double seconds = double (BenchClock::nowNs() - start) * 1.0e-9;
        return seconds <= double (total) / datagramsPerSecond * 1.02 + 0.002;
    }

    const OscFrames& frames;
    const int firstAddress, numAddresses;
    // Kept between runs, so a new run goes on with the address after the last one sent.
    int next = 0;
    UdpSocket socket;
    std::unique_ptr<char[]> buffers;
    mmsghdr headers[maxBatch];
    iovec vectors[maxBatch];
    std::atomic<std::int64_t> sentSoFar { 0 };
};

LoadGenerator::LoadGenerator (const OscFrames& f, int numLanes) : frames (f)
{
    const int n = frames.getNumAddresses();
    numLanes = std::max (1, numLanes);

    // Blocks of addresses when there are enough of them, otherwise every lane sends all.
    for (int i = 0; i < numLanes; ++i)
    {
        // Both block ends use the same rounding, so blocks meet without gap or overlap: 10
        // addresses on 3 lanes give 3, 3 and 4.
        if (n >= numLanes)
            lanes.push_back (std::make_unique<Lane> (frames, i * n / numLanes, (i + 1) * n / numLanes - i * n / numLanes));
        else
            lanes.push_back (std::make_unique<Lane> (frames, 0, n));
    }
}

LoadGenerator::~LoadGenerator() = default;

bool LoadGenerator::connect (int port)
{
    for (auto& lane : lanes)
        if (! lane->socket.connect (port))
            return false;

    return true;
}

LoadGenerator::Outcome LoadGenerator::run (const Plan& plan)
{
    const int perDatagram = std::max (1, plan.messagesPerDatagram);
    // Counted in datagrams, not messages: 1000 messages per second for 2 seconds in bundles of 10
    // make 200.
    const auto total = std::max<std::int64_t> (1, std::llround (plan.messagesPerSecond * plan.seconds / perDatagram));
    const int n = frames.getNumAddresses();
    const bool blocks = n >= static_cast<int> (lanes.size());

    std::vector<std::thread> threads;
    std::vector<std::int64_t> shares;
    std::atomic<bool> behind { false };
    std::int64_t assigned = 0;

    for (size_t i = 0; i < lanes.size(); ++i)
    {
        // A lane's share follows its part of the addresses.
        const double part = blocks ? double (lanes[i]->numAddresses) / n : 1.0 / double (lanes.size());
        // The last lane takes what is left, so rounding loses nothing: 100 datagrams on three
        // equal lanes become 33, 33 and 34.
        const auto share = i + 1 == lanes.size() ? total - assigned : std::llround (double (total) * part);
        assigned += share;
        shares.push_back (share);
    }

    // The lanes take turns: lane i starts i/n of an interval after the first, so that
    // together they send evenly spaced datagrams, never several at once.
    const auto start = BenchClock::nowNs() + 2000000;

    for (size_t i = 0; i < lanes.size(); ++i)
    {
        // A lane without a share starts no thread and keeps its old count, which is why the counts
        // must be reset before a run.
        if (shares[i] <= 0)
            continue;

        const double rate = double (shares[i]) / plan.seconds;
        const auto laneStart = start + static_cast<std::int64_t> (1.0e9 / rate * double (i) / double (lanes.size()));
        threads.emplace_back ([this, i, rate, &shares, perDatagram, &plan, &behind, laneStart]
                              {
                                  if (! lanes[i]->run (rate, shares[i], perDatagram, plan.batching, laneStart))
                                      behind = true;
                              });
    }

    // The threads hold references to shares, behind and plan, so they must all be joined before
    // this method returns.
    for (auto& t : threads)
        t.join();

    Outcome outcome;
    outcome.sentMessages = getSentSoFar();
    outcome.fellBehind = behind.load() || outcome.sentMessages < total * perDatagram;
    return outcome;
}

void LoadGenerator::resetSentSoFar() noexcept
{
    for (auto& lane : lanes)
        lane->sentSoFar.store (0, std::memory_order_relaxed);
}

std::int64_t LoadGenerator::getSentSoFar() const noexcept
{
    std::int64_t sum = 0;

    for (auto& lane : lanes)
        sum += lane->sentSoFar.load (std::memory_order_relaxed);

    return sum;
}

// Goes out from the calling thread over the first lane's socket and is not added to the sent
// count.
void LoadGenerator::sendOne()
{
    char datagram[OscFrames::maxDatagramSize];
    const int size = frames.writeMessage (datagram, 0, BenchClock::nowNs());
    lanes.front()->socket.send (datagram, size);
}
