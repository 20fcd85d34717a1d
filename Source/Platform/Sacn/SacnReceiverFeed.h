#pragma once

class SacnReceiver;

/** What feeds registered receivers: the receive thread, or a test's offline network.
    Receivers register in their constructor and unregister in their destructor. */
class SacnReceiverFeed
{
public:
    virtual ~SacnReceiverFeed() = default;

    virtual void addReceiver (SacnReceiver& receiver) = 0;

    /** After this returns, the receiver is not called any more. */
    virtual void removeReceiver (SacnReceiver& receiver) = 0;
};
