/*
 * Checks the exact bytes OscSender encodes, then follows packets from send() or a
 * TolvekDatagramSocket write through the system to receivers bound on loopback. Layout tests
 * compare with packets written out by hand, and the socket tests check that datagrams arrive
 * whole, in order and without loss. Receivers give up after a timeout instead of blocking, so a
 * lost datagram shows up as a short result and not as a hung run. Senders built with a null
 * controller have nothing to tell them that more packets are coming; the last test passes a real
 * one to cover that wait.
 */
#include "support/JucePrinters.h"
#include "support/EngineFixture.h"
#include "support/LoopbackReceiver.h"

#include "OSC/OscSender.h"
#include "OSC/TolvekDatagramSocket.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
    // Encodes into a stack buffer and copies out only the used part. A size of 0 gives an empty
    // block, which is how the test for oversized messages sees a refusal. The default time tag 1
    // is the OSC value for "immediately".
    juce::MemoryBlock encoded (bool bundle, const juce::String& address, const juce::String& tags,
                               const juce::Array<juce::var>& args, juce::uint64 timeTag = 1)
    {
        char buffer[OscSender::maxPacketSize];
        const int size = OscSender::encode (buffer, OscSender::maxPacketSize, bundle, address, tags, args, timeTag);
        return { buffer, static_cast<size_t> (size) };
    }

    juce::MemoryBlock bytes (std::initializer_list<int> values)
    {
        juce::MemoryBlock block;
        // Takes the first byte of each int as it lies in memory. On a little-endian machine that
        // is the low byte, so 0xff becomes the single byte ff.
        for (int v : values)
            block.append (&v, 1);
        return block;
    }

    // Comparing hex text instead of blocks makes a failing test print both packets byte by byte.
    juce::String hex (const juce::MemoryBlock& block) { return juce::String::toHexString (block.getData(), (int) block.getSize()); }
}

TEST (OscSender, BundledMessageLayout)
{
    // A bundle is the 8 bytes "#bundle" with its zero, an 8-byte time tag and then each message
    // behind its 4-byte size. Here the size is 12: 4 for the padded address, 4 for the padded tags
    // and 4 for the int, all big-endian.
    const auto packet = encoded (true, "/a", "i", { 5 });
    const auto expected = bytes ({ '#', 'b', 'u', 'n', 'd', 'l', 'e', 0,  0, 0, 0, 0, 0, 0, 0, 1,  0, 0, 0, 12,
                                   '/', 'a', 0, 0,  ',', 'i', 0, 0,  0, 0, 0, 5 });
    EXPECT_EQ (hex (packet), hex (expected));
}

