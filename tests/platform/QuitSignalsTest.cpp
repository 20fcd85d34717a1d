#include "support/MessageLoop.h"

#include "Platform/Posix/QuitSignals.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <csignal>
#include <functional>

TEST (QuitSignals, CtrlCAndSigtermBecomeOneCallOnTheMessageThreadAndTheFormerHandlersReturn)
{
    struct sigaction before {};
    sigaction (SIGTERM, nullptr, &before);

    int calls = 0;
    {
        QuitSignals signals ([&] { ++calls; });

        std::raise (SIGTERM);   // the process lives on
        EXPECT_EQ (calls, 0);   // nothing runs inside the handler
        EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return calls == 1; }));

        std::raise (SIGINT);
        std::raise (SIGINT);
        EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return calls >= 2; }));
        MessageLoop::pumpFor (20);
        EXPECT_EQ (calls, 2);   // two signals before the loop came round ask once
    }

    struct sigaction after {};
    sigaction (SIGTERM, nullptr, &after);
    EXPECT_EQ (after.sa_handler, before.sa_handler);
}

TEST (QuitSignals, ASignalIsHeardWhileTheLoopRunsAFloodOfMessages)
{
    // Messages that keep posting hold the loop in its message queue, away from file
    // descriptors, for as long as they go on; here at most two seconds.
    int calls = 0;
    bool heardDuringFlood = false;
    const auto floodEnd = juce::Time::getMillisecondCounter() + 2000;
    std::function<void()> flood;
    flood = [&]
    {
        if (calls == 0 && juce::Time::getMillisecondCounter() < floodEnd)
            juce::MessageManager::callAsync (flood);
    };

    QuitSignals signals ([&]
    {
        ++calls;
        heardDuringFlood = juce::Time::getMillisecondCounter() < floodEnd;
    });

    juce::MessageManager::callAsync (flood);
    std::raise (SIGTERM);
    EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return calls == 1; }));
    EXPECT_TRUE (heardDuringFlood);
    MessageLoop::pumpFor (20);
}
