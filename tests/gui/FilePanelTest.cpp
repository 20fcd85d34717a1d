#include "GuiTestSupport.h"
#include "MainFixture.h"

#include "GUI/Components/FileWindow/FileWindow.h"
#include "GUI/Components/FileWindow/PickFile.h"
#include "GUI/Components/FileWindow/PickFileComponent.h"
#include "GUI/Components/FileWindow/PickFileRoot.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Model/Presets/GlobalPreset.h"

namespace
{
    class FilePanelTest : public MainFixture
    {
    protected:
        // Looked up afresh on each call, because a reset, a load or buildPanels() replaces the
        // window and a kept reference would dangle.
        FileWindow& panel() { return *main->getFileWindow(); }

        /** Opens the file panel with the File button, then clicks the panel's button. */
        void press (const juce::String& text)
        {
            // The File button toggles the panel, so clicking it while the panel is open would
            // close it.
            if (! panel().isVisible())
                click (main->getButton ("File"));

            ASSERT_TRUE (panel().isVisible());
            auto& button = panel().getButton (text);
            // Guards against a lookup that returns a different button from the one named.
            ASSERT_EQ (button.getButtonText(), text);
            clickButton (button);
        }

        bool saveEnabled() { return panel().getButton ("Save (ctrl+s)").isEnabled(); }

        /** What the document's change messages tell the panel. */
        void deliverDocumentChanges() { main->dispatchPendingMessages(); }

        juce::StringArray recentRows()
        {
            juce::StringArray rows;
            auto& root = panel().getRecentFilesRoot();

            for (int i = 0; i < root.getNumSubItems(); ++i)
                rows.add (dynamic_cast<PickFile*> (root.getSubItem (i))->getFullPath());

            return rows;
        }

        void selectAState (const juce::String& name)
        {
            auto* preset = new GlobalPreset (name, controller, true);
            controller->addPreset (preset, -1);
            controller->getSelector().selectPreset (preset);
        }
    };
}

TEST_F (FilePanelTest, SaveIsEnabledExactlyWhileTheDocumentHasUnsavedChanges)
{
    start();
    drain();
    EXPECT_FALSE (saveEnabled());

    // changed() only queues a change message, so the button is read after the message has been
    // dispatched.
    main->changed();
    deliverDocumentChanges();
    EXPECT_TRUE (saveEnabled());

    main->setChangedFlag (false);
    deliverDocumentChanges();
    EXPECT_FALSE (saveEnabled());

    // A panel made again while changes are unsaved (touch mode, the end of a merge) offers
    // the save at once.
    main->changed();
    deliverDocumentChanges();
    // No message is delivered after the rebuild: the new panel has to read the unsaved state while
    // it is being made.
    main->destroyPanels();
    main->buildPanels();
    EXPECT_TRUE (saveEnabled());
}

TEST_F (FilePanelTest, ResetAsksOnlyAboutUnsavedChangesAndClosesThePanelWhateverTheAnswer)
{
    start();
    drain();

    struct Case { const char* name; bool unsaved; bool confirm; bool resets; int questions; };

    // The question depends on unsaved changes, and the answer matters only if it is asked: the
    // first case is prepared with a refusal and still resets.
    for (auto c : { Case { "nothing unsaved", false, false, true, 0 },
                    Case { "unsaved, cancelled", true, false, false, 1 },
                    Case { "unsaved, confirmed", true, true, true, 1 } })
    {
        SCOPED_TRACE (c.name);

        if (c.unsaved)
            main->changed();

        prompts.resetQuestions = 0;
        prompts.resetAnswer = c.confirm;
        auto* before = controller->getModel();
        // A SafePointer turns null when its component is deleted, so after draining it tells
        // whether the panel that asked was replaced.
        juce::Component::SafePointer<FileWindow> shown (&panel());

        press ("Reset");
        // Checked before draining: the panel closes and the question is asked during the press,
        // while the model is replaced only in drain().
        EXPECT_FALSE (shown->isVisible());
        EXPECT_FALSE (main->getButton ("File").getToggleState());
        EXPECT_EQ (prompts.resetQuestions, c.questions);
        drain();

        EXPECT_EQ (controller->getModel() != before, c.resets);
        // The reset made new panels; the one that asked is gone and nothing reached it.
        EXPECT_EQ (shown == nullptr, c.resets);
        EXPECT_FALSE (main->arePanelsTornDown());
        // The engine routes again after it (the loading of the reset ended).
        EXPECT_FALSE (controller->isLoading());
        // A refused reset keeps the unsaved changes, and a reset that ran leaves a document
        // without any. The flag is cleared next so that the following case starts clean.
        EXPECT_EQ (main->hasChangedSinceSaved(), ! c.resets);
        main->setChangedFlag (false);
    }

    // Two of the three cases reset, and each logs its event once.
    EXPECT_EQ (countEvents ("Reset: All systems nominal"), 2);
}

