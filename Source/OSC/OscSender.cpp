/*
 * Encodes each message on the caller's thread and gets the packet to the socket either directly or
 * through the Writer's thread. send() encodes into a stack buffer, copies the destination only
 * when a direct write is allowed, and hands both to Writer::push(), which writes or queues. The
 * thread takes queued packets in batches and looks up the destination only then, so packets queued
 * before a change of host or port go to the new one. The Writer's mutex guards the queue and its
 * flags, the sender's lock guards host, port and socket, and neither is taken while the other is
 * held.
 */
#include "OscSender.h"
#include "OscTypes.h"
#include "PacketRing.h"
#include "../Patterns/LookAhead.h"

#include <osc/OscOutboundPacketStream.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace
{
    // Integers go through OscTypes, which saturates: a double of 3e9 under 'i' is written as
    // 2147483647.
    void writeArgument (osc::OutboundPacketStream& stream, juce::juce_wchar type, const juce::var& value)
    {
        switch (type)
        {
            case 'B': stream << static_cast<bool> (value); break;
            case 'i': stream << static_cast<osc::int32> (OscTypes::toInt (value)); break;
            case 'h': stream << static_cast<osc::int64> (OscTypes::toInt64 (value)); break;
            case 'd': stream << static_cast<double> (value); break;
            case 'f': stream << static_cast<float> (static_cast<double> (value)); break;
            case 's': stream << value.toString().toRawUTF8(); break;
            case 'b':
            {
                // A value that holds no binary data still goes out as an empty blob, so the
                // arguments after it keep their positions.
                if (auto* block = value.getBinaryData())
                    stream << osc::Blob (block->getData(), static_cast<osc::osc_bundle_element_size_t> (block->getSize()));
                else
                    stream << osc::Blob (nullptr, 0);
                break;
            }
            default: break; // "N", "I", "t" and the rest are not written
        }
    }
}

/** The sender's own thread and its queue of encoded packets. */
class OscSender::Writer final : public juce::Thread
{
public:
    explicit Writer (OscSender& s)
        : juce::Thread ("OSC Sender"), owner (s), queue (queueBytes),
          batch (new char[size_t (maxBatch) * maxPacketSize])
    {
        startThread();
    }

    ~Writer() override
    {
        {
            // Set under the mutex, so the thread cannot test the flag, miss the notification and
            // then sleep on. The endless stopThread() keeps the queue and batch alive until run()
            // has returned.
            const std::lock_guard<std::mutex> sl (mutex);
            stopping = true;
        }

        hasWork.notify_all();
        stopThread (-1);
    }

    /** Hands a packet over: written here and now when a destination to write to is
        given and the writer is idle, else queued. False when the queue is full (nothing
        is written). */
    bool push (const char* data, int size, const Destination* writeHere)
    {
        {
            // An empty queue does not prove that earlier packets have left: the thread pops a
            // batch before sending it, and writing covers that gap. A quick write that would have
            // to wait falls through to the queue.
            const std::lock_guard<std::mutex> sl (mutex);

            // Written under the queue's lock: nothing handed over later can overtake it.
            if (writeHere != nullptr && queue.isEmpty() && ! writing && writeHere->socket != nullptr
                && writeHere->socket->writeWithoutWaiting (writeHere->host, writeHere->port, data, size)
                       == TolvekDatagramSocket::QuickWrite::written)
                return true;

            if (! queue.push (data, size))
                return false;

            queued.store (queue.getNumPackets(), std::memory_order_release);
        }

        hasWork.notify_one();
        return true;
    }

    bool waitUntilEmpty (int timeoutMs)
    {
        std::unique_lock<std::mutex> sl (mutex);
        return becameIdle.wait_for (sl, std::chrono::milliseconds (timeoutMs),
                                    [this] { return (queue.isEmpty() && ! writing) || stopping; });
    }

private:
    static constexpr int maxBatch = 64;
    static constexpr int spinBeforeSleepMicros = 100;

    void run() override
    {
        TolvekDatagramSocket::Datagram datagrams[maxBatch];

        for (;;)
        {
            int taken = 0;

            {
                std::unique_lock<std::mutex> sl (mutex);
                // Cleared under the mutex only after writeAll() has returned, so an empty queue
                // with writing false means that nothing taken earlier is still on its way.
                writing = false;

                if (queue.isEmpty())
                {
                    becameIdle.notify_all();
                    // Unlocked while looking ahead, so that push() can queue or write meanwhile;
                    // the lambda therefore reads the atomic count and not the queue itself.
                    sl.unlock();
                    lookAheadFor (spinBeforeSleepMicros, [this]
                                  { return queued.load (std::memory_order_acquire) > 0 || threadShouldExit(); });
                    sl.lock();
                }

                // The condition is tested before sleeping, so a packet queued during the
                // look-ahead is not missed although its notification has already passed.
                hasWork.wait (sl, [this] { return ! queue.isEmpty() || stopping; });

                if (stopping)
                    return;

                // What waits goes out together, in order.
                for (; taken < maxBatch && ! queue.isEmpty(); ++taken)
                {
                    // Packet k of the batch starts at k * 1024, the third at 2048. pop() does not
                    // check the room, so this relies on send() making no packet larger than
                    // maxPacketSize.
                    auto* out = batch.get() + size_t (taken) * maxPacketSize;
                    datagrams[taken] = { out, queue.pop (out) };
                }

                queued.store (queue.getNumPackets(), std::memory_order_release);
                // Set in the same locked stretch as the pops; otherwise a direct write could
                // overtake the batch just taken.
                writing = true;
            }

            // Fetched with the mutex released, so a slow write does not block push(). The copy
            // shares ownership of the socket, which stays open for this batch even if setHost()
            // replaces it. With a port outside 1 to 65535 the batch is discarded.
            const auto destination = owner.getDestination();

            if (destination.socket != nullptr && destination.port > 0 && destination.port < 65536)
                destination.socket->writeAll (destination.host, destination.port, datagrams, taken);
        }
    }

