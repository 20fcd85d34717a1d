/*
 * Sends numbered fader messages, and new addresses beside them, from a thread of its own. For each
 * slot, run() waits until the slot is due, works out from the running totals what is still to
 * send, and writes it in batches. The send times and the sent counter are shared with the
 * receiving end, so each time is stored before the counter that covers it is raised.
 */
#include "FaderFlood.h"

#include "BenchClock.h"
#include "OscFrames.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace
{
    constexpr std::int64_t slotNs = 1000000;
    constexpr int maxBatch = 1024;
    constexpr int datagramSize = 48;
}

FaderFlood::FaderFlood (int port, Settings s)
    : settings (s), sendTimes (static_cast<size_t> (s.rate * s.seconds) + 1024)
{
    socket.connect (port);
}

FaderFlood::~FaderFlood()
{
    stop();
}

// A running total rather than a count per slot, so fractions don't drift: at 1500 a second, slot 0
// gives floor(1.5) = 1 and slot 1 gives 3. The small addend keeps a product that rounds just below
// a whole number from losing a message.
std::int64_t FaderFlood::dueBySlot (double rate, std::int64_t slot) noexcept
{
    return static_cast<std::int64_t> (std::floor (rate * double (slot + 1) / 1000.0 + 1.0e-9));
}

void FaderFlood::start()
{
    // Joins an earlier thread first, as assigning to a joinable std::thread ends the process.
    stop();
    stopping = false;
    finished = false;
    thread = std::thread ([this] { run(); });
}

void FaderFlood::stop()
{
    stopping = true;

    if (thread.joinable())
        thread.join();
}

int FaderFlood::writeFader (char* out, std::int64_t number) noexcept
{
    static const char head[] = "/fader/1\0\0\0\0,f\0\0";
    std::memcpy (out, head, 16);
    const auto value = static_cast<float> (number);
    std::uint32_t bits;
    std::memcpy (&bits, &value, 4);
    const unsigned char big[4] = { static_cast<unsigned char> (bits >> 24), static_cast<unsigned char> (bits >> 16),
                                   static_cast<unsigned char> (bits >> 8), static_cast<unsigned char> (bits) };
    // OSC floats are big-endian: number 1 goes out as 3F 80 00 00.
    std::memcpy (out + 16, big, 4);
    return 20;
}

void FaderFlood::run()
{
    const auto capacity = static_cast<std::int64_t> (sendTimes.size());
    const auto slots = static_cast<std::int64_t> (settings.seconds * 1000.0);
    std::vector<char> buffers (static_cast<size_t> (maxBatch * datagramSize));
    std::vector<iovec> vectors (maxBatch);
    std::vector<mmsghdr> headers (maxBatch);
    const auto start = BenchClock::nowNs();
    startNs = start;
    endNs = 0;

    for (std::int64_t slot = 0; slot < slots && ! stopping.load(); ++slot)
    {
        const auto due = start + slot * slotNs;
        BenchClock::waitUntilNs (due);

        maxLagNs = std::max (maxLagNs.load(), BenchClock::nowNs() - due);

        auto nextFader = sent.load(), nextNew = newSent.load();
        // Capped so that no number runs past the end of sendTimes.
        const auto faderEnd = std::min (dueBySlot (settings.rate, slot), capacity);
        const auto newEnd = dueBySlot (settings.newAddressRate, slot);

        while (nextFader < faderEnd || nextNew < newEnd)
        {
            // One time stands for the whole batch, so a latency includes building and sending it.
            const auto now = BenchClock::nowNs();
            int count = 0;

            for (; count < maxBatch && (nextFader < faderEnd || nextNew < newEnd); ++count)
            {
                char* out = buffers.data() + count * datagramSize;
                int size = 0;

                // The new addresses are spread among the faders of the slot.
                if (nextNew < newEnd && (nextFader == faderEnd || count % 2 == 1))
                {
                    size = OscFrames::writeNewAddress (out, nextNew++);
                }
                else
                {
                    sendTimes[static_cast<size_t> (nextFader)].store (now, std::memory_order_relaxed);
                    size = writeFader (out, nextFader++);
                }

                auto& header = headers[static_cast<size_t> (count)];
                vectors[static_cast<size_t> (count)] = { out, static_cast<size_t> (size) };
                header = {};
                header.msg_hdr.msg_iov = &vectors[static_cast<size_t> (count)];
                header.msg_hdr.msg_iovlen = 1;
            }

            // Raised before the send, since a datagram can arrive before sendBatch returns and
            // FaderSink counts a number not below getSent() as wrong.
            sent.store (nextFader, std::memory_order_release);
            newSent = nextNew;
            socket.sendBatch (headers.data(), count);
        }
    }

    // Set before finished, so whoever sees isRunning() turn false finds the end time in place.
    endNs = BenchClock::nowNs();
    finished = true;
}
