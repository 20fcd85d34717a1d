/*
 * Drives the whole application through its window, from start-up to quit, and checks what the user
 * and the disk would see. A test first puts the files the start should read into the settings
 * folder, then calls openWindow, and sets the prompt's answer before it triggers a quit. Results
 * that arrive through the message loop or the controller thread are awaited with pumpUntil or
 * waitForConsoleLine, while checks placed before any pumping show what has happened synchronously.
 * EmptyProject supplies a valid project file for the loading test.
 */
#include "ShellFixture.h"
#include "GuiTestSupport.h"

#include "support/EngineFixture.h"

#include "GUI/Components/FileWindow/FileWindow.h"
#include "GUI/XandrelLookAndFeel.h"

#include "Model/Model.h"
#include "Operations/WriteModel.h"
#include "SettingsModel.h"

namespace
{
    using MainWindow = ShellFixture;

    /** An empty project, written by the engine's own writer. */
    struct EmptyProject : public EngineFixture
    {
        // GoogleTest declares this pure virtual; the empty body lets a test construct the fixture
        // as an ordinary object.
        void TestBody() override {}

        // The fixture is constructed directly, so GoogleTest runs no SetUp for it: the controller
        // and model used here have to exist once the constructor is done.
        juce::Result write (const juce::File& file)
        {
            WriteModel writer (&controller);
            return writeModelFile (writer, file, *model);
        }
    };
}

TEST_F (MainWindow, OpensTitledAtItsMinimumSizeWithTheDefaultsAndTheUpdateCheck)
{
    openWindow();

    // The wildcard pins the fixed text around any date, and false makes the match case-sensitive.
    // The exact comparison below takes its date from the program itself, so the shape of the date
    // is checked separately.
    EXPECT_TRUE (window().getName().matchesWildcard ("QEL - QEL - Build date: * - Version: 0.13.0", false));
    const auto date = XandrelWindow::getBuildDateText();
    EXPECT_EQ (window().getName(), "QEL - QEL - Build date: " + date + " - Version: 0.13.0");
    juce::StringArray dateParts;
    dateParts.addTokens (date, " ", {});
    // JUCE keeps empty tokens, so a doubled space would give a fourth part. "5 Jan 2024" passes
    // with three; "05 Jan 2024" fails the leading-zero check that follows.
    ASSERT_EQ (dateParts.size(), 3) << date;
    EXPECT_FALSE (dateParts[0].startsWith ("0"));
    EXPECT_EQ (dateParts[2].length(), 4);

    auto* constrainer = window().getConstrainer();
    EXPECT_EQ (constrainer->getMinimumWidth(), 1120);
    EXPECT_EQ (constrainer->getMinimumHeight(), 690);
    EXPECT_EQ (constrainer->getMaximumWidth(), 32768);
    EXPECT_TRUE (window().isOnDesktop());

    // First start: default settings, the palette, the first console line.
    EXPECT_EQ (main().getSettings().getCellSize(), 50);
    EXPECT_EQ (main().getSettings().getNumPaletteColours(), 217);
    EXPECT_EQ (controller().getSettingsModel(), &main().getSettings());
    EXPECT_EQ (controller().getOwner(), static_cast<QelOwner*> (&main()));
    EXPECT_TRUE (waitForConsoleLine ("Notification: All systems nominal"));
    EXPECT_EQ (main().getDocumentTitle(), "zero_one");

    // Comparing the whole array fixes the order as well as the calls: everything is configured,
    // both shutdown callbacks included, before "init", and an extra call would fail too.
    EXPECT_EQ (updates->calls, juce::StringArray ({ "automatic 1", "appcast https://orvane.example/qel/appcast.xml",
                                                    "details Orvane|QEL|0.13.0", "can shutdown", "shutdown request",
                                                    "registry Software\\Halvorine\\Updates", "interval 3600", "init" }));
    EXPECT_EQ (updates->canShutdown(), 1);
}

