#pragma once

#include <cstdint>
#include <string>

/** One system under test: it receives on one port and passes every message on to
    another, 1 in, 1 out. */
class ForwardingSystem
{
public:
    virtual ~ForwardingSystem() = default;

    virtual std::string getName() const = 0;

    /** Starts receiving on inPort and sending to 127.0.0.1:outPort. On failure returns
        false with the reason. */
    virtual bool start (int inPort, int outPort, std::string& problem) = 0;
    virtual void stop() = 0;

    /** Whether it runs inside the bench process, so that its allocations are counted. */
    virtual bool isInProcess() const = 0;

    /** Remarks for the table (warnings it gave while measured); empty when none. */
    virtual std::string takeRemarks() { return {}; }

    /** The messages the system counted dropping itself since it started: at its input
        (no room to queue what it read) and at its output (no room to queue what it
        sends); -1 where it does not tell. */
    struct OwnDrops
    {
        std::int64_t input = -1, output = -1;
    };
    virtual OwnDrops countOwnDrops() const { return {}; }
};
