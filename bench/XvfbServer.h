#pragma once

#include "PeerProcess.h"

#include <memory>
#include <string>

/** A virtual X display of the bench's own (Xvfb, 1600×1000 at 24 bits, no window
    manager), on the first display number that is free; it ends with the object. */
class XvfbServer
{
public:
    ~XvfbServer();

    /** Starts the server and waits until it takes connections; false with the reason
        (Xvfb not installed, or it did not start). */
    bool start (std::string& problem);

    /** ":N" while started. */
    std::string getDisplayName() const { return displayName; }

    static std::string findExecutable();

private:
    std::unique_ptr<PeerProcess> server;
    std::string displayName;
};