TEST_F (MainWindow, ThePanelsAndTheEventStripPaintInTheProgramsLook)
{
    openWindow();
    // Waits out the start-up line first; arriving later, it would add a row below the ones this
    // test looks at.
    ASSERT_TRUE (waitForConsoleLine ("Notification: All systems nominal"));
    auto& console = main().getEventStrip().getConsole();
    EXPECT_NE (dynamic_cast<XandrelLookAndFeel*> (&main().getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<XandrelLookAndFeel*> (&console.getLookAndFeel()), nullptr);

    for (int i = 0; i < 5; ++i)
        main().addConsoleEntry (std::make_unique<ConsoleEntry> (ConsoleEntry::now (ConsoleEntry::notification, "row")));

    // The list shows them in its next frame: the newest row is selected, in the dark
    // highlight; the one above shows the list's own dark background; both in white text.
    const int last = console.getNumRows() - 1;
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return console.getSelectedRow() == last; }));
    const auto rowAt = [&console] (int row)
    {
        // The row position is asked for relative to the list, which is the coordinate space the
        // snapshot expects. With false the image is not clipped to the list, so pixel coordinates
        // count from the row's own corner.
        return console.createComponentSnapshot (console.getRowPosition (row, true), false);
    };
    const auto selected = rowAt (last), above = rowAt (last - 1);
    // Samples the background far to the right of the short text. The row must be wider than 600
    // pixels, because JUCE returns a transparent colour for a pixel outside the image.
    EXPECT_EQ (selected.getPixelAt (600, 2), juce::Colour (0xff2d2d2d));
    EXPECT_EQ (above.getPixelAt (600, 2), juce::Colour (0xff232323));
    EXPECT_EQ (console.findColour (juce::ListBox::textColourId), juce::Colour (0xffffffff));
}

TEST_F (MainWindow, TheUpdatersShutdownRequestOnlyPostsTheQuit)
{
    openWindow();
    prompts->saveAnswer = juce::FileBasedDocument::userCancelledSave;

    // Calls the registered callback from a foreign thread, as an updater may. Joining before the
    // check shows that the call returned without asking anything; the question appears once the
    // message loop is pumped.
    std::thread updaterThread (updates->shutdownRequest);
    updaterThread.join();
    EXPECT_EQ (prompts->saveQuestions, 0);

    EXPECT_TRUE (MessageLoop::pumpUntil ([this] { return prompts->saveQuestions == 1; }));
    EXPECT_FALSE (controller().isShuttingDown());
}

TEST_F (MainWindow, ACancelledSaveKeepsTheProgramRunningWithTheFilePanelClosed)
{
    openWindow();
    prompts->saveAnswer = juce::FileBasedDocument::userCancelledSave;
    auto& file = main().getButton ("File");
    clickButton (file);
    ASSERT_TRUE (main().getFileWindow()->isVisible());

    // Runs the close synchronously, so the question is already counted on the next line without
    // pumping.
    window().closeButtonPressed();
    EXPECT_EQ (prompts->saveQuestions, 1);
    EXPECT_FALSE (controller().isShuttingDown());
    EXPECT_NE (app->getMainWindow(), nullptr);
    // A quit that goes on writes the settings file, so its absence shows that the cancelled one
    // stopped before that step.
    EXPECT_FALSE (main().getSettingsFile().exists());
    EXPECT_FALSE (main().getFileWindow()->isVisible());
    EXPECT_FALSE (file.getToggleState());
    EXPECT_EQ (main().getPanelMode(), MainComponent::liveMode);
}

