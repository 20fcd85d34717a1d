#pragma once

#include "ForwardingSystem.h"
#include "UdpSocket.h"

#include <atomic>
#include <memory>
#include <thread>

/** The limit of the machine: one thread that blocks in recv and sends each datagram
    on as it is, unread, with the sockets set up as QEL sets up its own. */
class RawForwarder final : public ForwardingSystem
{
public:
    ~RawForwarder() override;

    std::string getName() const override { return "raw forwarder"; }
    bool start (int inPort, int outPort, std::string& problem) override;
    void stop() override;
    bool isInProcess() const override { return true; }

private:
    void run();

    std::unique_ptr<UdpSocket> in, out;
    std::atomic<bool> stopping { false };
    std::thread thread;
};
