/*
 * Receives datagrams in batches on one thread, splits bundles into single messages and sends these
 * from a second thread. The two share a ring of slots: the reader fills it at pendingTail and
 * publishes through tail, and the sender reads from head and gives slots back by advancing it.
 * These counts run on freely and are reduced modulo slotCount only to index, so their unsigned
 * difference is the fill level. The sender sleeps on wakeUps, which rises with each published
 * batch and with stop.
 */
#include "ReferenceForwarder.h"

#include <algorithm>
#include <cstring>
#include <netinet/in.h>
#include <netinet/udp.h>
#include <sys/uio.h>

#ifndef UDP_SEGMENT
 // Lets the code build where the headers lack the name; whether the system takes the option shows
 // only at the send in sendRun.
 #define UDP_SEGMENT 103
#endif

namespace
{
    // Big-endian: the bytes 0, 0, 1, 4 give 260. With the top bit set the result is negative,
    // which split refuses together with zero.
    int readSize (const char* p)
    {
        const auto* u = reinterpret_cast<const unsigned char*> (p);
        return static_cast<int> ((static_cast<unsigned> (u[0]) << 24) | (static_cast<unsigned> (u[1]) << 16)
                                 | (static_cast<unsigned> (u[2]) << 8) | u[3]);
    }
}

ReferenceForwarder::ReferenceForwarder() : slots (slotCount) {}

ReferenceForwarder::~ReferenceForwarder()
{
    stop();
}

bool ReferenceForwarder::start (int inPort, int outPort, std::string& problem)
{
    if (! UdpSocket::openForwarding (in, out, inPort, outPort, problem))
        return false;

    in->setReceiveBuffer (8 << 20);
    int sendBuffer = 8 << 20;
    ::setsockopt (out->getHandle(), SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof (sendBuffer));
    in->setReceiveTimeout (50);
    // Reset before the threads exist: the sender copies head once when it begins and counts on
    // from there by itself.
    head = tail = pendingTail = 0;
    dropped = 0;
    segmenting = true;
    stopping = false;
    reader = std::thread ([this] { receive(); });
    writer = std::thread ([this] { send(); });
    return true;
}

void ReferenceForwarder::stop()
{
    stopping = true;
    // The wait in send returns only when the value has changed, so notifying alone would not do.
    // The flag is set first, so that a sender woken by the new count finds it.
    wakeUps.fetch_add (1);
    wakeUps.notify_one();

    if (reader.joinable())
        reader.join();

    if (writer.joinable())
        writer.join();

    in.reset();
    out.reset();
}

std::string ReferenceForwarder::takeRemarks()
{
    const auto n = dropped.exchange (0);
    return n > 0 ? std::to_string (n) + " messages dropped with its queue full" : std::string();
}