TEST_F (MainWindow, TheFilePanelsExitAsksTheQuitOnceTheQueueIsDrained)
{
    openWindow();
    main().changed();
    prompts->saveAnswer = juce::FileBasedDocument::userCancelledSave;
    auto& file = main().getButton ("File");
    clickButton (file);

    auto& exit = main().getFileWindow()->getButton ("Exit");
    clickButton (exit);
    // The click closes the panel at once but only posts the quit. The count is therefore still 0
    // here and becomes 1 after pumping.
    EXPECT_FALSE (main().getFileWindow()->isVisible());
    EXPECT_EQ (prompts->saveQuestions, 0);

    EXPECT_TRUE (MessageLoop::pumpUntil ([this] { return prompts->saveQuestions == 1; }));
    EXPECT_FALSE (controller().isShuttingDown());
    EXPECT_NE (app->getMainWindow(), nullptr);
}

TEST_F (MainWindow, DiscardingTheChangesQuitsWithoutWritingTheProject)
{
    folder.createDirectory();
    const auto project = folder.getChildFile ("show.qel");
    // The text is a marker, not a project. setFile names the document without reading it, so the
    // marker survives unless something saves over it.
    project.replaceWithText ("as it was");
    openWindow();
    main().setFile (project);
    main().changed();

    prompts->saveAnswer = juce::FileBasedDocument::savedOk;   // "Discard changes"
    // An empty fallback keeps the delayed forced quit from ending the test process.
    app->setFallbackQuit ([] {});
    app->systemRequestedQuit();

    EXPECT_TRUE (controller().isShuttingDown());
    // The prompt's savedOk means the quit may go on, not that a save took place; the untouched
    // marker tells the two apart.
    EXPECT_EQ (project.loadFileAsString(), "as it was");
}

TEST_F (MainWindow, AQuitWithoutAskingWritesUnsavedChangesToTheRecoveryFileNeverToTheDocument)
{
    folder.createDirectory();
    const auto project = folder.getChildFile ("show.qel");
    project.replaceWithText ("as it was");
    const auto recovery = folder.getChildFile ("Recovery.qel");
    // Old contents are put in place so that finding the model's tag afterwards proves the file was
    // replaced.
    recovery.replaceWithText ("an older recovery");
    openWindow();
    main().setFile (project);
    main().changed();
    app->setFallbackQuit ([] {});

    app->quitWithoutAsking();

    EXPECT_EQ (prompts->saveQuestions, 0);
    EXPECT_TRUE (controller().isShuttingDown());
    EXPECT_EQ (project.loadFileAsString(), "as it was");
    // Writing the recovery must not make it the current document, or the next save would go there
    // instead of to the project.
    EXPECT_EQ (main().getFile(), project);
    EXPECT_TRUE (recovery.loadFileAsString().contains ("<Xandrel-Model")) << recovery.loadFileAsString();
    EXPECT_TRUE (consoleLines().contains ("Notification: The unsaved changes were written to " + recovery.getFullPathName()))
        << consoleLines().joinIntoString ("\n");
    EXPECT_TRUE (main().getSettingsFile().existsAsFile());

    // Asked again while shutting down: nothing more.
    app->quitWithoutAsking();
    app->systemRequestedQuit();
    EXPECT_EQ (prompts->saveQuestions, 0);
}

TEST_F (MainWindow, TheRecoveryFileIsNeverTheOpenDocumentAndNoneIsWrittenWithoutChanges)
{
    folder.createDirectory();
    openWindow();
    const auto recovery = folder.getChildFile ("Recovery.qel");
    EXPECT_EQ (main().getRecoveryFile(), recovery);

    // A recovery file opened as the project is the user's file now.
    recovery.replaceWithText ("opened");
    main().setFile (recovery);
    EXPECT_EQ (main().getRecoveryFile(), folder.getChildFile ("Recovery-2.qel"));

    // JUCE's setFile marks the document as changed when the file differs, so the flag is cleared
    // after it. In the other order the quit would have changes to recover.
    main().setChangedFlag (false);
    app->setFallbackQuit ([] {});
    app->quitWithoutAsking();
    EXPECT_TRUE (controller().isShuttingDown());
    EXPECT_EQ (recovery.loadFileAsString(), "opened");
    EXPECT_FALSE (folder.getChildFile ("Recovery-2.qel").exists());
}

