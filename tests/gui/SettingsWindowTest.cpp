#include "GuiTestSupport.h"
#include "MainFixture.h"

#include "support/BuiltInsFixture.h"

#include "GUI/Components/ConsoleWindow/ConsoleWindow.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/BoolUndoablePropertyComponent.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/IntegerTextPropertyComponent.h"
#include "GUI/Components/SettingsWindow/SettingTextPropertyComponent.h"
#include "GUI/Components/SettingsWindow/SettingsWindow.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Model/Locations/OscLocation.h"
#include "Operations/Commands/CommandManager.h"

#include <thread>

namespace
{
    /** The rows of a panel, in the order they were added. */
    juce::Array<juce::PropertyComponent*> rowsOf (juce::Component& panel)
    {
        juce::Array<juce::PropertyComponent*> rows;

        for (auto* child : panel.getChildren())
        {
            if (auto* row = dynamic_cast<juce::PropertyComponent*> (child))
                rows.add (row);
            else
                rows.addArray (rowsOf (*child));
        }

        return rows;
    }

    juce::PropertyComponent* findRow (SettingsWindow& window, const juce::String& name)
    {
        for (int s = 0; s < SettingsWindow::numSections; ++s)
            for (auto* row : rowsOf (window.getPanel (static_cast<SettingsWindow::Section> (s))))
                if (row->getName() == name)
                    return row;

        return nullptr;
    }

    /** Types the text into the label and commits it, as the user does. */
    void type (juce::Label& label, const juce::String& text)
    {
        label.showEditor();
        label.getCurrentTextEditor()->setText (text, false);
        label.hideEditor (false);
    }

    /** The window on the engine without threads, with the container of built-in objects
        (the model OSC objects off), the GUI factory and the look and feel. */
    class SettingsWindowTest : public BuiltInsFixture
    {
    protected:
        SettingsWindowTest() { gui.setController (&controller); }

        ~SettingsWindowTest() override
        {
            if (window != nullptr)
                window->setLookAndFeel (nullptr);
        }

        SettingsWindow& open()
        {
            window = std::make_unique<SettingsWindow> (&controller, &gui);
            window->setLookAndFeel (&lookAndFeel);
            window->setBounds (0, 0, 1370, 690);
            return *window;
        }

        /** The window with its rows made. */
        SettingsWindow& openFilled()
        {
            open().handleUpdateNowIfNeeded();
            return *window;
        }

        template <typename Row>
        Row& row (const juce::String& name)
        {
            auto* found = dynamic_cast<Row*> (findRow (*window, name));

            if (found == nullptr)
                throw std::runtime_error (("no such row: " + name).toStdString());

            return *found;
        }

        int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }
        void undo()     { controller.getCommandManager().undo(); drain(); }
        void redo()     { controller.getCommandManager().redo(); drain(); }

        /** Runs the message thread until the model OSC objects are there or gone, up to 5 s. */
        bool waitForModelOscObjects (bool present)
        {
            for (int i = 0; i < 5000 && (container->getModelOscAddress() != nullptr) != present; ++i)
            {
                juce::Thread::sleep (1);
                drain();
            }

            return (container->getModelOscAddress() != nullptr) == present;
        }

        GuiFactory gui;
        XandrelLookAndFeel lookAndFeel { &controller, &gui };
        std::unique_ptr<SettingsWindow> window;
    };

    enum class Kind { flag, number, text };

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
    auto& w = open();
    const juce::StringArray titles { "Optimize GUI for Mouse or Touch Interaction", "Feedback Detection",
                                     "Namespace Building - Global Switches",
                                     "Log incoming and outgoing messages, in Messages tab", "Model Event Communication" };

    // Title, then panel, section by section: 1, 2, 4, 5, 3.
    ASSERT_EQ (w.getNumChildComponents(), 10);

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

    w.handleUpdateNowIfNeeded();
    EXPECT_EQ (rowsOf (w.getPanel (SettingsWindow::modelEventSection)).size(), 12);
}

TEST_F (SettingsWindowTest, EverySectionHoldsItsRowsInOrderEachBoundToItsSetting)
{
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
            { "Outgoing Model Events IP: ", Kind::text, "modelEventsIP" },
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
                flag->setState (! before);
                EXPECT_EQ (static_cast<bool> (settings.getSetting (c.key)), ! before) << c.name;
            }
            else
            {
                auto* label = dynamic_cast<LabelPropertyComponent*> (row);
                ASSERT_NE (label, nullptr) << c.name;
                EXPECT_EQ (label->getText(), settings.getSetting (c.key).toString()) << c.name;

                const auto text = c.kind == Kind::number ? juce::String (++written) : "/typed/" + juce::String (c.key);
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
    struct Case { const char* row; const char* typed; juce::var stored; };
    const juce::var unchanged;

    openFilled();

    for (auto c : { Case { "Outgoing Model Events Port: ", "abc", unchanged },
                    Case { "Outgoing Model Events Port: ", "99999", unchanged },
                    Case { "Outgoing Model Events Port: ", "65536", unchanged },
                    Case { "Outgoing Model Events Port: ", "65535", 65535 },
                    Case { "Incoming Model Events Port: ", "-1", unchanged },
                    Case { "Incoming Model Events Port: ", "80 80", unchanged },
                    Case { "Incoming Model Events Port: ", "0", 0 },
                    Case { "Feedback Detect Threshold: ", "2.5", unchanged },
                    Case { "Feedback Detect Threshold: ", "-3", unchanged },
                    Case { "Feedback Detect Threshold: ", "15", 15 },
                    Case { "Feedback Detect Count: ", "thirty", unchanged },
                    Case { "Feedback Detect Count: ", "", unchanged },
                    Case { "Feedback Detect Count: ", "99999999999", unchanged },
                    Case { "Feedback Detect Count: ", "100000", 100000 } })
    {
        auto& r = row<LabelPropertyComponent> (c.row);
        const auto before = r.getText();
        const int stepsBefore = undoSteps();

        type (r.getLabel(), c.typed);
        drain();

        const auto key = juce::String (c.row).contains ("Outgoing") ? "modelEventsPort"
                       : juce::String (c.row).contains ("Incoming") ? "incomingModelPort"
                       : juce::String (c.row).contains ("Threshold") ? "feedbackThreshold" : "feedbackCount";
        const auto now = settings.getSetting (key);
        const auto expected = c.stored.isVoid() ? before : c.stored.toString();
        EXPECT_EQ (now.toString(), expected) << c.row << c.typed;
        EXPECT_EQ (r.getText(), expected) << c.row << c.typed;
        EXPECT_EQ (undoSteps() - stepsBefore, c.stored.isVoid() ? 0 : 1) << c.row << c.typed;
    }

    // What the engine reads.
    EXPECT_EQ (settings.getFeedbackCount(), 100000);
    EXPECT_EQ (settings.getFeedbackThreshold(), 15);
}