//==============================================================================
void ReferenceForwarder::receive()
{
    static constexpr int datagramSize = 65536;
    // 64 buffers of 65536 bytes make 4 MiB, held on the heap instead of the thread's stack.
    std::vector<char> buffers (static_cast<size_t> (batch) * datagramSize);
    mmsghdr messages[batch];
    iovec vectors[batch];

    while (! stopping.load (std::memory_order_relaxed))
    {
        // The receive writes lengths and flags into the headers, so each round sets them up anew.
        for (int i = 0; i < batch; ++i)
        {
            vectors[i] = { buffers.data() + static_cast<size_t> (i) * datagramSize, datagramSize };
            messages[i] = {};
            messages[i].msg_hdr.msg_iov = &vectors[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }

        const int n = in->receiveBatch (messages, batch);

        for (int i = 0; i < n; ++i)
            split (static_cast<const char*> (vectors[i].iov_base), static_cast<int> (messages[i].msg_len), 0);

        if (n > 0)
        {
            // The release makes the slots' contents visible to a sender that acquires this tail.
            // It comes before the count is raised, so whoever sees the new count also sees the new
            // tail.
            tail.store (pendingTail, std::memory_order_release);
            wakeUps.fetch_add (1, std::memory_order_release);
            wakeUps.notify_one();
        }
    }
}

// A bundle of 48 bytes with two 12-byte messages has its sizes at 16 and 32 and queues the bytes
// from 20 and from 36; at is then 48 and the loop ends. A bundle at depth 16 is passed over with
// all it holds, which bounds the recursion.
void ReferenceForwarder::split (const char* data, int size, int depth)
{
    if (size >= 16 && std::memcmp (data, "#bundle", 8) == 0)
    {
        // Elements after the time tag, each with its size in front; nested ones too.
        for (int at = 16; depth < 16 && at + 4 <= size;)
        {
            const int element = readSize (data + at);
            at += 4;

            // Compared with what is left, so that a huge size cannot overflow a sum. Elements
            // before a bad one are already queued and stay so.
            if (element <= 0 || element > size - at)
                return;

            split (data + at, element, depth + 1);
            at += element;
        }

        return;
    }

    if (size <= 0 || size > slotSize || data[0] != '/')
        return;

    // Measured from pendingTail, as the messages of the unpublished batch occupy slots too. After
    // a wrap the difference still holds: pendingTail 10 with head at 4294967290 gives 16.
    if (pendingTail - head.load (std::memory_order_acquire) >= slotCount)
    {
        dropped.fetch_add (1, std::memory_order_relaxed);
        return;
    }

    // slotCount divides 2^32, so the slot index goes on without a jump when the count wraps.
    auto& slot = slots[pendingTail % slotCount];
    std::memcpy (slot.bytes, data, static_cast<size_t> (size));
    slot.size = size;
    ++pendingTail;
}

//==============================================================================
void ReferenceForwarder::send()
{
    unsigned taken = head.load();

    for (;;)
    {
        // Read before the tail: a batch published after it changes the count, and the
        // wait returns at once.
        const auto seen = wakeUps.load (std::memory_order_acquire);
        const auto available = tail.load (std::memory_order_acquire);

        if (available == taken)
        {
            // Looked at only when the queue is empty, so messages already seen as published are
            // sent before the thread ends.
            if (stopping.load())
                return;

            wakeUps.wait (seen, std::memory_order_acquire);
            continue;
        }

        // Runs of one size, each at most 64 segments and one offload send's worth.
        const int count = static_cast<int> (std::min (available - taken, static_cast<unsigned> (batch)));
        int first = 0;

        while (first < count)
        {
            // Sizes 40, 40, 40, 56 give a run of three and a run of one. At 1024 bytes a run ends
            // at 63 messages, 64512 bytes, since a 64th would pass 65000.
            const int size = slots[(taken + static_cast<unsigned> (first)) % slotCount].size;
            int run = 1;

            while (first + run < count && slots[(taken + static_cast<unsigned> (first + run)) % slotCount].size == size
                   && (run + 1) * size <= 65000)
                ++run;

            sendRun (static_cast<int> (taken % slotCount) + first, run);
            first += run;
        }

        taken += static_cast<unsigned> (count);
        // Given back only after the sends, because the vectors in sendRun point straight into the
        // slots.
        head.store (taken, std::memory_order_release);
    }
}

void ReferenceForwarder::sendRun (int first, int count)
{
    iovec vectors[batch];

    for (int i = 0; i < count; ++i)
    {
        // first may lie past the end of the ring: 16383 + 63 is 16446, which wraps to slot 62.
        auto& slot = slots[static_cast<unsigned> (first + i) % slotCount];
        vectors[i] = { slot.bytes, static_cast<size_t> (slot.size) };
    }

    if (segmenting && count > 1)
    {
        alignas (cmsghdr) char control[CMSG_SPACE (sizeof (std::uint16_t))] = {};
        mmsghdr message {};
        message.msg_hdr.msg_iov = vectors;
        // The run goes down as one gathered payload, which the system cuts every segment bytes.
        // That is right only because send puts messages of equal size into a run.
        message.msg_hdr.msg_iovlen = static_cast<size_t> (count);
        message.msg_hdr.msg_control = control;
        message.msg_hdr.msg_controllen = sizeof (control);
        auto* c = CMSG_FIRSTHDR (&message.msg_hdr);
        c->cmsg_level = SOL_UDP;
        c->cmsg_type = UDP_SEGMENT;
        c->cmsg_len = CMSG_LEN (sizeof (std::uint16_t));
        const auto segment = static_cast<std::uint16_t> (vectors[0].iov_len);
        std::memcpy (CMSG_DATA (c), &segment, sizeof (segment));

        // When this fails, the same run goes out below as single datagrams.
        if (out->sendBatch (&message, 1) == 1)
            return;

        segmenting = false; // refused by this system: one by one from now on
    }

    mmsghdr messages[batch];

    for (int i = 0; i < count; ++i)
    {
        messages[i] = {};
        messages[i].msg_hdr.msg_iov = &vectors[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }

    out->sendBatch (messages, count);
}