TEST_F (MainWindow, ASaveThatFailsLetsNoQuitGoOn)
{
    folder.createDirectory();
    // A file where the folder should be: no write can succeed, whoever runs the test.
    const auto locked = folder.getChildFile ("locked");
    locked.replaceWithText ("not a folder");
    openWindow();
    main().setFile (locked.getChildFile ("show.qel"));
    main().changed();

    // Makes the prompt carry out the save, so the quit depends on whether the write succeeds.
    prompts->answerSave = true;
    window().closeButtonPressed();

    EXPECT_FALSE (controller().isShuttingDown());
    // The flag has to survive the failed write; cleared, it would let a later quit drop the
    // changes.
    EXPECT_TRUE (main().hasChangedSinceSaved());
    EXPECT_FALSE (locked.getChildFile ("show.qel").exists());
    EXPECT_TRUE (MessageLoop::pumpUntil ([this] { return consoleLines().joinIntoString ("\n").contains ("Error:"); }))
        << consoleLines().joinIntoString ("\n");
    for (auto& line : consoleLines())
        EXPECT_FALSE (line.contains ("File Saved")) << line;
}

TEST_F (MainWindow, AQuitWritesTheSettingsFilesAndEndsEvenWhenTheControllerThreadDoesNot)
{
    openWindow();
    // Changed after the start, so 7100 in the file shows that the running settings were written,
    // not those read at start-up.
    main().getSettings().getModelEventsPortValue().setValue (7100);
    int fallbackQuits = 0;
    app->setFallbackQuit ([&] { ++fallbackQuits; });

    app->systemRequestedQuit();
    EXPECT_TRUE (controller().isShuttingDown());
    EXPECT_EQ (prompts->saveQuestions, 1);

    auto xml = juce::parseXML (main().getSettingsFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("modelEventsPort"), 7100);
    EXPECT_TRUE (main().getPropertiesFile()->getFile().existsAsFile());
    EXPECT_EQ (main().getPropertiesFile()->getValue ("WindowState"), window().getWindowStateAsString());

    // The controller thread stops the locations and ends (here: without ending the loop).
    EXPECT_TRUE (MessageLoop::pumpUntil ([this] { return controllerQuit.load(); }));

    // A second request while shutting down asks nothing.
    app->systemRequestedQuit();
    EXPECT_EQ (prompts->saveQuestions, 1);

    // Nothing ended the loop: the fallback does, a few seconds after the shutdown.
    EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return fallbackQuits == 1; }, XandrelApplication::quitFallbackMs + 3000));
}

TEST_F (MainWindow, SettingsComeFromTheSettingsFolder)
{
    folder.createDirectory();
    folder.getChildFile ("Settings.xml").replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>
<Whatever cellSize="60" treeWidth="300" outgoingingLogSwitch="0"/>)");
    openWindow();

    EXPECT_EQ (main().getSettings().getCellSize(), 60);
    // The 300 in the file comes out as 200, while the cell size of 60 is kept: a stored value is
    // not taken over unchecked.
    EXPECT_EQ (main().getSettings().getTreeWidth(), 200);
    EXPECT_FALSE (main().getSettings().isOutgoingLogOn());
}

TEST_F (MainWindow, SettingsThatAreNoXmlStartFromTheDefaults)
{
    folder.createDirectory();
    // Ends inside an attribute, so parsing fails and the values match those of a first start: cell
    // size 50 and 217 colours.
    folder.getChildFile ("Settings.xml").replaceWithText ("<Whatever cellSize=");
    openWindow();

    EXPECT_EQ (main().getSettings().getCellSize(), 50);
    EXPECT_EQ (main().getSettings().getNumPaletteColours(), 217);
}

