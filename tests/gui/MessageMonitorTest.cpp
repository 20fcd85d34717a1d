#include "GuiTestSupport.h"
#include "MainFixture.h"

#include "support/ManualClock.h"

#include "GUI/Components/ConsoleWindow/ConsoleWindow.h"
#include "GUI/XandrelLookAndFeel.h"

#include <thread>

namespace
{
    /** The main component on a manual clock, so that records arrive in the millisecond
        the test says. */
    class MessageMonitorTest : public MainFixture
    {
    protected:
        MessageMonitorTest() { clock = &manualClock; }
        // The controller's timers come from the clock: they go first.
        ~MessageMonitorTest() override { main.reset(); }

        ConsoleWindow& window()          { return main->getConsoleWindow(); }
        MessageMonitorConsole& in()      { return window().getIncomingMonitor(); }
        MessageMonitorConsole& out()     { return window().getOutgoingMonitor(); }
        SettingsModel& settings()        { return main->getSettings(); }
        bool incomingLogOn()             { return static_cast<bool> (settings().getIncomingLogSwitchValue().getValue()); }

        /** Records posted as the engine posts them, all in the current millisecond. */
        void post (int count, ConsoleMessageType direction = incomingMessage, const juce::String& address = "/fader")
        {
            for (int i = 0; i < count; ++i)
                controller->postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings {
                                                    address + "/" + juce::String (i + 1), "f", "0.5", "Desk" }),
                                                direction);
        }

        ManualClock manualClock { 1000 };
    };

    /** Whether a cell drew any text. */
    bool cellHasInk (ConsoleTableModel& model, int row, int column)
    {
        juce::Image image (juce::Image::RGB, 120, 24, true);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            model.paintCell (g, row, column, 120, 24, false);
        }

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                    return true;

        return false;
    }
}