    OscSender& owner;
    PacketRing queue;
    std::unique_ptr<char[]> batch;
    std::mutex mutex;
    std::condition_variable hasWork, becameIdle;
    bool writing = false, stopping = false;
    std::atomic<int> queued { 0 };   ///< the queue's packets, read without the lock
};

//==============================================================================
OscSender::OscSender (const juce::String& h, int p, Controller* c)
    : host (h), port (p), controller (c)
{
    createSocket();
    // Comes last because the Writer's constructor starts the thread, which may ask for the
    // destination at once.
    writer = std::make_unique<Writer> (*this);
}

OscSender::~OscSender()
{
    // Joins the thread while the fields it reads through getDestination() still exist.
    writer.reset();
}

void OscSender::createSocket()
{
    socket = std::make_shared<TolvekDatagramSocket> (true);
}

void OscSender::setHost (const juce::String& newHost)
{
    const std::lock_guard<std::mutex> sl (lock);

    if (newHost == host)
        return;

    host = newHost;
    // The resolved address belongs to the socket, so a new socket starts without one: direct
    // writes fall back to the queue until the writer's thread has resolved the new host.
    createSocket();
}

void OscSender::setPort (int newPort)
{
    const std::lock_guard<std::mutex> sl (lock);

    if (newPort == port)
        return;

    port = newPort;
    createSocket();
}

void OscSender::setBundling (bool shouldBundle)
{
    const std::lock_guard<std::mutex> sl (lock);
    bundling.store (shouldBundle, std::memory_order_relaxed);
}

juce::String OscSender::getHost() const { const std::lock_guard<std::mutex> sl (lock); return host; }
int OscSender::getPort() const          { const std::lock_guard<std::mutex> sl (lock); return port; }
bool OscSender::isBundling() const      { return bundling.load (std::memory_order_relaxed); }

const TolvekDatagramSocket* OscSender::getSocket() const
{
    const std::lock_guard<std::mutex> sl (lock);
    // The bare pointer holds no share in the socket: a later change of host or port may destroy
    // it.
    return socket.get();
}

OscSender::Destination OscSender::getDestination() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return { host, port, socket, bundling.load (std::memory_order_relaxed) };
}

int OscSender::encode (char* buffer, int capacity, bool bundle, const juce::String& addressPattern,
                       const juce::String& typeTags, const juce::Array<juce::var>& arguments, juce::uint64 timeTag)
{
    try
    {
        osc::OutboundPacketStream stream (buffer, static_cast<std::size_t> (capacity));

        if (bundle)
            stream << osc::BeginBundle (timeTag);

        stream << osc::BeginMessage (addressPattern.toRawUTF8());

        // Each character that carries data takes the next value; "t" takes one and writes
        // nothing, "N", "I" and the rest take none.
        int next = 0;

        // Stops when the values run out, so surplus type characters are not written: "ifs" with
        // one value gives a message with only the "i" argument. With "iNs" and the values 5 and
        // "a", i takes 5, N is passed over and s takes "a".
        for (auto type = typeTags.getCharPointer(); ! type.isEmpty() && next < arguments.size();)
            if (const auto c = type.getAndAdvance(); OscTypes::isWrittenWithValue (c))
                writeArgument (stream, c, arguments.getReference (next++));

        stream << osc::EndMessage;

        if (bundle)
            stream << osc::EndBundle;

        return static_cast<int> (stream.Size());
    }
    catch (const osc::OutOfBufferMemoryException&)
    {
        // The buffer may hold part of a packet by now; the 0 tells the caller not to use it.
        return 0;
    }
}

bool OscSender::send (const juce::String& addressPattern, const juce::String& typeTags,
                      const juce::Array<juce::var>& arguments, juce::uint64 timeTag, bool mayWriteHere)
{
    char buffer[maxPacketSize];
    const int size = encode (buffer, maxPacketSize, bundling.load (std::memory_order_relaxed), addressPattern, typeTags,
                             arguments, timeTag);

    if (size == 0)
        return false;

    // The destination is copied only for a write here: a busy road hands the packet over
    // and leaves the destination to the writer.
    Destination destination;

    if (mayWriteHere)
        destination = getDestination();

    const bool here = mayWriteHere && destination.port > 0 && destination.port < 65536;

    // A full queue shows only in the dropped count; send() still returns true, since false is kept
    // for packets that do not fit.
    if (! writer->push (buffer, size, here ? &destination : nullptr))
        ++dropped;

    return true;
}

bool OscSender::waitUntilSent (int timeoutMs)
{
    return writer->waitUntilEmpty (timeoutMs);
}