TEST_F (MainWindow, TheStartupDocumentIsLoadedAndALoadLeavesItUnchanged)
{
    folder.createDirectory();
    // The upper-case ending shows that the extension is matched without regard to case.
    const auto project = folder.getChildFile ("Show.QEL");
    ASSERT_TRUE (EmptyProject().write (project).wasOk());

    // The path is passed in quotes, as a command line does for paths with spaces; the file
    // compared below must come out without them.
    openWindow ("\"" + project.getFullPathName() + "\"");
    ASSERT_TRUE (waitForConsoleLine ("Loaded: All systems nominal")) << consoleLines().joinIntoString ("\n");
    EXPECT_EQ (main().getFile(), project);
    ASSERT_NE (controller().getModel(), nullptr);
    // Gives late change messages time to arrive, since checking at once could pass before one of
    // them sets the flag.
    MessageLoop::pumpFor (50);
    EXPECT_FALSE (main().hasChangedSinceSaved());
    EXPECT_EQ (main().getDocumentTitle(), "Show.QEL");

    // A change after the load counts.
    controller().markDocumentChanged();
    EXPECT_TRUE (MessageLoop::pumpUntil ([this] { return main().hasChangedSinceSaved(); }));
}

TEST_F (MainWindow, AStartupFileThatIsNotOpenedIsNamedInOneWarning)
{
    folder.createDirectory();
    const auto notes = folder.getChildFile ("notes.txt");
    notes.replaceWithText ("x");

    openWindow (notes.getFullPathName());
    const auto warning = "Warning: The start-up file \"" + notes.getFullPathName()
                         + "\" was not opened: it does not end in \".qel\"";
    ASSERT_TRUE (waitForConsoleLine (warning)) << consoleLines().joinIntoString ("\n");
    // Leaves time for a second warning to turn up before the lines are counted.
    MessageLoop::pumpFor (50);

    int warnings = 0;
    for (auto& line : consoleLines())
        warnings += line.contains ("start-up file") ? 1 : 0;

    EXPECT_EQ (warnings, 1);
    EXPECT_EQ (main().getFile(), juce::File());
}

TEST_F (MainWindow, AFileThatCannotBeReadKeepsTheOpenDocument)
{
    folder.createDirectory();
    const auto project = folder.getChildFile ("broken.qel");
    project.replaceWithText ("<Xandrel-Model");

    openWindow (project.getFullPathName());
    // Taken before the refusal is awaited, so the later comparison shows whether the failed load
    // replaced the model.
    auto* openModel = controller().getModel();
    // Cut off inside its first tag: refused by the parser.
    EXPECT_TRUE (waitForConsoleLine ("is not an XML document (Error parsing start element tag at byte 13)."))
        << consoleLines().joinIntoString ("\n");
    // The message can come before the load has wound down, so this also waits until the panels are
    // back.
    EXPECT_TRUE (MessageLoop::pumpUntil ([this] { return ! controller().isLoading() && ! main().arePanelsTornDown(); }));
    EXPECT_EQ (controller().getModel(), openModel);

    // Nothing was read: no success is announced, the document is neither this file nor changed.
    MessageLoop::pumpFor (50);
    for (auto& line : consoleLines())
        EXPECT_FALSE (line.contains ("Loaded:")) << line;
    EXPECT_FALSE (main().hasChangedSinceSaved());
    EXPECT_EQ (main().getFile(), juce::File());
    EXPECT_EQ (main().getDocumentTitle(), "zero_one");
}

TEST_F (MainWindow, FullScreenHidesTheTitleBarAndGivesItsHeightBack)
{
    openWindow();
    // JUCE reports a height of 0 under a native title bar, which would make the checks below
    // meaningless. The explicit 26 is the value that leaving full screen must restore.
    window().setUsingNativeTitleBar (false);
    window().setTitleBarHeight (26);

    main().setFullScreen (true);
    EXPECT_TRUE (window().isFullScreen());
    EXPECT_EQ (window().getTitleBarHeight(), 0);

    main().setFullScreen (false);
    EXPECT_FALSE (window().isFullScreen());
    EXPECT_EQ (window().getTitleBarHeight(), 26);
}
