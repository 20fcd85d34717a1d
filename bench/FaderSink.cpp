/*
 * Receives what comes back from the system on a thread of its own and checks each datagram against
 * the flood that sent it. A message is counted once as delivered, with its latency, or else as a
 * duplicate or as wrong. The flood must outlive the receiving thread, which reads its counter and
 * send times through a pointer.
 */
#include "FaderSink.h"

#include "BenchClock.h"
#include "FaderFlood.h"

#include <cstring>
#include <sys/uio.h>

namespace
{
    constexpr int batch = 256;
    constexpr int datagramCapacity = 256;
}

FaderSink::FaderSink()
{
    if (socket.bind (0))
    {
        socket.setReceiveBuffer (64 * 1024 * 1024);
        // Lets run() come back to look at stopping when nothing arrives.
        socket.setReceiveTimeout (20);
        port = socket.getPort();
    }
}

FaderSink::~FaderSink()
{
    stopping = true;

    if (thread.joinable())
        thread.join();
}

void FaderSink::start (const FaderFlood& f)
{
    flood = &f;
    // One entry for each whole number a float carries exactly, 0 to 16777215.
    seen.assign (1u << 24, 0);
    // Quiet time counts from here, so finish() can't take a sink that has had nothing yet for one
    // long silent.
    lastActivity = BenchClock::nowNs();
    thread = std::thread ([this] { run(); });
}

void FaderSink::finish (int quietMs, int maxMs)
{
    const auto until = BenchClock::nowNs() + std::int64_t (maxMs) * 1000000;

    // Any datagram, even a wrong or repeated one, restarts the quiet time. With 500 and 5000 this
    // ends half a second after the last arrival, or after 5 s if they keep coming.
    while (BenchClock::nowNs() < until && BenchClock::nowNs() - lastActivity.load() < std::int64_t (quietMs) * 1000000)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    stopping = true;

    if (thread.joinable())
        thread.join();
}

void FaderSink::run()
{
    std::vector<char> buffers (batch * datagramCapacity);
    std::vector<iovec> vectors (batch);
    std::vector<mmsghdr> headers (batch);

    while (! stopping.load())
    {
        for (int i = 0; i < batch; ++i)
        {
            vectors[static_cast<size_t> (i)] = { buffers.data() + i * datagramCapacity, datagramCapacity };
            // Cleared each round because the receive call writes its results into the headers.
            headers[static_cast<size_t> (i)] = {};
            headers[static_cast<size_t> (i)].msg_hdr.msg_iov = &vectors[static_cast<size_t> (i)];
            headers[static_cast<size_t> (i)].msg_hdr.msg_iovlen = 1;
        }

        const int n = socket.receiveBatch (headers.data(), batch);

        if (n <= 0)
            continue;

        const auto now = BenchClock::nowNs();
        lastActivity = now;

        for (int i = 0; i < n; ++i)
            read (buffers.data() + i * datagramCapacity, static_cast<int> (headers[static_cast<size_t> (i)].msg_len), now);
    }
}

void FaderSink::read (const char* data, int size, std::int64_t now)
{
    static const char head[] = "/fader/1\0\0\0\0,f\0\0";

    if (size != 20 || std::memcmp (data, head, 16) != 0)
    {
        noteWrong (data, size);
        return;
    }

    const auto* b = reinterpret_cast<const unsigned char*> (data + 16);
    const std::uint32_t bits = (std::uint32_t (b[0]) << 24) | (std::uint32_t (b[1]) << 16) | (std::uint32_t (b[2]) << 8) | b[3];
    float value;
    std::memcpy (&value, &bits, 4);
    const auto number = static_cast<std::int64_t> (value);

    // The cast drops a fraction, so 2.5 becomes 2 and fails the comparison. The check against
    // getSent() must come before getSendTime(), as it makes sure that the number's send time has
    // been stored.
    if (value != float (number) || number < 0 || number >= flood->getSent() || number >= std::int64_t (seen.size()))
    {
        noteWrong (data, size);
        return;
    }

    if (seen[static_cast<size_t> (number)] != 0)
    {
        // A repeat leaves the delivered count, the last arrival and the latencies untouched.
        ++duplicates;
        return;
    }

    seen[static_cast<size_t> (number)] = 1;
    ++delivered;
    lastArrival = now;
    latencies.record (now - flood->getSendTime (number));
}

void FaderSink::noteWrong (const char* data, int size)
{
    if (wrong++ > 0)
        return;

    // The first one's address (or bytes) and its float, to tell what it was.
    for (int i = 0; i < size && i < 40 && data[i] != 0; ++i)
        firstWrong += (data[i] >= 32 && data[i] < 127) ? data[i] : '?';

    // Only at this size are the four bytes from 16 on known to belong to this datagram.
    if (size == 20)
    {
        const auto* b = reinterpret_cast<const unsigned char*> (data + 16);
        const std::uint32_t bits = (std::uint32_t (b[0]) << 24) | (std::uint32_t (b[1]) << 16) | (std::uint32_t (b[2]) << 8) | b[3];
        float value;
        std::memcpy (&value, &bits, 4);
        firstWrong += " " + std::to_string (value);
    }
}
