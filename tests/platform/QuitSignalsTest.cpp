#include "support/MessageLoop.h"

#include "Platform/Posix/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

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
