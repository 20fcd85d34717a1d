#pragma once

#include "QelOwner.h"

class Controller;

/** The document owner of an engine without a window that the bench reads or writes a
    project with: it drains the message-thread queue when asked and counts the errors
    posted (a read or write that fails measures nothing). */
class CountingOwner final : public QelOwner
{
public:
    explicit CountingOwner (Controller&);
    ~CountingOwner() override;

    void processMessageThreadQueue() override;
    bool isShuttingDown() const override;
    void postConsoleMessage (std::unique_ptr<OSCMessageStrings>, ConsoleMessageType) override {}
    void addConsoleEntry (std::unique_ptr<ConsoleEntry> entry) override;

    int errors = 0;
    juce::String lastError;

private:
    Controller& controller;
};