TEST_F (FilePanelTest, LoadLoadsTheChosenFileOnceAndTheLabelsShowItsNameAndFolder)
{
    const auto project = writeProject ("show.qel");
    start();
    drain();
    EXPECT_EQ (panel().getCurrentFileLabel().getText(), "None");

    prompts.fileToOpen = project;
    auto* before = controller->getModel();
    int swaps = 0;
    press ("Load...");
    EXPECT_FALSE (panel().isVisible());

    // Draining ten times gives a load that was queued twice the chance to show itself. The model
    // is compared with the one from the round before, so each replacement counts once and a second
    // load would make swaps 2.
    for (int i = 0; i < 10; ++i)
    {
        drain();
        swaps += controller->getModel() != before ? 1 : 0;
        before = controller->getModel();
    }

    EXPECT_EQ (swaps, 1);
    EXPECT_EQ (countEvents ("Loaded: All systems nominal"), 1);
    // A recorded chooser reads mode, title, pattern and starting file, parted by bars. Nothing
    // after the last bar means no starting file.
    EXPECT_EQ (prompts.choosers, juce::StringArray ({ "open|Choose a QEL project to load|*.qel|" }));
    EXPECT_EQ (panel().getCurrentFileLabel().getText(), "show.qel");
    EXPECT_EQ (panel().getCurrentFolderLabel().getText(), folder.getFullPathName());

    // A cancelled chooser posts nothing.
    prompts.fileToOpen = juce::File();
    press ("Load...");
    // The queue is read without draining, since draining would empty it and hide an action that
    // had been posted.
    EXPECT_EQ (controller->getGuiQueueSize(), 0);
}

TEST_F (FilePanelTest, NamesAndFoldersSplitAtTheLastSlash)
{
    struct Case { const char* path; const char* name; const char* folder; };

    // For /show.qel the last slash is also the first character, and the folder is then the root
    // and not empty. A backslash does not split, so the whole Windows path is taken as the name
    // and the folder stays empty.
    for (auto c : { Case { "/home/ops/shows/Opening Night.qel", "Opening Night.qel", "/home/ops/shows" },
                    Case { "/show.qel", "show.qel", "/" },
                    Case { "show.qel", "show.qel", "" },
                    Case { "C:\\Shows\\show.qel", "C:\\Shows\\show.qel", "" } })
    {
        SCOPED_TRACE (c.path);
        EXPECT_EQ (FileWindow::fileNameOf (c.path), c.name);
        EXPECT_EQ (FileWindow::folderOf (c.path), c.folder);
    }
}