TEST (MessageMonitorConsole, TheFloodGuardFiresOnTheRecordThatMakesMoreThanAHundredInOneMillisecond)
{
    struct Case
    {
        const char* name;
        std::vector<juce::uint32> arrivals;
        int firstFlooded;   // index of the first arrival answered true, -1 for none
    };

    auto run = [] (juce::uint32 at, int count) { return std::vector<juce::uint32> ((size_t) count, at); };
    auto join = [] (std::vector<juce::uint32> a, const std::vector<juce::uint32>& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    };

    std::vector<juce::uint32> steady;
    for (juce::uint32 t = 0; t < 500; ++t)
        steady.push_back (5000 + t);

    const std::vector<Case> cases {
        { "102 in one millisecond", run (5000, 102), 101 },
        { "101 in one millisecond", run (5000, 101), -1 },
        { "a gap of 1 ms ends the burst", join (run (5000, 60), run (5001, 101)), -1 },
        { "one a millisecond never floods", steady, -1 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MessageMonitorConsole monitor;
        std::vector<int> flooded;

        for (size_t i = 0; i < c.arrivals.size(); ++i)
            if (monitor.isFlooded (c.arrivals[i]))
                flooded.push_back ((int) i);

        EXPECT_EQ (flooded.empty() ? -1 : flooded.front(), c.firstFlooded);
    }

    // After it fired, the next burst in the same millisecond fires after 101 more.
    MessageMonitorConsole monitor;
    std::vector<int> flooded;
    for (int i = 0; i < 300; ++i)
        if (monitor.isFlooded (7000))
            flooded.push_back (i);
    EXPECT_EQ (flooded, (std::vector<int> { 101, 202 }));
}

TEST (MessageMonitorConsole, AnEmptyMonitorShowsDashesInEveryColumnOfEveryRow)
{
    MessageMonitorConsole monitor;
    monitor.setColour (juce::ListBox::textColourId, juce::Colours::white);
    auto& model = monitor.getTableModel();

    for (int row : { 0, 7 })
    {
        for (int column = 1; column <= 4; ++column)
        {
            EXPECT_EQ (model.getCellText (row, column), "-----") << row << "/" << column;
            EXPECT_TRUE (cellHasInk (model, row, column)) << row << "/" << column;
        }

        EXPECT_EQ (model.getCellText (row, 5), "");
    }

    monitor.addRecord (std::make_unique<OSCMessageStrings> (OSCMessageStrings { "/a", "if", "1, 0.5", "Desk" }));
    const char* const shown[] { "/a", "if", "1, 0.5", "Desk" };
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ (model.getCellText (0, column), shown[column - 1]);
    EXPECT_EQ (model.getCellText (1, 1), "-----");
    EXPECT_EQ (monitor.getSelectedRow(), 0);
    EXPECT_EQ (monitor.getHeader().getColumnName (1), "Address Pattern");
    EXPECT_EQ (monitor.getHeader().getColumnName (4), "Source");
}

TEST_F (MessageMonitorTest, RecordsReachTheirTablesInOneMessageAndShowInTheNextFrame)
{
    start();
    drain();
    post (3, incomingMessage, "/in");
    post (2, outgoingMessage, "/out");
    EXPECT_EQ (controller->getGuiQueueSize(), 1);

    // One tick hands them all to their tables' rows; the lists show them a tick later.
    controller->processGuiQueue (1.0e9);
    EXPECT_EQ (in().getTableModel().getNumRows(), 3);
    EXPECT_EQ (out().getTableModel().getNumRows(), 2);
    EXPECT_EQ (in().getTableModel().getCellText (2, 1), "/in/3");
    EXPECT_EQ (out().getTableModel().getCellText (1, 1), "/out/2");
    EXPECT_EQ (in().getSelectedRow(), -1);

    controller->processGuiQueue (1.0e9);
    EXPECT_EQ (in().getSelectedRow(), 2);
    EXPECT_EQ (out().getSelectedRow(), 1);
    EXPECT_EQ (controller->getGuiQueueSize(), 0);
}

TEST_F (MessageMonitorTest, AStreamOfRecordsUpdatesEachListAtMostOnceAFrameAndThenGoesQuiet)
{
    start();
    drain();
    const int inBefore = in().getNumListUpdates(), outBefore = out().getNumListUpdates();
    constexpr int ticks = 60, tickMs = 16, perTick = 90;   // under the flood guard's burst

    for (int t = 0; t < ticks; ++t)
    {
        post (perTick, incomingMessage, "/in/" + juce::String (t));
        post (perTick, outgoingMessage, "/out/" + juce::String (t));
        controller->processGuiQueue();
        // Never more than the one hand-over and the one frame waiting.
        EXPECT_LE (controller->getGuiQueueSize(), 2);
        manualClock.advance (tickMs);
    }

    const int frames = ticks * tickMs / (int) ConsoleWindow::minimumFrameGapMs + 1;
    for (auto [monitor, before] : { std::pair { &in(), inBefore }, std::pair { &out(), outBefore } })
    {
        EXPECT_LE (monitor->getNumListUpdates() - before, frames);
        EXPECT_GE (monitor->getNumListUpdates() - before, frames / 2);
    }
    EXPECT_TRUE (incomingLogOn());

    // Within two frames of the last record the newest row is shown; then nothing is queued.
    for (int t = 0; t < 4; ++t)
    {
        controller->processGuiQueue();
        manualClock.advance (tickMs);
    }
    EXPECT_EQ (in().getSelectedRow(), in().getTableModel().getNumRows() - 1);
    EXPECT_EQ (in().getTableModel().getCellText (in().getSelectedRow(), 1), "/in/59/90");
    EXPECT_EQ (out().getSelectedRow(), out().getTableModel().getNumRows() - 1);
    EXPECT_EQ (controller->getGuiQueueSize(), 0);
}

TEST_F (MessageMonitorTest, AFloodSwitchesTheLogOffAndShowsTheNoticeWhereTheTableWas)
{
    start();
    drain();
    ASSERT_TRUE (incomingLogOn());
    ASSERT_TRUE (in().isVisible());

    post (102);
    drain();

    EXPECT_EQ (in().getTableModel().getNumRows(), 101);
    EXPECT_EQ (in().getTableModel().getCellText (100, 1), "/fader/101");
    EXPECT_FALSE (incomingLogOn());
    EXPECT_FALSE (settings().isIncomingLogOn());   // what the engine reads
    EXPECT_FALSE (in().isVisible());
    EXPECT_FALSE (in().isEnabled());
    EXPECT_TRUE (window().getIncomingNotice().isVisible());
    EXPECT_EQ (window().getIncomingNotice().getText(),
               "Incoming Message Monitoring is disabled in \"Global Settings\". ");
    // The other direction is untouched.
    EXPECT_TRUE (out().isVisible());
    EXPECT_TRUE (static_cast<bool> (settings().getOutgoingLogSwitchValue().getValue()));

    // A record that still arrives (a millisecond later) joins the hidden table.
    manualClock.advance (1);
    post (1);
    drain();
    EXPECT_EQ (in().getTableModel().getNumRows(), 102);
    EXPECT_FALSE (in().isVisible());
}

TEST_F (MessageMonitorTest, TheSwitchesShowAndHideTheTablesAlsoWhenWrittenOffTheMessageThread)
{
    folder.getChildFile ("Settings.xml").replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>
<Whatever modelEventsSwitch="0" outgoingingLogSwitch="0"/>)");
    start();
    drain();
    EXPECT_TRUE (in().isVisible());
    EXPECT_FALSE (out().isVisible());
    EXPECT_FALSE (out().isEnabled());
    EXPECT_TRUE (window().getOutgoingNotice().isVisible());

    std::thread writer ([this]
    {
        settings().getIncomingLogSwitchValue().setValue (false);
        settings().getOutgoingLogSwitchValue().setValue (true);
    });
    writer.join();

    // Nothing is touched until the message thread runs the hop.
    EXPECT_TRUE (in().isVisible());
    drain();
    EXPECT_FALSE (in().isVisible());
    EXPECT_TRUE (out().isVisible());
    EXPECT_TRUE (out().isEnabled());

    // While switched off, records are still kept.
    post (2);
    drain();
    EXPECT_EQ (in().getTableModel().getNumRows(), 2);
}

