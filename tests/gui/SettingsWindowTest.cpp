/*
 * Checks that the rows of the settings window read and write the settings they stand for, refuse
 * bad input and can be undone. Most tests open the window alone, fill it by forcing its pending
 * update, and then go from a row to its setting by name and key. A refused entry has to leave the
 * setting, the shown text and, for numbers, the undo history as they were. The last two tests open
 * the window from the main component, where a setting must also affect the console and the rows
 * must fit the visible area.
 */
#include "MainFixture.h"
#include "SettingsWindowFixture.h"

#include "GUI/Components/ConsoleWindow/ConsoleWindow.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/LabelPropertyComponent.h"

using namespace SettingsWindowRows;

namespace
{
    // Decides how a row is tested: a flag is toggled through its button component, while the other
    // three are typed into a label and differ only in the text used.
    enum class Kind { flag, number, host, text };

    // Expected row: its name, the kind of component and the key of its setting. The button text is
    // compared for flags only, so label rows leave it empty.
    struct RowCase
    {
        const char* name;
        Kind kind;
        const char* key;
        const char* buttonText = "";
    };
}

TEST_F (SettingsWindowTest, TheTitlesShowAtOnceAndTheRowsAfterTheFirstUpdate)
{
    // open() leaves the window's update pending, so this test sees the state before the rows are
    // made.
    auto& w = open();
    const juce::StringArray titles { "Optimize GUI for Mouse or Touch Interaction", "Feedback Detection",
                                     "Namespace Building - Global Switches",
                                     "Log incoming and outgoing messages, in Messages tab", "Model Event Communication" };

    // Title, then panel, section by section: 1, 2, 4, 5, 3.
    ASSERT_EQ (w.getNumChildComponents(), 10);

    // Title i is child 2 * i and its panel the child after it. The third title, with i = 2, is
    // child 4 and its panel child 5.
    for (int i = 0; i < titles.size(); ++i)
    {
        auto* title = dynamic_cast<TitlePropertyComponent*> (w.getChildComponent (2 * i));
        ASSERT_NE (title, nullptr) << i;
        EXPECT_EQ (title->getName(), titles[i]);
        EXPECT_TRUE (title->isVisible());
        EXPECT_EQ (title->getPreferredHeight(), 25);
        EXPECT_NE (dynamic_cast<juce::PropertyPanel*> (w.getChildComponent (2 * i + 1)), nullptr) << i;
        EXPECT_TRUE (rowsOf (*w.getChildComponent (2 * i + 1)).isEmpty()) << i;
    }

    // Runs the pending update now instead of waiting for the message loop.
    w.handleUpdateNowIfNeeded();
    EXPECT_EQ (rowsOf (w.getPanel (SettingsWindow::modelEventSection)).size(), 12);
}