TEST (OscSender, PlainMessagesByType)
{
    // Three bytes need one zero of padding, yet the size written before them must stay 3.
    juce::MemoryBlock blob ("xyz", 3);

    struct Case { juce::String tags; juce::Array<juce::var> args; std::initializer_list<int> expected; };
    // The tags asked for are not always the tags sent. "B" turns into T or F and writes no
    // argument bytes; "I", "N" and "t" leave nothing in the packet. In "tNi" the t still uses up
    // the 7 while N uses up nothing, so the i gets -1. A value of the wrong kind is converted
    // where possible ("0.5" to a float), and a blob tag with a plain number gives a blob of size
    // 0.
    const Case cases[] = {
        { "i", { 5 }, { '/', 'a', 0, 0, ',', 'i', 0, 0, 0, 0, 0, 5 } },
        { "B", { true }, { '/', 'a', 0, 0, ',', 'T', 0, 0 } },
        { "B", { false }, { '/', 'a', 0, 0, ',', 'F', 0, 0 } },
        { "", {}, { '/', 'a', 0, 0, ',', 0, 0, 0 } },
        { "I", { juce::var() }, { '/', 'a', 0, 0, ',', 0, 0, 0 } },
        { "tNi", { juce::int64 (7), -1 }, { '/', 'a', 0, 0, ',', 'i', 0, 0, 0xff, 0xff, 0xff, 0xff } },
        { "Ni", { 5 }, { '/', 'a', 0, 0, ',', 'i', 0, 0, 0, 0, 0, 5 } },                  // no value shifts
        { "dB", { 0.5, true }, { '/', 'a', 0, 0, ',', 'd', 'T', 0, 0x3f, 0xe0, 0, 0, 0, 0, 0, 0 } },
        { "f", { "0.5" }, { '/', 'a', 0, 0, ',', 'f', 0, 0, 0x3f, 0x00, 0x00, 0x00 } },
        { "h", { juce::int64 (1) << 40 }, { '/', 'a', 0, 0, ',', 'h', 0, 0, 0, 0, 1, 0, 0, 0, 0, 0 } },
        { "s", { "hi" }, { '/', 'a', 0, 0, ',', 's', 0, 0, 'h', 'i', 0, 0 } },
        { "b", { juce::var (blob) }, { '/', 'a', 0, 0, ',', 'b', 0, 0, 0, 0, 0, 3, 'x', 'y', 'z', 0 } },
        { "b", { 1 }, { '/', 'a', 0, 0, ',', 'b', 0, 0, 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (hex (encoded (false, "/a", c.tags, c.args)), hex (bytes (c.expected))) << c.tags;
}

TEST (OscSender, TooLargeIsNotSentAndTheNextMessageIs)
{
    // The string alone takes 1104 bytes with its terminator and padding, so the message is refused
    // as a whole and not cut short.
    EXPECT_EQ (encoded (false, "/a", "s", { juce::String::repeatedString ("x", 1100) }).getSize(), 0u);

    // Exactly 1024 bytes still fits: 4 (address) + 4 (",s") + 1016 (string with its terminator).
    EXPECT_EQ (encoded (false, "/a", "s", { juce::String::repeatedString ("x", 1015) }).getSize(), 1024u);

    // Nothing has to listen on this port, since sending UDP needs no peer. Both sends use the same
    // sender, so a refused message must leave it able to send the next one.
    OscSender sender ("127.0.0.1", 9, nullptr);
    EXPECT_FALSE (sender.send ("/a", "s", { juce::String::repeatedString ("x", 1100) }, 1));
    EXPECT_TRUE (sender.send ("/a", "i", { 1 }, 1));
}

TEST (OscSender, OnlyAChangedDestinationReplacesTheSocket)
{
    OscSender sender ("127.0.0.1", 7001, nullptr);
    // Kept for comparing addresses only. It must not be dereferenced after setPort(), as the
    // socket it pointed to may be gone.
    const auto* first = sender.getSocket();

    sender.setHost ("127.0.0.1");
    EXPECT_EQ (sender.getSocket(), first);
    sender.setPort (7002);
    EXPECT_NE (sender.getSocket(), first);
}

TEST (OscSender, DatagramArrivesOnLoopback)
{
    juce::DatagramSocket receiver;
    // Port 0 lets the system choose a free port, so parallel test runs don't collide;
    // getBoundPort() then tells the sender where to go.
    ASSERT_TRUE (receiver.bindToPort (0, "127.0.0.1"));

    OscSender sender ("127.0.0.1", receiver.getBoundPort(), nullptr);
    // Without this the datagram would carry the bundle header and not match the plain encoding it
    // is compared with below.
    sender.setBundling (false);
    ASSERT_TRUE (sender.send ("/a", "i", { 5 }, 1));

    // The result is 1 when a datagram is ready, 0 on timeout and -1 on error, so the read that
    // follows need not block.
    ASSERT_EQ (receiver.waitUntilReady (true, 2000), 1);
    char buffer[64] = {};
    const int n = receiver.read (buffer, sizeof (buffer), false);
    EXPECT_EQ (hex ({ buffer, (size_t) n }), hex (encoded (false, "/a", "i", { 5 })));
}

namespace
{
    /** Reads what a burst sent: the values of "/n" messages, or the datagrams whole. */
    class BurstReceiver : public LoopbackReceiver
    {
    public:
        /** The int values of the messages "/n" that arrive, until none comes for 2 s. */
        std::vector<int> receive (size_t expected)
        {
            std::vector<int> values;
            char buffer[64];

            while (values.size() < expected)
            {
                const auto n = receiveDatagram (buffer, sizeof (buffer));

                // A "/n" message with one int is exactly 12 bytes: 4 address, 4 tags, 4 value. Any
                // other result, including the negative one of a timeout, ends the loop, and the
                // caller sees too few values.
                if (n != 12)
                    break;

                // The value starts after 8 bytes and is big-endian. Reading it as unsigned bytes
                // matters: 3999 arrives as 0, 0, 15, 159, and a signed 159 would turn negative and
                // spoil the bits above it.
                const auto* b = reinterpret_cast<const juce::uint8*> (buffer + 8);
                values.push_back ((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
            }

            return values;
        }

        /** The datagrams that arrive as they are, until none comes for 2 s. */
        std::vector<std::vector<char>> receiveDatagrams (size_t expected)
        {
            std::vector<std::vector<char>> datagrams;
            // Larger than any UDP payload, so a datagram wrongly joined from several would be seen
            // at full length instead of being cut.
            std::vector<char> buffer (65536);

            while (datagrams.size() < expected)
            {
                const auto n = receiveDatagram (buffer.data(), buffer.size());

                if (n < 0)
                    break;

                datagrams.emplace_back (buffer.begin(), buffer.begin() + n);
            }

            return datagrams;
        }
    };
}

TEST (TolvekDatagramSocket, WriteAllLeavesEveryDatagramWholeAndInOrder)
{
    // Runs of one size may leave through one call; each must arrive as its own datagram
    // with its own bytes, and the order must hold across runs and calls.
    struct Case { const char* what; std::vector<int> sizes; };
    // The round brackets pick the vector constructor for count and value; braces would make a
    // vector of two elements.
    const auto repeat = [] (int count, int size) { return std::vector<int> (size_t (count), size); };
    const auto join = [] (std::initializer_list<std::vector<int>> parts)
    {
        std::vector<int> all;
        for (auto& p : parts) all.insert (all.end(), p.begin(), p.end());
        return all;
    };

    // At 1024 bytes each, the 70 largest packets make 71680 bytes, beyond the 65507 an IPv4 UDP
    // payload can hold, so they can't travel as one run. The mixed case puts single datagrams of 7
    // and 1 bytes between and after longer runs.
    const Case cases[] = {
        { "one size, more than a call takes", repeat (150, 28) },
        { "sizes alternate", join ({ { 12, 16, 12, 16, 12, 16, 12 } }) },
        { "runs of several sizes", join ({ repeat (5, 40), repeat (3, 100), { 7 }, repeat (70, 12), { 1 } }) },
        { "the largest packets, more than one run holds", repeat (70, OscSender::maxPacketSize) },
        { "a single datagram", { 20 } },
    };

    for (const auto& c : cases)
    {
        BurstReceiver receiver;
        TolvekDatagramSocket socket (true);
        std::vector<std::vector<char>> sent;
        std::vector<TolvekDatagramSocket::Datagram> datagrams;

        for (size_t i = 0; i < c.sizes.size(); ++i)
        {
            std::vector<char> bytes (size_t (c.sizes[i]));

            // Each datagram starts 7 higher than the one before, wrapping at 256, so no two in a
            // case start alike and a swapped, merged or shifted one is noticed.
            for (size_t k = 0; k < bytes.size(); ++k)
                bytes[k] = static_cast<char> (i * 7 + k);

            sent.push_back (std::move (bytes));
        }

        // A Datagram holds only a pointer and a size, so the buffers in sent must stay alive and
        // untouched until writeAll() returns.
        for (auto& bytes : sent)
            datagrams.push_back ({ bytes.data(), static_cast<int> (bytes.size()) });

        EXPECT_EQ (socket.writeAll ("127.0.0.1", receiver.port, datagrams.data(), static_cast<int> (datagrams.size())),
                   static_cast<int> (datagrams.size())) << c.what;

        const auto received = receiver.receiveDatagrams (sent.size());
        ASSERT_EQ (received.size(), sent.size()) << c.what;

        for (size_t i = 0; i < sent.size(); ++i)
            ASSERT_EQ (received[i], sent[i]) << c.what << ", datagram " << i;
    }
}

TEST (OscSender, LongBurstsLeaveWholeAndInOrderFromAnyThread)
{
    // Far more than the writer can write while they are handed over: they wait for it.
    constexpr int burst = 4000;

    for (const bool fromWorker : { false, true })
    {
        BurstReceiver receiver;
        OscSender sender ("127.0.0.1", receiver.port, nullptr);
        sender.setBundling (false);

        // A worker thread allowed to write writes itself while the writer is idle and
        // queues otherwise; the message thread, as the location has it, only queues.
        auto sendAll = [&sender, fromWorker] { for (int i = 0; i < burst; ++i) sender.send ("/n", "i", { i }, 1, fromWorker); };

        // Joining before reading means every send() has returned by then, though the writer may
        // still be emptying its queue while receive() runs.
        if (fromWorker)
            std::thread (sendAll).join();
        else
            sendAll();

        const auto values = receiver.receive (burst);
        ASSERT_EQ (values.size(), size_t (burst)) << (fromWorker ? "worker" : "message thread");
        EXPECT_EQ (sender.getDroppedCount(), 0);

        // Each value equals its position, so this catches a swap between directly written and
        // queued packets as well as a repeat.
        for (int i = 0; i < burst; ++i)
            ASSERT_EQ (values[size_t (i)], i);
    }
}

TEST (OscSender, WritesWithoutWaitingOnlyToTheDestinationResolvedLast)
{
    BurstReceiver receiver;
    TolvekDatagramSocket socket (true);
    // An OSC message without arguments: "/n" and an empty tag list, 4 bytes each. The literal adds
    // a ninth byte as terminator, which is why the calls pass 8 and not sizeof.
    const char datagram[] = "/n\0\0,\0\0\0";
    using Quick = TolvekDatagramSocket::QuickWrite;

    // The order of these calls is the test: the quick write can't succeed until the blocking
    // write() has resolved the same host and port.
    EXPECT_EQ (socket.writeWithoutWaiting ("127.0.0.1", receiver.port, datagram, 8), Quick::wouldWait); // not resolved yet
    EXPECT_EQ (socket.write ("127.0.0.1", receiver.port, datagram, 8), 8);
    EXPECT_EQ (socket.writeWithoutWaiting ("127.0.0.1", receiver.port, datagram, 8), Quick::written);
    EXPECT_EQ (socket.writeWithoutWaiting ("127.0.0.1", receiver.port + 1, datagram, 8), Quick::wouldWait);
    // The host is matched as given, so "localhost" counts as another destination even though it
    // usually names the same address.
    EXPECT_EQ (socket.writeWithoutWaiting ("localhost", receiver.port, datagram, 8), Quick::wouldWait);
}

namespace
{
    /** A loopback port nobody holds until listen() binds it. */
    class LateReceiver
    {
    public:
        // The probe holds the port only until this constructor ends. Its number stays known while
        // the port is free again, so datagrams sent there meet nobody. If another process takes it
        // meanwhile, listen() returns false.
        LateReceiver()
        {
            LoopbackReceiver probe;
            port = probe.port;
        }

        ~LateReceiver()
        {
            if (fd >= 0)
                ::close (fd);
        }

        bool listen()
        {
            fd = ::socket (AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
            address.sin_port = htons (static_cast<uint16_t> (port));
            // Two seconds, then recv() returns -1, so a datagram that never comes fails the test
            // instead of blocking it.
            const timeval wait { 2, 0 };
            ::setsockopt (fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof (wait));
            return ::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0;
        }

        ssize_t receive (void* buffer, size_t size) { return ::recv (fd, buffer, size, 0); }

        int port = 0;
        int fd = -1;
    };
}

TEST (TolvekDatagramSocket, ADestinationThatListensLateGetsTheNextDatagram)
{
    // Datagrams written while nobody listens are refused by the system; what is written
    // once the destination listens must arrive, by every way of writing.
    using Write = std::function<bool (TolvekDatagramSocket&, int port, const char* data, int size)>;
    struct Case { const char* what; Write write; };
    // Every way of writing is reduced to one bool that is true only when everything was accepted,
    // so one loop can check them all.
    const Case cases[] = {
        { "write", [] (auto& s, int port, const char* d, int n) { return s.write ("127.0.0.1", port, d, n) == n; } },
        { "writeAll, one", [] (auto& s, int port, const char* d, int n)
          {
              const TolvekDatagramSocket::Datagram one { d, n };
              return s.writeAll ("127.0.0.1", port, &one, 1) == 1;
          } },
        { "writeAll, a run", [] (auto& s, int port, const char* d, int n)
          {
              const TolvekDatagramSocket::Datagram run[] = { { d, n }, { d, n }, { d, n } };
              return s.writeAll ("127.0.0.1", port, run, 3) == 3;
          } },
        { "writeWithoutWaiting", [] (auto& s, int port, const char* d, int n)
          { return s.writeWithoutWaiting ("127.0.0.1", port, d, n) == TolvekDatagramSocket::QuickWrite::written; } },
    };
    const char datagram[] = "/n\0\0,\0\0\0";

    for (const auto& c : cases)
    {
        LateReceiver receiver;
        TolvekDatagramSocket socket (true);

        // The results are ignored because a refusal may be reported on a later call than the one
        // that caused it. These writes also resolve the destination, without which
        // writeWithoutWaiting() would answer wouldWait.
        for (int i = 0; i < 3; ++i)
            socket.write ("127.0.0.1", receiver.port, datagram, 8);

        ASSERT_TRUE (receiver.listen()) << c.what;
        EXPECT_TRUE (c.write (socket, receiver.port, datagram, 8)) << c.what;

        char buffer[16];
        // The buffer is larger than the datagram, so a longer one would not pass for 8 bytes. For
        // the run of three only the first is read.
        EXPECT_EQ (receiver.receive (buffer, sizeof (buffer)), 8) << c.what;
    }
}

namespace
{
    // GoogleTest wants one fixture class per suite, and the OscSender suite already uses plain
    // TEST, so tests with a controller need a suite name of their own.
    class OscSenderOfAController : public EngineFixture {};
}

TEST_F (OscSenderOfAController, WhatWaitsForTheRestOfABundleLeavesWhenTheRestNeverComes)
{
    // The writer waits while the controller says more of a datagram follow; a count that
    // never falls (a route that failed half way) must not hold the packets back.
    BurstReceiver receiver;
    OscSender sender ("127.0.0.1", receiver.port, &controller);
    sender.setBundling (false);
    controller.setInputStillToRoute (5);

    // The false makes send() queue only, so all three packets must pass through the writer that
    // does the waiting.
    for (int i = 0; i < 3; ++i)
        sender.send ("/n", "i", { i }, 1, false);

    // receive() returns as soon as the third value is in, so the time measures how long the writer
    // held them. A lost packet would add the 2 s timeout and fail both checks.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto values = receiver.receive (3);
    const auto waited = juce::Time::getMillisecondCounterHiRes() - start;
    // Set back before the sender and the fixture are torn down.
    controller.setInputStillToRoute (0);

    EXPECT_EQ (values, (std::vector<int> { 0, 1, 2 }));
    EXPECT_LT (waited, 500.0);
}
