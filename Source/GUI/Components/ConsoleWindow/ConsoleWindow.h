#pragma once

#include "ConsoleTitle.h"
#include "MessageMonitorConsole.h"
#include "MessageWindow.h"

#include "ConsoleEntry.h"
#include "GUI/ViewHop.h"
#include "OSCMessageStrings.h"

#include <memory>

class Controller;
class GuiFactory;
class SettingsModel;

/** The messages window: the monitor of incoming and of outgoing OSC messages, each under
    its title and over the notice that shows while its log is switched off, and the event
    panel below them.

    The settings "incomingLogSwitch" and "outgoingingLogSwitch" show or hide the monitors;
    a monitor flooded with records switches its log off. Records arrive on the message
    thread, one at a time from the controller's queue; monitor records the engine dropped
    before they got here are counted in a notice. Message thread; the switches may be
    written on any thread, and the window follows them through a hop. */
class ConsoleWindow : public juce::Component,
                      private juce::Value::Listener
{
public:
    ConsoleWindow (Controller* controller, GuiFactory* guiFactory);
    ~ConsoleWindow() override;

    void addIncomingRecord (std::unique_ptr<OSCMessageStrings> record);
    void addOutgoingRecord (std::unique_ptr<OSCMessageStrings> record);
    void addConsoleEntry (std::unique_ptr<ConsoleEntry> entry);

    MessageMonitorConsole& getIncomingMonitor() noexcept { return incoming.console; }
    MessageMonitorConsole& getOutgoingMonitor() noexcept { return outgoing.console; }
    juce::Label& getIncomingNotice() noexcept            { return incoming.notice; }
    juce::Label& getOutgoingNotice() noexcept            { return outgoing.notice; }
    MessageWindow& getEventPanel() noexcept              { return eventPanel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void valueChanged (juce::Value& value) override;

    /** One direction: its table, the notice under it, its title and its log switch. */
    struct Monitor
    {
        Monitor (const juce::String& direction, int cellSize);

        MessageMonitorConsole console;
        juce::Label notice;
        ConsoleTitle title;
        juce::Value logSwitch;
    };

    void addRecord (Monitor& monitor, std::unique_ptr<OSCMessageStrings> record, void (SettingsModel::*switchOff)());
    void showSwitchStates();
    void reportDroppedRecords();
    SettingsModel& getSettings() const;
    int getCellSize() const;

    Controller* controller;
    bool ready = false;
    Monitor incoming, outgoing;
    MessageWindow eventPanel;
    ViewHop::Flag switchesChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConsoleWindow)
};