TEST_F (SettingsWindowTest, EverySectionHoldsItsRowsInOrderEachBoundToItsSetting)
{
    // The outer order is by section and need not match the order on screen. Within a section the
    // order counts, and names are compared exactly, including the trailing space.
    const std::vector<std::pair<SettingsWindow::Section, std::vector<RowCase>>> sections {
        { SettingsWindow::mouseTouchSection, {
            { "Mouse (off) or Touch (on) - Warning, changing this will stop playback/recording: ", Kind::flag,
              "mouseTouchSwitch", "Mouse (off) or Touch (on)" } } },
        { SettingsWindow::feedbackSection, {
            { "Enable Feedback Detection: ", Kind::flag, "enableFeedbackDetection", "Feedback Detection" },
            { "Feedback Detect Threshold: ", Kind::number, "feedbackThreshold" },
            { "Feedback Detect Count: ", Kind::number, "feedbackCount" } } },
        { SettingsWindow::modelEventSection, {
            { "Enable Model Event sending and receiving: ", Kind::flag, "modelEventsSwitch",
              "Enable Model Event sending and receiving" },
            { "Outgoing Model Events IP: ", Kind::host, "modelEventsIP" },
            { "Outgoing Model Events Port: ", Kind::number, "modelEventsPort" },
            { "Incoming Model Events Port: ", Kind::number, "incomingModelPort" },
            { "Query On Load: ", Kind::flag, "queryModelOnLoad", "Query On Load" },
            { "Echo State On Load: ", Kind::flag, "echoModelOnLoad", "Echo State On Load" },
            { "Global - Query on Record: ", Kind::flag, "queryModelWhenRecording", "Global - Query on Record " },
            { "Reset Address Pattern: ", Kind::text, "resetAddressPattern" },
            { "Address Added Address Pattern: ", Kind::text, "addressAddedAddressPattern" },
            { "Address Removed Address Pattern: ", Kind::text, "addressRemovedAddressPattern" },
            { "Address Moved Address Pattern: ", Kind::text, "addressMovedAddressPattern" },
            { "Address Renamed Address Pattern: ", Kind::text, "addressRenamedAddressPattern" } } },
        { SettingsWindow::namespaceSection, {
            { "Build Namespaces: ", Kind::flag, "buildNamespaces", "Build Namespaces" },
            { "Build Address Hierarchy: ", Kind::flag, "buildAddressHierarchy", "Build Address Hierarchy" } } },
        { SettingsWindow::logSection, {
            { "Log Incoming Messages: ", Kind::flag, "incomingLogSwitch", "Log Incoming Messages" },
            { "Log outgoing messages: ", Kind::flag, "outgoingingLogSwitch", "Log outgoing messages" } } },
    };

    auto& w = openFilled();
    // The key must be absent at first. Only then does finding it in the XML at the end prove that
    // the write through the row put it there.
    ASSERT_FALSE (settings.hasSetting ("queryModelOnLoad"));
    int written = 1000;

    for (auto& [section, cases] : sections)
    {
        const auto rows = rowsOf (w.getPanel (section));
        ASSERT_EQ (rows.size(), static_cast<int> (cases.size())) << section;

        for (size_t i = 0; i < cases.size(); ++i)
        {
            const auto& c = cases[i];
            auto* row = rows[static_cast<int> (i)];
            EXPECT_EQ (row->getName(), c.name);
            EXPECT_EQ (row->getPreferredHeight(), 50) << c.name;

            // A write through the row reaches the setting of the key, which is what "Settings.xml" holds.
            if (c.kind == Kind::flag)
            {
                auto* flag = dynamic_cast<BoolUndoablePropertyComponent*> (row);
                ASSERT_NE (flag, nullptr) << c.name;
                EXPECT_EQ (flag->getButton().getButtonText(), c.buttonText);

                // The model OSC objects are switched from the window in a test of their own.
                if (juce::String (c.key) == "modelEventsSwitch")
                    continue;

                const bool before = static_cast<bool> (settings.getSetting (c.key));
                EXPECT_EQ (flag->getState(), before) << c.name;
                // Writing the opposite of the present value makes the check work whatever the
                // default is.
                flag->setState (! before);
                EXPECT_EQ (static_cast<bool> (settings.getSetting (c.key)), ! before) << c.name;
            }
            else
            {
                auto* label = dynamic_cast<LabelPropertyComponent*> (row);
                ASSERT_NE (label, nullptr) << c.name;
                // The label has to show the stored value before anything is typed, which proves
                // the reading direction.
                EXPECT_EQ (label->getText(), settings.getSetting (c.key).toString()) << c.name;

                const auto text = c.kind == Kind::number ? juce::String (++written)
                                  : c.kind == Kind::host ? "10.0.0." + juce::String (++written % 256)
                                                         : "/typed/" + juce::String (c.key);
                type (label->getLabel(), text);
                EXPECT_EQ (settings.getSetting (c.key).toString(), text) << c.name;
            }
        }
    }

    drain();
    EXPECT_TRUE (settings.createXml()->hasAttribute ("queryModelOnLoad"));
}

