// The hand-overs of the OSC road under ThreadSanitizer: the controller queue between
// posting and draining threads, and the sender between routing threads that write
// themselves, its own writer and changes of its destination.
#include "OSC/OscSender.h"
#include "Program/MessageQueue.h"
#include "support/LoopbackReceiver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
    class Numbered final : public QelMessage
    {
    public:
        Numbered (int p, int n) : producer (p), number (n) {}
        bool execute() override { return true; }
        void invalidate() override {}
        const int producer, number;
    };

    /** A loopback socket that counts the "/n" messages of each sending thread and checks
        that each thread's numbers arrive in order. */
    class OrderedReceiver : public LoopbackReceiver
    {
    public:
        /** Reads until total messages came or none comes for 2 s; false on a message out of order. */
        bool receive (int total, int threads)
        {
            std::vector<int> last (static_cast<size_t> (threads), -1);
            char buffer[64];

            for (received = 0; received < total; ++received)
            {
                // "/n" with ",ii": the thread, then its number.
                if (receiveDatagram (buffer, sizeof (buffer)) != 16)
                    break;

                const int thread = readInt (buffer + 8), number = readInt (buffer + 12);

                if (thread < 0 || thread >= threads || number <= last[static_cast<size_t> (thread)])
                    return false;

                last[static_cast<size_t> (thread)] = number;
            }

            return true;
        }

        int received = 0;

    private:
        static int readInt (const char* p)
        {
            const auto* b = reinterpret_cast<const unsigned char*> (p);
            return (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        }
    };
}

TEST (MessageRoadRace, TheQueueKeepsEachPostersOrderWhileDrainedAndWatched)
{
    constexpr int producers = 3, perProducer = 20000;
    MessageQueue queue;
    std::atomic<bool> done { false };
    std::vector<std::thread> threads;

    for (int p = 0; p < producers; ++p)
        threads.emplace_back ([&queue, p] { for (int i = 0; i < perProducer; ++i) queue.push (new Numbered (p, i)); });

    std::thread watcher ([&] { while (! done) (void) queue.size(); });

    std::vector<int> next (producers, 0);
    int popped = 0;
    bool inOrder = true;

    while (popped < producers * perProducer)
    {
        if (auto message = queue.pop())
        {
            auto* n = static_cast<Numbered*> (message.get());
            inOrder = inOrder && n->number == next[static_cast<size_t> (n->producer)]++;
            ++popped;
        }
    }

    for (auto& t : threads)
        t.join();

    done = true;
    watcher.join();
    EXPECT_TRUE (inOrder);
    EXPECT_EQ (queue.size(), 0);
}

TEST (MessageRoadRace, SendersWritingThemselvesAndTheWriterKeepEachThreadsOrder)
{
    constexpr int senders = 3, perSender = 3000;
    OrderedReceiver receiver;
    OscSender sender ("127.0.0.1", receiver.port, nullptr);
    sender.setBundling (false);
    std::vector<std::thread> threads;

    // Threads other than the message thread write at once while the writer is idle and
    // queue while it writes.
    for (int t = 0; t < senders; ++t)
        threads.emplace_back ([&sender, t] { for (int i = 0; i < perSender; ++i) sender.send ("/n", "ii", { t, i }, 1, true); });

    const bool inOrder = receiver.receive (senders * perSender, senders);

    for (auto& t : threads)
        t.join();

    EXPECT_TRUE (inOrder);
    EXPECT_EQ (receiver.received + sender.getDroppedCount(), senders * perSender);
}

TEST (MessageRoadRace, TheDestinationChangesWhileThreadsSend)
{
    OrderedReceiver first, second;
    std::atomic<bool> stop { false };
    std::vector<std::thread> threads;

    {
        OscSender sender ("127.0.0.1", first.port, nullptr);

        for (int t = 0; t < 2; ++t)
            threads.emplace_back ([&sender, &stop, t] { for (int i = 0; ! stop; ++i) sender.send ("/n", "ii", { t, i }, 1, true); });

        for (int i = 0; i < 200; ++i)
        {
            sender.setPort (i % 2 == 0 ? second.port : first.port);
            sender.setBundling (i % 3 == 0);
            sender.setHost (i % 5 == 0 ? "localhost" : "127.0.0.1");
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }

        stop = true;

        for (auto& t : threads)
            t.join();

        EXPECT_TRUE (sender.waitUntilSent (5000));
    }
}