TEST_F (SettingsWindowTest, TextRowsStoreWhatWasTypedAtOnceAndFollowWritesFromOtherThreadsOnTheMessageThread)
{
    openFilled();
    auto& reset = row<SettingTextPropertyComponent> ("Reset Address Pattern: ");
    auto& ip = row<SettingTextPropertyComponent> ("Outgoing Model Events IP: ");

    type (reset.getLabel(), "Go Again");
    type (ip.getLabel(), "not an address");
    EXPECT_EQ (settings.getResetAddressPattern(), "Go Again");
    EXPECT_EQ (settings.getSetting ("modelEventsIP").toString(), "not an address");
    EXPECT_EQ (undoSteps(), 0);

    std::thread writer ([this] { settings.getResetAddressPatternValue().setValue ("From Elsewhere"); });
    writer.join();

    // Nothing is touched until the message thread runs the hop.
    EXPECT_EQ (reset.getText(), "Go Again");
    drain();
    EXPECT_EQ (reset.getText(), "From Elsewhere");
}

TEST_F (SettingsWindowTest, TheModelEventsFlagMakesAndDeletesTheModelOscObjectsAsOneUndoStep)
{
    settings.getIncomingModelPortValue().setValue (0);   // the system picks the port
    openFilled();
    auto& flag = row<BoolUndoablePropertyComponent> ("Enable Model Event sending and receiving: ");
    ASSERT_FALSE (flag.getState());
    ASSERT_EQ (container->getModelOscAddress(), nullptr);

    flag.setState (true);
    EXPECT_EQ (undoSteps(), 1);
    ASSERT_TRUE (waitForModelOscObjects (true));
    auto* location = container->getModelOscLocation();
    ASSERT_NE (location, nullptr);

    // The port the location bound is reported into the setting by its own thread, and the row follows.
    const int listening = location->waitUntilListening (2000);
    ASSERT_GT (listening, 0);
    drain();
    EXPECT_EQ (row<LabelPropertyComponent> ("Incoming Model Events Port: ").getText(), juce::String (listening));

    undo();
    EXPECT_TRUE (waitForModelOscObjects (false));
    EXPECT_FALSE (static_cast<bool> (settings.getSetting ("modelEventsSwitch")));
    EXPECT_FALSE (flag.getState());

    redo();
    EXPECT_TRUE (waitForModelOscObjects (true));
    EXPECT_TRUE (flag.getState());

    flag.setState (false);
    EXPECT_TRUE (waitForModelOscObjects (false));
}

//==============================================================================
namespace
{
    class HostedSettingsWindowTest : public MainFixture
    {
    protected:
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
    EXPECT_TRUE (main->getConsoleWindow().getIncomingNotice().isVisible());

    controller->getCommandManager().undo();
    drain();
    EXPECT_TRUE (main->getSettings().isIncomingLogOn());
    EXPECT_TRUE (incoming.isVisible());
    EXPECT_TRUE (flag->getState());
}

TEST_F (HostedSettingsWindowTest, TheSettingsWindowAsTheMainWindowShowsIt)
{
    start();
    drain();
    XandrelLookAndFeel lookAndFeel (controller, &guiFactory);
    main->setLookAndFeel (&lookAndFeel);
    auto& w = showSettings();

    // Every title and row lies inside what the main component shows.
    for (int s = 0; s < SettingsWindow::numSections; ++s)
    {
        const auto section = static_cast<SettingsWindow::Section> (s);
        auto parts = rowsOf (w.getPanel (section));
        parts.add (&w.getTitle (section));

        for (auto* part : parts)
        {
            const auto area = main->getLocalArea (part, part->getLocalBounds());
            EXPECT_TRUE (main->getLocalBounds().contains (area)) << part->getName() << " " << area.toString();
        }
    }

    juce::Image image (juce::Image::RGB, main->getWidth(), main->getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff000000));
        main->paintEntireComponent (g, true);
    }
    main->setLookAndFeel (nullptr);

    writeScreenshotImage (image, "settings-window");
}