TEST_F (SettingsWindowTest, PortThresholdAndCountRowsStoreOnlyWholeNumbersInTheirRange)
{
    struct Case { const char* row; const char* key; const char* typed; juce::var stored; };
    // A void value marks an entry that must be refused. Zero could not serve as the mark, because
    // 0 is a valid incoming port below.
    const juce::var unchanged;
    const auto outPort = "Outgoing Model Events Port: ", inPort = "Incoming Model Events Port: ",
               threshold = "Feedback Detect Threshold: ", count = "Feedback Detect Count: ";

    openFilled();

    // The cases share one window, so a refused entry has to leave what the case before it stored.
    // The ports are tested on both sides of their upper limit, with 65536 refused and 65535
    // stored. "99999999999" does not fit into 32 bits and must be refused, not cut down to a
    // smaller number.
    for (auto c : { Case { outPort, "modelEventsPort", "abc", unchanged },
                    Case { outPort, "modelEventsPort", "99999", unchanged },
                    Case { outPort, "modelEventsPort", "65536", unchanged },
                    Case { outPort, "modelEventsPort", "65535", 65535 },
                    Case { inPort, "incomingModelPort", "-1", unchanged },
                    Case { inPort, "incomingModelPort", "80 80", unchanged },
                    Case { inPort, "incomingModelPort", "0", 0 },
                    Case { threshold, "feedbackThreshold", "2.5", unchanged },
                    Case { threshold, "feedbackThreshold", "-3", unchanged },
                    Case { threshold, "feedbackThreshold", "15", 15 },
                    Case { count, "feedbackCount", "thirty", unchanged },
                    Case { count, "feedbackCount", "", unchanged },
                    Case { count, "feedbackCount", "99999999999", unchanged },
                    Case { count, "feedbackCount", "100000", 100000 } })
    {
        auto& r = row<LabelPropertyComponent> (c.row);
        // Read in each case, since an accepted entry changes what the next refusal must leave.
        const auto before = settings.getSetting (c.key).toString();
        const int stepsBefore = undoSteps();

        type (r.getLabel(), c.typed);
        drain();

        const auto expected = c.stored.isVoid() ? before : c.stored.toString();
        EXPECT_EQ (settings.getSetting (c.key).toString(), expected) << c.row << c.typed;
        // The label must return to the stored value after a refusal, so the refused text does not
        // stay on screen.
        EXPECT_EQ (r.getText(), expected) << c.row << c.typed;
        // A refused entry must not leave an empty undo step behind, and an accepted one makes
        // exactly one.
        EXPECT_EQ (undoSteps() - stepsBefore, c.stored.isVoid() ? 0 : 1) << c.row << c.typed;
    }

    // What the engine reads.
    EXPECT_EQ (settings.getFeedbackCount(), 100000);
    EXPECT_EQ (settings.getFeedbackThreshold(), 15);
}

TEST_F (SettingsWindowTest, TheModelEventsIpTakesAnAddressOrAHostThatResolvesAndWarnsOfAnythingElse)
{
    // A null stored text means that the entry is refused and a warning is expected.
    struct Case { const char* typed; const char* stored; };
    const auto ipRow = "Outgoing Model Events IP: ";

    openFilled();

    for (auto c : { Case { "192.168.1.20", "192.168.1.20" }, Case { " 10.0.0.7 ", "10.0.0.7" },
                    Case { "localhost", "localhost" }, Case { "not.an.ip", nullptr }, Case { "", nullptr },
                    Case { "256.1.1.1", nullptr }, Case { "1.2.3", nullptr }, Case { "127.1", nullptr },
                    Case { "my host", nullptr }, Case { "-desk.local", nullptr }, Case { "localhost", "localhost" } })
    {
        SCOPED_TRACE (c.typed);
        auto& r = row<LabelPropertyComponent> (ipRow);
        const auto before = settings.getSetting ("modelEventsIP").toString();
        // Empties the console texts of earlier work, so the single text expected below belongs to
        // this entry.
        owner.takeConsoleTexts();

        const auto started = juce::Time::getMillisecondCounter();
        type (r.getLabel(), c.typed);
        // The time is taken around the commit alone, since a slow name look-up there would hold up
        // the window. The unsigned difference stays right if the counter wraps.
        EXPECT_LT (juce::Time::getMillisecondCounter() - started, 1500u) << "the look-up is bounded";
        drain();

        const juce::String expected = c.stored != nullptr ? c.stored : before;
        EXPECT_EQ (settings.getSetting ("modelEventsIP").toString(), expected);
        EXPECT_EQ (r.getText(), expected);

        const auto texts = owner.takeConsoleTexts();

        if (c.stored != nullptr)
        {
            EXPECT_TRUE (texts.isEmpty()) << texts.joinIntoString (" | ");
        }
        else
        {
            ASSERT_EQ (texts.size(), 1);
            // The warning quotes the entry as it was typed, so an empty entry appears as a pair of
            // quotes with nothing between them.
            EXPECT_EQ (texts[0], "1 Outgoing Model Events IP takes an IPv4 address or a host name that resolves: \""
                                     + juce::String (c.typed) + "\" was not stored");
        }
    }
}

