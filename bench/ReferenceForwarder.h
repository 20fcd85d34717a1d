#pragma once

#include "ForwardingSystem.h"
#include "UdpSocket.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

/** The reference: the best plain forwarder a page allows, doing QEL's work. One thread
    reads batches (recvmmsg) into a large socket buffer and splits bundles into their
    messages; a second thread sends them on, one datagram a message, in batches
    (sendmmsg) with runs of one size as one segmentation-offload send. */
class ReferenceForwarder final : public ForwardingSystem
{
public:
    ReferenceForwarder();
    ~ReferenceForwarder() override;

    std::string getName() const override { return "reference forwarder"; }
    bool start (int inPort, int outPort, std::string& problem) override;
    void stop() override;
    bool isInProcess() const override { return true; }
    std::string takeRemarks() override;

private:
    static constexpr unsigned slotCount = 16384;    // a power of two
    static constexpr int slotSize = 1024;           // QEL sends no larger message
    static constexpr int batch = 64;

    struct Slot
    {
        int size = 0;
        char bytes[slotSize];
    };

    void receive();
    void send();
    void split (const char* data, int size, int depth);
    void sendRun (int first, int count);

    std::unique_ptr<UdpSocket> in, out;
    std::vector<Slot> slots;
    std::atomic<unsigned> head { 0 }, tail { 0 };   // the sender takes at head, the reader adds at tail
    unsigned pendingTail = 0;                       // the reader's, published once a batch
    std::atomic<unsigned> wakeUps { 0 };            // counts batches published, and the stop
    std::atomic<bool> stopping { false };
    std::atomic<long> dropped { 0 };
    bool segmenting = true;
    std::thread reader, writer;
};
