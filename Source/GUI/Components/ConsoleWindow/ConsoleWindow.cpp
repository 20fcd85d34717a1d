/*
 * Lays out two message monitors above an event panel and feeds records to the monitors. Each
 * record goes through addRecord, which asks the monitor whether it is flooded and then either
 * lists the record or has the settings switch that log off. Changes of the log switches take
 * another path: valueChanged sets a flag, whose callback, showSwitchStates, shows or hides the
 * tables. Console entries bypass the monitors and go straight to the event panel.
 */
#include "ConsoleWindow.h"

#include "GUI/XandrelColours.h"
#include "Patterns/ValueListeners.h"
#include "Program/Clock.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

namespace
{
    const juce::Colour titleColour (XandrelColours::blue);
}

ConsoleWindow::Monitor::Monitor (const juce::String& direction, int cellSize)
    : notice ({}, direction + " Message Monitoring is disabled in \"Global Settings\". "),
      title (direction + " OSC Messages:", titleColour, cellSize)
{
    notice.setJustificationType (juce::Justification::centred);
    notice.setBorderSize (juce::BorderSize<int> (3));
    notice.setInterceptsMouseClicks (false, false);
}

// The controller has to be initialised before the monitors, because getCellSize reads the settings
// through it in their initialisers; it is therefore declared ahead of them. Neither the controller
// nor its settings model may be null.
ConsoleWindow::ConsoleWindow (Controller* c, GuiFactory* guiFactory)
    : controller (c),
      incoming ("Incoming", getCellSize()),
      outgoing ("Outgoing", getCellSize()),
      eventPanel (c, guiFactory, true),
      switchesChanged (*c, [this] { showSwitchStates(); })
{
    // Each monitor lies over its notice.
    for (auto* part : std::initializer_list<juce::Component*> { &incoming.notice, &outgoing.notice, &incoming.console,
                                                               &outgoing.console, &incoming.title, &outgoing.title,
                                                               &eventPanel })
        addAndMakeVisible (part);

    // The switches refer to the settings' own values, so a change made elsewhere in the settings
    // reaches this window.
    ValueListeners::referTo (incoming.logSwitch, getSettings().getIncomingLogSwitchValue());
    ValueListeners::referTo (outgoing.logSwitch, getSettings().getOutgoingLogSwitchValue());
    ValueListeners::attach (incoming.logSwitch, this);
    ValueListeners::attach (outgoing.logSwitch, this);

    // Listeners hear of changes, not of the present value, so the first state is applied by hand.
    // Until ready is set, addRecord discards what it is given.
    showSwitchStates();
    ready = true;
}

ConsoleWindow::~ConsoleWindow()
{
    // The flag's callback captures this window and must not run once the window is gone.
    switchesChanged.cancel();
    ValueListeners::detach (incoming.logSwitch, this);
    ValueListeners::detach (outgoing.logSwitch, this);
}

SettingsModel& ConsoleWindow::getSettings() const
{
    return *controller->getSettingsModel();
}

int ConsoleWindow::getCellSize() const
{
    return getSettings().getCellSize();
}

//==============================================================================
void ConsoleWindow::addIncomingRecord (std::unique_ptr<OSCMessageStrings> record)
{
    addRecord (incoming, std::move (record), &SettingsModel::switchOffIncomingLog);
}

void ConsoleWindow::addOutgoingRecord (std::unique_ptr<OSCMessageStrings> record)
{
    addRecord (outgoing, std::move (record), &SettingsModel::switchOffOutgoingLog);
}

void ConsoleWindow::addRecord (Monitor& monitor, std::unique_ptr<OSCMessageStrings> record,
                               void (SettingsModel::*switchOff)())
{
    // Cut to 32 bits, the time starts again from zero every 2^32 ms, about 49.7 days.
    const auto now = static_cast<juce::uint32> (controller->getClock().getMilliseconds());
    const bool flooded = monitor.console.isFlooded (now);

    // Also while the log is off: the hidden table keeps what still arrives.
    if (ready && ! flooded)
        monitor.console.addRecord (std::move (record));

    // A record that arrives during a flood is not listed and is destroyed when this method
    // returns. Testing the switch avoids switching off a log that is already off.
    if (flooded && static_cast<bool> (monitor.logSwitch.getValue()))
        (getSettings().*switchOff)();

    reportDroppedRecords();
}

