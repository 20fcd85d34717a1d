#pragma once

#include "QelMessage.h"

/** Wakes the controller thread at shutdown; the thread itself sees the shutdown flag. */
class ShutdownMessage final : public QelMessage
{
public:
    bool execute() override { return true; }
    void invalidate() override {}
};