TEST_F (MessageMonitorTest, RecordsTheEngineDroppedAreToldInOneLineASecondWithTheirCount)
{
    start();
    drain();
    controller->setMaxPendingMonitorRecords (2);
    post (5);
    drain();

    EXPECT_EQ (in().getTableModel().getNumRows(), 2);
    EXPECT_EQ (in().getTableModel().getCellText (1, 1), "/fader/5");   // the newest kept
    EXPECT_EQ (countEvents ("Message monitor: 3 messages were not listed"), 1) << eventTexts().joinIntoString ("\n");

    // Counted once: the next record reports nothing more.
    post (1);
    drain();
    EXPECT_EQ (countEvents ("Message monitor:"), 1);

    // A flood that drops records every tick for 3.5 s: one line a second, and every
    // dropped record counted in one of them, the last told once its second is over.
    manualClock.advance (1000);
    int dropped = 0;
    for (int t = 0; t < 220; ++t)
    {
        post (7);
        dropped += 5;
        controller->processGuiQueue();
        manualClock.advance (16);
    }
    manualClock.advance (1000);
    drain();

    int told = 0, lines = 0;
    for (auto& line : eventTexts())
        if (line.contains ("Message monitor:") && ! line.contains ("Message monitor: 3 "))
        {
            ++lines;
            told += line.fromFirstOccurrenceOf ("Message monitor: ", false, false).getIntValue();
            EXPECT_TRUE (line.endsWith (" messages were not listed, the program was too busy to show them.")) << line;
        }

    EXPECT_EQ (lines, 5);   // at 0, 1, 2 and 3 s of the flood, and the rest after it
    EXPECT_EQ (told, dropped);
    EXPECT_EQ (controller->getGuiQueueSize(), 0);
}

TEST_F (MessageMonitorTest, TheMessagesWindowWithItsRecords)
{
    start();
    drain();

    const std::pair<const char*, const char*> incoming[] {
        { "/desk/fader/1", "f" }, { "/desk/fader/2", "f" }, { "/desk/mute/1", "T" }, { "/desk/scene/recall", "i" },
        { "/desk/fader/3", "f" }, { "/desk/pan/1", "ff" }, { "/lights/cue/go", "" }, { "/lights/level", "f" },
        { "/desk/name/1", "s" }, { "/desk/fader/4", "f" }, { "/desk/eq/1/gain", "f" }, { "/desk/fader/1", "f" } };

    for (auto& [address, tags] : incoming)
        controller->postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings {
                                            address, tags, juce::String (tags).isEmpty() ? "" : "0.75", "Desk In" }),
                                        incomingMessage);

    for (int i = 1; i <= 8; ++i)
        controller->postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings {
                                            "/dimmer/" + juce::String (i), "i", juce::String (i * 31), "Dimmers Out" }),
                                        outgoingMessage);

    controller->postConsoleEntry (ConsoleEntry::warning, "Port 9000 is in use: \"Desk In\" does not listen.");
    controller->postConsoleEntry (ConsoleEntry::notification, "File Saved");
    drain();
    ASSERT_EQ (in().getTableModel().getNumRows(), 12);
    ASSERT_EQ (out().getTableModel().getNumRows(), 8);

    XandrelLookAndFeel lookAndFeel (controller, &guiFactory);
    auto& w = window();
    w.setLookAndFeel (&lookAndFeel);
    // Where the main component puts it, and as much of it as the main window shows.
    w.setBounds (0, 54, MainComponent::startingWidth + 250, MainComponent::startingHeight);
    juce::Image image (juce::Image::RGB, MainComponent::startingWidth, MainComponent::startingHeight - 54, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff000000));
        w.paintEntireComponent (g, true);
    }
    w.setLookAndFeel (nullptr);

    writeScreenshotImage (image, "messages-window");

    // The section titles are the property rows' titles, drawn with their corner decoration.
    for (auto* title : { &w.getIncomingTitle(), &w.getOutgoingTitle(), &w.getEventPanel().getTitle() })
    {
        EXPECT_NE (title->getDecoration(), nullptr) << title->getName();
        EXPECT_EQ (title->getPreferredHeight(), settings().getCellSize() / 2);
    }
    EXPECT_EQ (w.getIncomingTitle().getName(), "Incoming OSC Messages:");
    EXPECT_EQ (w.getEventPanel().getTitle().getName(), "Internal Event Notifications:");
}