//==============================================================================
namespace
{
    class HostedSettingsWindowTest : public MainFixture
    {
    protected:
        // Opens the window by its button in the main component and makes its rows at once, so that
        // findRow() can find them. It uses EXPECT because the ASSERT macros cannot be used in a
        // function that returns a value.
        SettingsWindow& showSettings()
        {
            click (main->getButton ("Global Settings"));
            auto* w = main->getSettingsWindow();
            EXPECT_TRUE (w != nullptr && w->isVisible());
            w->handleUpdateNowIfNeeded();
            return *w;
        }
    };
}

TEST_F (HostedSettingsWindowTest, LoggingIncomingMessagesOffHidesTheIncomingTableAndUndoShowsItAgain)
{
    start();
    drain();
    auto& w = showSettings();
    auto* flag = dynamic_cast<BoolUndoablePropertyComponent*> (findRow (w, "Log Incoming Messages: "));
    ASSERT_NE (flag, nullptr);
    auto& incoming = main->getConsoleWindow().getIncomingMonitor();
    ASSERT_TRUE (incoming.isVisible());

    flag->setState (false);
    drain();
    EXPECT_FALSE (main->getSettings().isIncomingLogOn());
    EXPECT_FALSE (incoming.isVisible());
    // A notice takes the place of the hidden table.
    EXPECT_TRUE (main->getConsoleWindow().getIncomingNotice().isVisible());

    controller->getCommandManager().undo();
    drain();
    EXPECT_TRUE (main->getSettings().isIncomingLogOn());
    EXPECT_TRUE (incoming.isVisible());
    // The row has to follow the undo as well, not only the setting and the table.
    EXPECT_TRUE (flag->getState());
}

TEST_F (HostedSettingsWindowTest, TheSettingsWindowAsTheMainWindowShowsIt)
{
    start();
    drain();
    // Local to the test, so it has to be taken off the main component again before it is
    // destroyed.
    XandrelLookAndFeel lookAndFeel (controller, &guiFactory);
    main->setLookAndFeel (&lookAndFeel);
    auto& w = showSettings();

    // Every title and row lies inside what the main component shows.
    for (int s = 0; s < SettingsWindow::numSections; ++s)
    {
        const auto section = static_cast<SettingsWindow::Section> (s);
        auto parts = rowsOf (w.getPanel (section));
        // The title is not among the panel's rows, so it is added to be checked with them.
        parts.add (&w.getTitle (section));

        for (auto* part : parts)
        {
            // Converts the part's own area through all its parents into the main component's
            // coordinates. contains() needs the whole area inside, so a row that is cut off at an
            // edge fails.
            const auto area = main->getLocalArea (part, part->getLocalBounds());
            EXPECT_TRUE (main->getLocalBounds().contains (area)) << part->getName() << " " << area.toString();
        }
    }

    juce::Image image (juce::Image::RGB, main->getWidth(), main->getHeight(), true);
    {
        juce::Graphics g (image);
        // Filled first, so that places no component paints come out black.
        g.fillAll (juce::Colour (0xff000000));
        main->paintEntireComponent (g, true);
    }
    // Taken off before lookAndFeel goes out of scope, as a component must not outlive the look and
    // feel it uses.
    main->setLookAndFeel (nullptr);

    writeScreenshotImage (image, "settings-window");
}
