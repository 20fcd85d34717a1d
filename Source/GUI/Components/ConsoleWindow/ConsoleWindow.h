#pragma once

#include "MessageMonitorConsole.h"
#include "MessageWindow.h"

#include "ConsoleEntry.h"
#include "GUI/ViewHop.h"
#include "OSCMessageStrings.h"

#include <memory>
#include <optional>

class Controller;
class GuiFactory;
class SettingsModel;

/** The messages window: the monitor of incoming and of outgoing OSC messages, each under
    its title and over the notice that shows while its log is switched off, and the event
    panel below them.

    The settings "incomingLogSwitch" and "outgoingingLogSwitch" show or hide the monitors;
    a monitor flooded with records switches its log off. Records arrive on the message
    thread, a tick's worth at a time from the controller's ring, and join their table's
    rows at once; the tables show them in frames (one hop, at most one list update per
    table every minimumFrameGapMs). Records the engine dropped before they got here are
    told in one notice at most every noticeGapMs, with their count. Message thread; the
    switches may be written on any thread, and the window follows them through a hop. */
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
    TitlePropertyComponent& getIncomingTitle() noexcept  { return incoming.title; }
    TitlePropertyComponent& getOutgoingTitle() noexcept  { return outgoing.title; }

    /** The least time between two updates of a table's list, on the controller's clock. */
    static constexpr juce::int64 minimumFrameGapMs = 30;
    /** The least time between two notices of records the engine dropped. */
    static constexpr juce::int64 noticeGapMs = 1000;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void valueChanged (juce::Value& value) override;

    /** One direction: its table, the notice under it, its title and its log switch. */
    struct Monitor
    {
        Monitor (const juce::String& direction, Controller* controller, GuiFactory* guiFactory);

        MessageMonitorConsole console;
        juce::Label notice;
        TitlePropertyComponent title;
        juce::Value logSwitch;
    };

    void addRecord (Monitor& monitor, std::unique_ptr<OSCMessageStrings> record, void (SettingsModel::*switchOff)());
    void showSwitchStates();
    void showFrame();
    bool isFrameDue (juce::int64 now) const;
    void reportDroppedRecords (juce::int64 now);
    juce::Rectangle<int> getShownArea() const;
    SettingsModel& getSettings() const;
    int getCellSize() const;

    Controller* controller;
    bool ready = false;
    Monitor incoming, outgoing;
    MessageWindow eventPanel;
    ViewHop::Flag switchesChanged, frameWaiting;
    std::optional<juce::int64> lastFrame, lastNotice;
    int droppedSinceNotice = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConsoleWindow)
};