TEST_F (MessageMonitorTest, TheNewestEventIsInSightInWholeRowsAndTheLongerListsScroll)
{
    start();
    drain();

    for (int i = 1; i <= 60; ++i)
        controller->postConsoleEntry (ConsoleEntry::notification, "event " + juce::String (i));
    drain();

    struct List { const char* name; EventConsole& console; bool scrollBar; };

    for (auto& list : { List { "event strip", main->getEventStrip().getConsole(), false },
                        List { "messages window", window().getEventPanel().getConsole(), true } })
    {
        SCOPED_TRACE (list.name);
        auto& console = list.console;
        const int last = console.getTableModel().getNumRows() - 1;
        ASSERT_GE (last, 59);
        EXPECT_EQ (console.getTableModel().getCellText (last, 2), "event 60");
        EXPECT_EQ (console.getSelectedRow(), last);

        // The newest row lies inside the main window, where the user sees it.
        const auto row = main->getLocalArea (&console, console.getRowPosition (last, true));
        EXPECT_TRUE (main->getLocalBounds().contains (row)) << row.toString() << " in " << main->getLocalBounds().toString();

        // Whole rows: the list shows a whole number of them from a row's top edge.
        auto* viewport = console.getViewport();
        EXPECT_EQ (viewport->getViewHeight() % console.getRowHeight(), 0) << viewport->getViewHeight();
        EXPECT_EQ (viewport->getViewPositionY() % console.getRowHeight(), 0) << viewport->getViewPositionY();

        if (list.scrollBar)
        {
            auto& bar = console.getVerticalScrollBar();
            EXPECT_TRUE (bar.isVisible());
            EXPECT_TRUE (main->getLocalBounds().contains (main->getLocalArea (&bar, bar.getLocalBounds())));
        }
    }

    // The monitors above it show whole rows too.
    post (40, incomingMessage);
    post (40, outgoingMessage);
    drain();
    for (auto* monitor : { &in(), &out() })
    {
        EXPECT_EQ (monitor->getSelectedRow(), 39);
        EXPECT_EQ (monitor->getViewport()->getViewHeight() % monitor->getRowHeight(), 0);
        EXPECT_EQ (monitor->getViewport()->getViewPositionY() % monitor->getRowHeight(), 0);
    }
}

TEST_F (MessageMonitorTest, ARowCutByItsLineKeepsItsWholeTextInATooltip)
{
    start();
    drain();
    const auto longText = "Loading file failed: /home/show/" + juce::String::repeatedString ("very-long-folder-name/", 12)
                        + "cues.qel is not a project";
    controller->postConsoleEntry (ConsoleEntry::error, longText);
    post (1, incomingMessage, "/" + juce::String::repeatedString ("deep/", 40) + "fader");
    drain();

    for (auto* console : { &main->getEventStrip().getConsole(), &window().getEventPanel().getConsole() })
    {
        auto& model = console->getTableModel();
        const int last = model.getNumRows() - 1;
        EXPECT_EQ (model.getCellTooltip (last, 2), longText);
        EXPECT_EQ (model.getCellTooltip (last, 1), "Error:");
        EXPECT_EQ (model.getCellTooltip (last + 1, 2), "");
    }

    auto& records = in().getTableModel();
    EXPECT_EQ (records.getCellTooltip (0, 1), "/" + juce::String::repeatedString ("deep/", 40) + "fader/1");
    EXPECT_EQ (records.getCellTooltip (1, 1), "");   // no "-----" below the last record

    // The main window shows tooltips.
    EXPECT_EQ (main->getTooltipWindow().getParentComponent(), main.get());
}