TEST_F (FilePanelTest, RecentFilesAreListedAnewEachTimeThePanelShowsAndAClickWithoutDragLoads)
{
    const auto older = writeProject ("older.qel");
    const auto newer = writeProject ("newer.qel");
    start();
    drain();
    // The older file is added first; the list shows the latest addition on top, so the expected
    // order is the reverse.
    main->getSettings().getRecentFiles().addFile (older);
    main->getSettings().getRecentFiles().addFile (newer);

    click (main->getButton ("File"));
    EXPECT_EQ (recentRows(), juce::StringArray (newer.getFullPathName(), older.getFullPathName()));

    // A file deleted on disk is gone the next time the panel shows.
    click (main->getButton ("File"));
    // The file is deleted while the panel is closed, so the list can lose it only by being built
    // again when the panel opens.
    older.deleteFile();
    click (main->getButton ("File"));
    ASSERT_EQ (recentRows(), juce::StringArray ({ newer.getFullPathName() }));

    auto* item = dynamic_cast<PickFile*> (panel().getRecentFilesRoot().getSubItem (0));
    // The row component is made by hand, without waiting for the tree to build it, so the test
    // owns it and can send it mouse events directly.
    auto row = item->createItemComponent();
    auto* fileRow = dynamic_cast<PickFileComponent*> (row.get());
    ASSERT_NE (fileRow, nullptr);
    row->setBounds (0, 0, 300, 50);
    EXPECT_EQ (fileRow->getFileNameLabel().getText(), "newer.qel");
    EXPECT_EQ (fileRow->getFolderLabel().getText(), folder.getFullPathName());

    // Pressed, dragged and released: nothing is loaded.
    fileRow->mouseUp (mouseEventOn (*row, { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier, 1, true));
    drain();
    // The shorter text matches any load event, whatever its result.
    EXPECT_EQ (countEvents ("Loaded:"), 0);

    fileRow->mouseUp (mouseEventOn (*row, { 10.0f, 10.0f }));
    row.reset();   // the tree would delete it with the panels
    drain();
    EXPECT_EQ (countEvents ("Loaded: All systems nominal"), 1);
    EXPECT_EQ (main->getFile(), newer);
}

TEST_F (FilePanelTest, TheChoosersAskWithTheirTitlesAndPatternsAndACancelPostsNothing)
{
    const auto recent = writeProject ("recent.qel");
    start();
    drain();
    main->getSettings().getRecentFiles().addFile (recent);

    // Each case names a button and the full chooser record expected from it. No file is prepared
    // as an answer, so each chooser counts as cancelled and nothing may reach the queue.
    struct Case { const char* button; juce::String chooser; };

    for (const auto& c : { Case { "Merge...", "open|Choose file to merge with|*.qel;|" },
                           Case { "Load State...", "open|Choose Preset file to open|*.state;|" },
                           Case { "Save Selected State...", "save|Choose state file to save|*.state;|" },
                           // Save As starts from the most recent file.
                           Case { "Save As...", "save|Save QEL project|*.qel|" + recent.getFullPathName() } })
    {
        SCOPED_TRACE (c.button);
        // The recorder adds up its calls, so it is emptied to leave just the chooser of this
        // button.
        prompts.choosers.clear();
        press (c.button);
        EXPECT_EQ (prompts.choosers, juce::StringArray (c.chooser));
        EXPECT_EQ (controller->getGuiQueueSize(), 0);
        EXPECT_FALSE (panel().isVisible());
    }
}

TEST_F (FilePanelTest, AFailedSaveAsLeavesTheDocumentAndTheLabelsOnTheOldFile)
{
    const auto project = writeProject ("show.qel");
    start();
    drain();
    main->loadDocument (project);
    drain();
    ASSERT_EQ (panel().getCurrentFileLabel().getText(), "show.qel");

    // A folder that is a file: nothing can be written under it.
    const auto blocked = folder.getChildFile ("blocked");
    blocked.replaceWithText ("a file, not a folder");
    // The document must have unsaved changes here, because the failed save is expected to leave
    // them marked as unsaved.
    main->changed();
    prompts.fileToSave = blocked.getChildFile ("new.qel");
    press ("Save As...");
    drain();

    EXPECT_EQ (prompts.warnings.size(), 1);
    EXPECT_EQ (main->getFile(), project);
    EXPECT_EQ (panel().getCurrentFileLabel().getText(), "show.qel");
    EXPECT_EQ (panel().getCurrentFolderLabel().getText(), folder.getFullPathName());
    EXPECT_TRUE (main->hasChangedSinceSaved());

    // The next save writes the old file; a save that works moves both.
    project.replaceWithText ("stale");
    EXPECT_EQ (main->saveInteractively(), juce::FileBasedDocument::savedOk);
    EXPECT_TRUE (project.loadFileAsString().contains ("Xandrel-Model"));
    EXPECT_EQ (panel().getCurrentFileLabel().getText(), "show.qel");

    main->changed();
    prompts.fileToSave = folder.getChildFile ("new.qel");
    press ("Save As...");
    drain();
    EXPECT_EQ (main->getFile(), folder.getChildFile ("new.qel"));
    EXPECT_EQ (panel().getCurrentFileLabel().getText(), "new.qel");
}

TEST_F (FilePanelTest, SaveSelectedStateProposesTheStatesNameAndLeavesTheDocumentAlone)
{
    const auto project = folder.getChildFile ("show.qel");
    start();
    drain();
    ASSERT_EQ (main->saveAs (project, false, false, false), juce::FileBasedDocument::savedOk);
    // saveAs() is called on the document and not through the panel, so the panel is told to
    // refresh its label.
    panel().showCurrentFile();
    deliverDocumentChanges();

    struct Case { const char* state; const char* file; juce::File proposed; bool written; };

    // With no state selected the chooser gets no proposal and nothing is written, although a file
    // is chosen. With Encore selected the proposal is that name in the working directory, without
    // an extension.
    for (const auto& c : { Case { nullptr, "none.state", juce::File(), false },
                           Case { "Encore", "encore.state", juce::File::getCurrentWorkingDirectory().getChildFile ("Encore"),
                                  true } })
    {
        SCOPED_TRACE (c.file);

        // Nothing takes the selection back, so the case without a state has to come first.
        if (c.state != nullptr)
            selectAState (c.state);

        deliverDocumentChanges();
        // Adding a state may itself mark the document as changed, so the button is compared with
        // its state just before the press and not with a fixed value.
        const bool saveWasEnabled = saveEnabled();
        prompts.choosers.clear();
        prompts.fileToSave = folder.getChildFile (c.file);

        press ("Save Selected State...");
        // The text after the last bar is the proposed path; an empty juce::File has an empty one.
        EXPECT_EQ (prompts.choosers[0].fromLastOccurrenceOf ("|", false, false), c.proposed.getFullPathName());
        drain();
        deliverDocumentChanges();

        EXPECT_EQ (prompts.fileToSave.existsAsFile(), c.written);
        EXPECT_EQ (main->getFile(), project);
        EXPECT_EQ (panel().getCurrentFileLabel().getText(), "show.qel");
        EXPECT_EQ (saveEnabled(), saveWasEnabled);
    }
}

TEST_F (FilePanelTest, DocumentationWarnsOfAMissingManualAndHandsAPresentOneToTheLauncher)
{
    start();
    drain();

    struct Case { const char* name; std::function<void()> prepare; bool opens; };

    // The cases build on each other: the second puts a folder at the manual's path, which counts
    // as missing, and the third has to delete that folder before a file can be written there.
    for (const auto& c : { Case { "missing", [] {}, false },
                           Case { "a folder", [this] { launcher.manual.createDirectory(); }, false },
                           Case { "present", [this] { launcher.manual.deleteRecursively();
                                                      launcher.manual.replaceWithText ("%PDF-1.4"); }, true } })
    {
        SCOPED_TRACE (c.name);
        c.prepare();
        prompts.warnings.clear();
        launcher.opened.clear();

        press ("Documentation");

        // Exactly one of the two happens: a warning with nothing opened, or the manual opened with
        // no warning.
        EXPECT_EQ (prompts.warnings, c.opens ? juce::StringArray() : juce::StringArray ("Help file does not exist!"));
        EXPECT_EQ (launcher.opened, c.opens ? juce::StringArray (launcher.manual.getFullPathName()) : juce::StringArray());
    }
}

TEST_F (FilePanelTest, ActionsRunWhenTheQueueIsDrainedAndNotAtAllOnceThePanelIsGone)
{
    start();
    drain();

    press ("Full Screen");
    // The press has only queued the action; it runs in the next line.
    EXPECT_FALSE (main->isFullScreen());
    controller->processGuiQueue (1.0e9);
    EXPECT_TRUE (main->isFullScreen());

    // Posted, then the panels go (a load begins) before the queue is drained.
    press ("Full Screen");
    // Full screen is already on, so this check relies on a second action switching it off. The
    // action belongs to the panel just destroyed and must not run for its successor.
    main->destroyPanels();
    main->buildPanels();
    drain();
    EXPECT_TRUE (main->isFullScreen());

    // Without a model nothing runs either.
    press ("Full Screen");
    auto* model = controller->getModel();
    // The model is taken out just while the queue is drained and put back afterwards, because the
    // rest of the fixture still needs it.
    controller->setModel (nullptr);
    drain();
    controller->setModel (model);
    EXPECT_TRUE (main->isFullScreen());
}

TEST_F (FilePanelTest, EveryButtonClosesThePanelAndUpdatesAreCheckedThroughTheService)
{
    start();
    drain();

    for (int i = 0; i < FileWindow::numButtons; ++i)
    {
        // The list has to name every button up to numButtons. Past its end StringArray gives an
        // empty string, which matches no caption here.
        const juce::StringArray texts { "Reset", "Save (ctrl+s)", "Save As...", "Load...", "Merge...", "Load State...",
                                        "Save Selected State...", "Check for Updates...", "Full Screen",
                                        "Documentation", "Exit" };
        SCOPED_TRACE (texts[i]);
        if (texts[i] == "Save (ctrl+s)")
        {
            main->changed(); // a user can press Save only while there is something to save
            deliverDocumentChanges();
        }
        press (texts[i]);
        EXPECT_FALSE (panel().isVisible());
        EXPECT_FALSE (main->getButton ("File").getToggleState());
        EXPECT_EQ (main->getPanelMode(), MainComponent::liveMode);
        // Drained on each pass so that an action is finished, with any panels it replaces, before
        // the next button is looked up.
        drain();
    }

    // The update button asks the service once, and no other button calls it.
    EXPECT_EQ (updates.calls, juce::StringArray ("check"));
}

TEST_F (FilePanelTest, TheFilePanelWithACurrentFileAndRecentFiles)
{
    const auto project = writeProject ("Opening Night.qel");
    const auto other = writeProject ("Rehearsal.qel");
    start();
    drain();
    main->getSettings().getRecentFiles().addFile (other);
    main->loadDocument (project);
    drain();

    XandrelLookAndFeel lookAndFeel (controller, &guiFactory);
    main->setLookAndFeel (&lookAndFeel);
    click (main->getButton ("File"));
    // Only one file was added by hand; the second row comes from loading the project.
    ASSERT_EQ (recentRows().size(), 2);
    MessageLoop::pumpFor (50);   // the tree makes its rows

    juce::Image image (juce::Image::RGB, main->getWidth(), main->getHeight(), true);
    {
        juce::Graphics g (image);
        // The image starts black, so the grey pixel checked below can come only from the painted
        // panel.
        g.fillAll (juce::Colour (0xff000000));
        main->paintEntireComponent (g, true);
    }
    // The look and feel is local and dies at the end of the test, while the main component lives
    // on in the fixture, so it is taken off first.
    main->setLookAndFeel (nullptr);

    EXPECT_EQ (image.getPixelAt (697, 400), juce::Colour (0xff191919));   // the left panel beside the list
    writeScreenshotImage (image, "file-panel");
}
