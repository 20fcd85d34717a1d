#pragma once

#include "SacnReceiver.h"
#include "SacnTransport.h"

#include <memory>
#include <mutex>
#include <vector>

/** Stands in for the network while it exists, for tests of code that makes its sACN
    sources and receivers through SacnContext: no socket is opened and nothing leaves the
    process. Every source made meanwhile sends into the given transport; receivers are
    fed by no thread but by the test, through the list of those alive. At most one
    exists at a time; it must outlive the sources and receivers made under it. */
class SacnOfflineNetwork
{
public:
    explicit SacnOfflineNetwork (SacnTransport& sink);
    ~SacnOfflineNetwork();

    /** The receivers made under this network that still exist, oldest first. */
    std::vector<SacnReceiver*> getReceivers() const;

    /** How many sources made under this network still exist. */
    int getNumSources() const;

    /** The network in force, or null (used by SacnContext). */
    static SacnOfflineNetwork* getCurrent();

    std::unique_ptr<SacnTransport> openTransport();
    std::shared_ptr<SacnReceiverFeed> getFeed() const;

private:
    struct Registry;
    struct CountedTransport;

    SacnTransport& sink;
    std::shared_ptr<Registry> registry;

    JUCE_DECLARE_NON_COPYABLE (SacnOfflineNetwork)
};
