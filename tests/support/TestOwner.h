#pragma once

#include "ConsoleEntry.h"
#include "QelOwner.h"
#include "Program/Controller.h"

#include <atomic>
#include <vector>

/** A document owner for tests: it drains the message-thread queue through the
    controller, keeps what it is given and counts change marks. */
class TestOwner final : public QelOwner
{
public:
    explicit TestOwner (Controller& c) : controller (c) { controller.setOwner (this); }
    ~TestOwner() override { controller.setOwner (nullptr); }

    void processMessageThreadQueue() override { controller.processGuiQueue(); }
    bool isShuttingDown() const override      { return controller.isShuttingDown(); }

    void postConsoleMessage (std::unique_ptr<OSCMessageStrings> record, ConsoleMessageType direction) override
    {
        monitorRecords.push_back ({ std::move (record), direction });
    }

    void addConsoleEntry (std::unique_ptr<ConsoleEntry> entry) override
    {
        consoleEntries.push_back (std::move (entry));
    }

    void changed() override { ++changeCount; }
    juce::ApplicationCommandManager* getApplicationCommandManager() override { return applicationCommands; }

    /** The console entries delivered so far (the message-thread queue drained first), as
        "kind text", taken away. */
    juce::StringArray takeConsoleTexts()
    {
        controller.processGuiQueue (1.0e9);
        juce::StringArray texts;

        for (auto& e : consoleEntries)
            texts.add (juce::String (e->kind) + " " + e->message);

        consoleEntries.clear();
        return texts;
    }

    struct MonitorRecord
    {
        std::unique_ptr<OSCMessageStrings> strings;
        ConsoleMessageType direction;
    };

    Controller& controller;
    std::vector<MonitorRecord> monitorRecords;
    std::vector<std::unique_ptr<ConsoleEntry>> consoleEntries;
    std::atomic<int> changeCount { 0 };   // marked from any thread
    juce::ApplicationCommandManager* applicationCommands = nullptr;
};