void ConsoleWindow::reportDroppedRecords()
{
    // The notice is a console entry, not a record, so showing it through addConsoleEntry does not
    // lead back into addRecord.
    if (const int dropped = controller->takeDroppedMonitorRecordCount(); dropped > 0)
        controller->postConsoleEntry (ConsoleEntry::notification,
                                      "Message monitor: " + juce::String (dropped)
                                          + " messages were not listed, the program was too busy to show them.");
}

void ConsoleWindow::addConsoleEntry (std::unique_ptr<ConsoleEntry> entry)
{
    eventPanel.addEntry (std::move (entry));
}

//==============================================================================
void ConsoleWindow::valueChanged (juce::Value&)
{
    // The argument can be ignored, because showSwitchStates reads both switches again.
    switchesChanged.set();
}

void ConsoleWindow::showSwitchStates()
{
    for (auto* monitor : { &incoming, &outgoing })
    {
        const bool on = static_cast<bool> (monitor->logSwitch.getValue());
        monitor->console.setEnabled (on);
        monitor->console.repaint();
        // The notice is never hidden itself; hiding the console, which has the same bounds,
        // uncovers it.
        monitor->console.setVisible (on);
    }
}

//==============================================================================
void ConsoleWindow::paint (juce::Graphics& g)
{
    const int cell = getCellSize(), tree = getSettings().getTreeWidth();
    const int h = getHeight();
    const auto w = static_cast<float> (getWidth() - tree - cell + 2);
    // The height is first cut to whole cells, so the cell size must not be zero. With h = 650 and
    // cell = 50, d is 216 and the three backgrounds span 0 to 209, 211 to 422 and 432 to 650.
    const auto d = static_cast<float> (h - h % cell - 2) / 3.0f;

    g.setColour (juce::Colour (XandrelColours::background));
    g.fillRoundedRectangle (0.0f, 0.0f, w, d - 7.0f, 2.0f);
    g.fillRoundedRectangle (0.0f, d - 5.0f, w, d - 5.0f, 2.0f);
    g.fillRoundedRectangle (0.0f, 2.0f * d, w, d + 2.0f, 2.0f);
}

void ConsoleWindow::resized()
{
    const int cell = getCellSize(), tree = getSettings().getTreeWidth();
    const int e = getWidth() - cell - tree, half = cell / 2;
    // Each table gets a third of the height less 40 pixels for titles and gaps. With a height of
    // 650 and a cell of 50, c is 176: the tables span 28 to 204 and 239 to 415, and the event
    // panel starts at 421.
    const int c = static_cast<int> (getHeight() / 3.0 - 40.0);

    incoming.title.setBounds (2, 1, e - 2, half);
    incoming.console.setBounds (2, half + 3, e - 3, c);
    incoming.notice.setBounds (incoming.console.getBounds());
    outgoing.title.setBounds (2, c + half + 12, e - 2, half);
    outgoing.console.setBounds (2, c + cell + 13, e - 3, c);
    outgoing.notice.setBounds (outgoing.console.getBounds());
    eventPanel.setBounds (0, 2 * c + cell + 19, e + 5 * cell, c + cell);

    for (auto* monitor : { &incoming, &outgoing })
    {
        auto& header = monitor->console.getHeader();
        // The first column takes what the fixed 600 pixels of the others and a 53 pixel reserve
        // leave: e = 1000 gives 347. From e = 683 downwards it stays at 30, and the columns may
        // then be wider than the table.
        header.setColumnWidth (1, juce::jmax (30, e - 653));
        header.setColumnWidth (2, 100);
        header.setColumnWidth (3, 300);
        header.setColumnWidth (4, 200);
    }
}
