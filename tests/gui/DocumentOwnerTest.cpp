/*
 * Takes the owner of the document through its life: first start, save, load, merge, reset,
 * shutdown and deletion. A load or reset is posted and then passes between two queues: the message
 * thread begins it, the controller thread reads the file and swaps the model, and the message
 * thread then sets the file and the recent list. Most tests let drain() carry this to the end,
 * while those that look at a state in between run processGuiQueue() or drainControllerQueues() by
 * hand. What the user would have answered comes from prompts, and results are read from the event
 * texts, the files and the model.
 */
#include "MainFixture.h"

#include "Model/Addresses/InternalAddress.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Node.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagInstance.h"
#include "Model/TypeTagString.h"
#include "OSC/OscMessage.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/ProjectFormat.h"
#include "Operations/ValueChangeMessage.h"
#include "Program/MockModelStateBroadcaster.h"

#include <fstream>
#include <thread>
#include "support/UnderSanitizer.h"


namespace
{
    using DocumentOwnerTest = MainFixture;

    /** Notes what the files hold when the shutdown is announced. */
    struct ShutdownProbe : public Controller::Listener
    {
        ShutdownProbe (MainComponent& m) : main (m) {}

        // The state is read during the callback, because the files may be written as soon as it
        // returns.
        void shutdownRequested() override
        {
            seen.add ("shutdownRequested");
            seen.add (main.getPropertiesFile()->containsKey ("WindowState") ? "WindowState set" : "no WindowState");
            seen.add (main.getSettingsFile().existsAsFile() ? "Settings.xml" : "no Settings.xml");
            seen.add ("queued " + juce::String (main.getController().getControllerQueueSize()));
        }

        MainComponent& main;
        juce::StringArray seen;
    };

    Model* modelOf (MainComponent& main) { return main.getController().getModel(); }

    int numberOfStates (Model& model) { return model.getList (Model::statesList)->getNumChildren(); }

    juce::StringArray recentFiles (MainComponent& main)
    {
        return main.getSettings().getRecentFiles().getAllFilenames();
    }

    /** A free UDP port on this machine. */
    int freePort()
    {
        juce::DatagramSocket probe;
        // Port 0 lets the system choose an unused port. The socket closes when probe goes out of
        // scope, so the caller can bind the number itself.
        probe.bindToPort (0);
        return probe.getBoundPort();
    }

    /** A model address "Fader" on its own internal location, a node "mix/level" of
        signature "f" and a source instance. */
    AddressInstance* addInternalFader (Model& model, Controller& c)
    {
        // The lock is held while the whole tree is built, from the root down to the type tag. The
        // instance comes last, since it needs the address, the node and the string to exist.
        const juce::ScopedLock sl (c.getModelLock());
        auto* ns = new NodeRoot ("Mix NS", Node::continuous, 3, &c, true);
        model.insertNodeRoot (ns, -1);
        auto* mix = new Node ("mix", Node::continuous, 3, &c, true);
        ns->insertSubNode (mix, -1);
        auto* level = new Node ("level", Node::continuous, 3, &c, true);
        mix->insertSubNode (level, -1);
        auto* tts = new TypeTagString ("Sig", &c, true);
        level->addTypeTagString (tts);
        auto* tag = new TypeTag (0, "value", &c);
        tag->setType ("f");
        tts->addTypeTag (tag);

        auto* fader = new InternalAddress ("Fader", &c, true);
        fader->setNode (level, true);
        model.insertAddress (fader, -1);
        auto* receiving = new AddressInstance (fader, level, tts, "AI", &c, AddressInstance::sourceSide);
        fader->addAddressInstance (receiving);
        return receiving;
    }
}

//==============================================================================
TEST_F (DocumentOwnerTest, AFirstStartHasTheDefaultsThePaletteAndSaysAllSystemsNominal)
{
    // Without this file the start has to fall back on the defaults checked below.
    folder.getChildFile ("Settings.xml").deleteFile();
    start();
    drain();

    EXPECT_EQ (main->getSettings().getCellSize(), 50);
    EXPECT_EQ (main->getSettings().getNumPaletteColours(), 217);
    // The model events' location reports its port from its own thread (another test may
    // hold 5432); the owner's first line is this one.
    juce::StringArray lines;

    for (auto& line : eventTexts())
        if (! line.contains ("Binding to port"))
            lines.add (line);

    ASSERT_FALSE (lines.isEmpty());
    EXPECT_EQ (lines[0], "Notification: All systems nominal");
    // The title of a document that has no file yet.
    EXPECT_EQ (main->getDocumentTitle(), "zero_one");
    EXPECT_FALSE (main->hasChangedSinceSaved());
}

TEST_F (DocumentOwnerTest, ShutdownAnnouncesFirstThenWritesBothFilesAndWakesTheControllerLast)
{
    start();
    // The start may have written this file. With it gone, the probe can tell whether the
    // announcement comes before the write.
    main->getSettingsFile().deleteFile();
    const auto recent = folder.getChildFile ("recent.qel");
    recent.replaceWithText ("a project");
    main->getSettings().getRecentFiles().addFile (recent);
    ShutdownProbe probe (*main);
    controller->addListener (&probe);

    main->shutdown ("window state text");
    // probe lives on the stack, so it leaves the controller before the test ends.
    controller->removeListener (&probe);

    // At the announcement nothing has been written and nothing is queued, so a listener can still
    // act before the owner stores its state.
    EXPECT_EQ (probe.seen, juce::StringArray ({ "shutdownRequested", "no WindowState", "no Settings.xml", "queued 0" }));
    EXPECT_TRUE (controller->isShuttingDown());
    EXPECT_EQ (main->getPropertiesFile()->getValue ("WindowState"), "window state text");
    EXPECT_TRUE (main->getPropertiesFile()->getFile().existsAsFile());

    auto xml = juce::parseXML (main->getSettingsFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->getStringAttribute ("recentFilesList").contains (recent.getFullPathName()));

    // The shutdown message is the one message waiting for the controller thread.
    EXPECT_EQ (controller->getControllerQueueSize(), 1);

    // A restart reads back what the shutdown wrote.
    main.reset();
    start();
    EXPECT_EQ (main->getPropertiesFile()->getValue ("WindowState"), "window state text");
    EXPECT_EQ (recentFiles (*main), juce::StringArray (recent.getFullPathName()));
}

TEST_F (DocumentOwnerTest, SavesAppendTheExtensionOnlyToANameWithout)
{
    start();

    struct Case { const char* name; const char* written; };

    // A name that has an extension keeps it, even a foreign one: show becomes show.qel and
    // show.xml stays. The third case writes over the file of the first.
    for (auto c : { Case { "show", "show.qel" }, Case { "show.xml", "show.xml" }, Case { "show.qel", "show.qel" } })
    {
        SCOPED_TRACE (c.name);
        // Marks the document first, so that the cleared flag below is the work of the save.
        main->changed();
        // The three false arguments switch off the overwrite question, the file chooser and the
        // failure box of juce::FileBasedDocument, none of which a test could answer.
        ASSERT_EQ (main->saveAs (folder.getChildFile (c.name), false, false, false), juce::FileBasedDocument::savedOk);
        EXPECT_EQ (main->getFile(), folder.getChildFile (c.written));
        EXPECT_TRUE (main->getFile().existsAsFile());
        EXPECT_EQ (main->getDocumentTitle(), c.written);
        EXPECT_FALSE (main->hasChangedSinceSaved());
        EXPECT_EQ (recentFiles (*main)[0], main->getFile().getFullPathName());
    }

    drain();
    EXPECT_EQ (countEvents ("Notification: File Saved"), 3);
}

TEST_F (DocumentOwnerTest, AFailedSaveIsReportedAndLeavesTheDocumentChanged)
{
    start();
    // A file where the folder should be: no write can succeed, whoever runs the test.
    const auto locked = folder.getChildFile ("locked");
    locked.replaceWithText ("not a folder");

    main->changed();
    const auto result = main->saveAs (locked.getChildFile ("show.qel"), false, false, false);
    drain();

    EXPECT_EQ (result, juce::FileBasedDocument::failedToWriteToFile);
    EXPECT_TRUE (main->hasChangedSinceSaved());
    // The document had no file before the attempt, and a failed save must not leave it with the
    // name it could not write.
    EXPECT_EQ (main->getFile(), juce::File());
    EXPECT_TRUE (recentFiles (*main).isEmpty());
    EXPECT_EQ (countEvents ("File Saved"), 0);
    EXPECT_EQ (countEvents ("Error:"), 1) << eventTexts().joinIntoString ("\n");
}

TEST_F (DocumentOwnerTest, TheSaveCommandAsksForAFileThroughThePromptsAndWarnsOfAFailure)
{
    start();
    main->changed();
    // prompts.fileToSave is still empty here, which counts as the user closing the chooser.
    EXPECT_EQ (main->saveInteractively(), juce::FileBasedDocument::userCancelledSave);

    prompts.fileToSave = folder.getChildFile ("missing folder").getChildFile ("show.qel");
    // The parent of the chosen file is made a plain file, so the write fails whatever rights the
    // test runs with.
    folder.getChildFile ("missing folder").replaceWithText ("a file, not a folder");
    EXPECT_EQ (main->saveInteractively(), juce::FileBasedDocument::failedToWriteToFile);
    // One warning in total: the cancelled save before it has added none.
    EXPECT_EQ (prompts.warnings.size(), 1);

    prompts.fileToSave = folder.getChildFile ("show");
    EXPECT_EQ (main->saveInteractively(), juce::FileBasedDocument::savedOk);
    EXPECT_EQ (main->getFile(), folder.getChildFile ("show.qel"));
    EXPECT_FALSE (main->hasChangedSinceSaved());
}

//==============================================================================
TEST_F (DocumentOwnerTest, ALoadClearsTheHistoryAndTheSelectionAndStopsTheTransportFirst)
{
    const auto project = writeProject ("show.qel");
    start();

    auto* transport = modelOf (*main)->getGlobalTransport();
    // The transport, the history and the selection are all set to something first, so that the
    // checks after the load have a change to find.
    transport->play();
    juce::Value watched (juce::var (0));
    controller->getCommandManager().perform (std::make_unique<ValueChangeMessage> (&watched, juce::var (1), nullptr));
    // The commit closes the step, and the history then has something to undo.
    controller->getCommandManager().commit();
    auto* preset = new GlobalPreset ("Show", controller, true);
    controller->addPreset (preset, -1);
    controller->getSelector().selectPreset (preset);
    ASSERT_TRUE (controller->getCommandManager().getUndoManager().canUndo());

    ASSERT_TRUE (main->loadDocument (project).wasOk());
    // This runs the message thread's part and leaves the controller's queue alone. The load
    // therefore stands halfway: transport stopped, history cleared, panels torn down, file not yet
    // read.
    controller->processGuiQueue (1.0e9);   // the load begins on the message thread

    EXPECT_FALSE (transport->isPlaying());
    EXPECT_FALSE (controller->getCommandManager().getUndoManager().canUndo());
    EXPECT_TRUE (controller->isLoading());
    EXPECT_TRUE (main->arePanelsTornDown());

    drain();
    EXPECT_FALSE (controller->isLoading());
    // The preset belonged to the old model, so a selection that survived the swap would point at a
    // deleted object.
    EXPECT_EQ (controller->getSelector().getSelectedPreset(), nullptr);
    EXPECT_EQ (controller->getSelector().getLastSelected(), nullptr);
    EXPECT_FALSE (main->arePanelsTornDown());
    EXPECT_EQ (main->getFile(), project);
    EXPECT_EQ (countEvents ("Loaded: All systems nominal"), 1);
}

TEST_F (DocumentOwnerTest, TheOldModelGoesOnTheControllerThreadAndTheRestFollowsOnTheMessageThread)
{
    const auto project = writeProject ("show.qel");
    start();
    // A weak reference turns null when its object is deleted, so it can be asked about the model
    // after the swap.
    juce::WeakReference<Comp::Component> former (modelOf (*main));

    main->loadDocument (project);
    controller->processGuiQueue (1.0e9);
    EXPECT_NE (former.get(), nullptr) << "the open model stays until the read hands over";

    struct Witness : public Comp::Component::Listener
    {
        void willBeDeleted (Comp::Component*) override
        {
            onThread = std::this_thread::get_id();
            // Tells whether the controller still pointed at the model while it was being deleted.
            // It has to let go first, or other code could reach a model that is half destroyed.
            controllerHadIt = controller->getModel() == model;
        }

        Controller* controller = nullptr;
        Model* model = nullptr;
        std::thread::id onThread;
        // Starts as true, so a witness that is not called at all fails the check below.
        bool controllerHadIt = true;
    } witness;

    witness.controller = controller;
    witness.model = dynamic_cast<Model*> (former.get());
    former->addListener (&witness);

    std::thread controllerThread ([this] { controller->drainControllerQueues(); });
    // Read before the join, as a joined std::thread answers with the id of no thread.
    const auto controllerThreadId = controllerThread.get_id();
    // The join also makes the witness's plain fields readable here, since the other thread has
    // finished writing them.
    controllerThread.join();

    EXPECT_EQ (former.get(), nullptr);
    EXPECT_EQ (witness.onThread, controllerThreadId);
    EXPECT_FALSE (witness.controllerHadIt);

    // The recent files and the document's file are the message thread's.
    EXPECT_EQ (main->getFile(), juce::File());
    EXPECT_TRUE (recentFiles (*main).isEmpty());

    // The second pass on the message thread brings the part of the load that the controller thread
    // handed back.
    controller->processGuiQueue (1.0e9);
    EXPECT_EQ (main->getFile(), project);
    EXPECT_EQ (recentFiles (*main), juce::StringArray (project.getFullPathName()));
}

TEST_F (DocumentOwnerTest, AMergeKeepsBothModelsAndTheHistoryAndLeavesTheDocumentChanged)
{
    const auto merged = writeProject ("merged.qel", [] (Model& m, Controller& c)
    {
        m.insertAddress (new InternalAddress ("Merged", &c, true), -1);
    });
    const auto own = writeProject ("own.qel", [] (Model& m, Controller& c)
    {
        m.insertAddress (new InternalAddress ("Own", &c, true), -1);
    });
    start();
    main->loadDocument (own);
    drain();
    ASSERT_EQ (main->getFile(), own);
    ASSERT_FALSE (main->hasChangedSinceSaved());

    juce::Value watched (juce::var (0));
    controller->getCommandManager().perform (std::make_unique<ValueChangeMessage> (&watched, juce::var (1), nullptr));
    controller->getCommandManager().commit();
    // The edit above may have marked the document. Cleared here, the flag can be set again only by
    // the merge.
    main->setChangedFlag (false);

    main->mergeFile (merged);
    drain();

    auto* model = modelOf (*main);
    // The merged addresses are added behind those already there: Own keeps index 0 and Merged
    // takes index 1.
    ASSERT_EQ (model->getNumAddresses(), 2);
    EXPECT_EQ (model->getAddress (0)->getName(), "Own");
    EXPECT_EQ (model->getAddress (1)->getName(), "Merged");
    EXPECT_TRUE (controller->getCommandManager().getUndoManager().canUndo());
    EXPECT_TRUE (main->hasChangedSinceSaved());
    // A merge reads a file without adopting it, so the document keeps its own file and the recent
    // list gains no entry.
    EXPECT_EQ (main->getFile(), own);
    EXPECT_EQ (recentFiles (*main), juce::StringArray (own.getFullPathName()));
    EXPECT_FALSE (main->arePanelsTornDown());
}

TEST_F (DocumentOwnerTest, TheBroadcasterIsResetWhenALoadBeginsOnlyWithEchoModelOnLoad)
{
    const auto project = writeProject ("show.qel");

    for (bool echo : { true, false })
    {
        SCOPED_TRACE (echo);
        // A fresh owner for each round, so the second load does not follow on the first one's
        // state.
        main.reset();
        start();
        main->getSettings().getEchoModelOnLoadValue().setValue (echo);
        broadcasterLog.clear();

        main->loadDocument (project);
        controller->processGuiQueue (1.0e9);
        EXPECT_EQ (broadcasterLog.contains ("broadcaster reset"), echo) << broadcasterLog.joinIntoString ("\n");
        // Holds for both settings: the echo decides about the reset, not about the muting while a
        // load runs.
        EXPECT_TRUE (broadcaster->muted);

        drain();
        EXPECT_FALSE (broadcaster->muted);
    }
}

TEST_F (DocumentOwnerTest, AFileChosenToLoadIsLoadedOnce)
{
    const auto project = writeProject ("show.qel");
    start();
    int swaps = 0;
    auto* before = modelOf (*main);

    prompts.fileToOpen = project;
    main->loadFromUserChosenFile();

    // Further drains after the first give a second load, queued late, the chance to show itself. A
    // swap is counted when the model's pointer differs from the one of the round before.
    for (int i = 0; i < 10; ++i)
    {
        drain();
        swaps += modelOf (*main) != before ? 1 : 0;
        before = modelOf (*main);
    }

    EXPECT_EQ (swaps, 1);
    EXPECT_EQ (countEvents ("Loaded: All systems nominal"), 1);
    EXPECT_EQ (prompts.saveQuestions, 1);
}

TEST_F (DocumentOwnerTest, CancellingTheSavePromptKeepsTheOpenProject)
{
    const auto project = writeProject ("show.qel");
    start();
    auto* open = modelOf (*main);
    main->changed();

    // A save that was cancelled and one that failed have the same effect: the load is refused in
    // the return value, and the drain finds nothing that would replace the model.
    for (auto answer : { juce::FileBasedDocument::userCancelledSave, juce::FileBasedDocument::failedToWriteToFile })
    {
        prompts.saveAnswer = answer;
        EXPECT_TRUE (main->loadDocument (project).failed());
        drain();

        EXPECT_EQ (modelOf (*main), open);
        EXPECT_FALSE (controller->isLoading());
        EXPECT_EQ (main->getFile(), juce::File());
        EXPECT_TRUE (main->hasChangedSinceSaved());
    }

    EXPECT_EQ (countEvents ("Loaded:"), 0);
}

TEST_F (DocumentOwnerTest, AFileTheReaderRefusesChangesNothingButTheErrorEntry)
{
    const auto project = writeProject ("show.qel");
    const auto broken = folder.getChildFile ("broken.qel");
    // The tag is not closed, so the reader cannot parse the text.
    broken.replaceWithText ("<Xandrel-Model");
    start();
    main->loadDocument (project);
    drain();
    auto* open = modelOf (*main);
    main->changed();
    // The entries add up over the test, so the errors of the second load are counted as a
    // difference.
    const auto errorsBefore = countEvents ("Error:");

    prompts.saveAnswer = juce::FileBasedDocument::savedOk;   // as "discard" answers
    // The result says that the load was started. The broken file shows up later, when the
    // controller thread reads it.
    ASSERT_TRUE (main->loadDocument (broken).wasOk());
    drain();

    EXPECT_EQ (modelOf (*main), open);
    EXPECT_EQ (main->getFile(), project);
    EXPECT_EQ (main->getDocumentTitle(), "show.qel");
    EXPECT_EQ (recentFiles (*main), juce::StringArray (project.getFullPathName()));
    // The answer let the load go ahead, but the changes are still in the open model, so the
    // document must still count as changed.
    EXPECT_TRUE (main->hasChangedSinceSaved());
    EXPECT_EQ (countEvents ("Error:") - errorsBefore, 1) << eventTexts().joinIntoString ("\n");
    // The one entry comes from the first load.
    EXPECT_EQ (countEvents ("Loaded:"), 1);
    EXPECT_FALSE (controller->isLoading());
    EXPECT_FALSE (main->arePanelsTornDown());
}

TEST_F (DocumentOwnerTest, ReloadingAProjectKeepsItsListeningPort)
{
    const int port = freePort();
    const auto project = writeProject ("osc.qel", [port] (Model& m, Controller& c)
    {
        m.insertLocation (new OscLocation ("", "127.0.0.1", 9, port, false, "Desk", &c), -1);
    });
    start();

    // The second round is the one that matters: the model being replaced listens on the same port,
    // and the new location has to end up with that port and not with another.
    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE (load);
        main->loadDocument (project);
        drain();

        auto* desk = dynamic_cast<OscLocation*> (modelOf (*main)->getLocation (0));
        ASSERT_NE (desk, nullptr);
        // The location binds in its own time, so the test waits up to 5000 ms for the port it
        // really got.
        EXPECT_EQ (desk->waitUntilListening (5000), port);
        drain();
        EXPECT_EQ (static_cast<int> (desk->getIncomingPortValue().getValue()), port);
    }

    // Covers both rounds, so a bind that failed and was tried again would show up here.
    EXPECT_EQ (countEvents ("failed"), 0) << eventTexts().joinIntoString ("\n");
}

//==============================================================================
TEST_F (DocumentOwnerTest, StateFilesAddOnlyStatesAndLeaveTheDocumentsFile)
{
    start();
    auto& model = *modelOf (*main);
    const auto namespaceFile = folder.getChildFile ("synth.namespace");
    {
        auto* root = new NodeRoot ("Synth", Node::continuous, 3, controller, true);
        model.insertNodeRoot (root, -1);
        // Writes a valid file of another kind, so that the refusal below is about the kind and not
        // about broken content.
        WriteModel writer (controller);
        ASSERT_TRUE (writeNodeTreeFile (writer, namespaceFile, root, ProjectFormat::namespaceFile).wasOk());
    }

    EXPECT_FALSE (main->loadStateFile (namespaceFile));
    EXPECT_EQ (numberOfStates (model), 0);

    const auto project = folder.getChildFile ("show.qel");
    // Gives the document a file, so that the check after saving the state can tell if it was
    // replaced.
    ASSERT_EQ (main->saveAs (project, false, false, false), juce::FileBasedDocument::savedOk);
    // Nothing is selected yet. The call has to fail without leaving an empty file behind.
    EXPECT_TRUE (main->saveSelectedState (folder.getChildFile ("none.state")).failed());
    EXPECT_FALSE (folder.getChildFile ("none.state").exists());

    auto* preset = new GlobalPreset ("Show", controller, true);
    controller->addPreset (preset, -1);
    controller->getSelector().selectPreset (preset);
    const auto stateFile = folder.getChildFile ("show.state");
    EXPECT_TRUE (main->saveSelectedState (stateFile).wasOk());
    EXPECT_TRUE (stateFile.existsAsFile());
    EXPECT_EQ (main->getFile(), project);

    EXPECT_TRUE (main->loadStateFile (stateFile));
    // The preset made above is one state and the copy read from the file is the other; a state
    // that is already there does not stop the file from adding its own.
    EXPECT_EQ (numberOfStates (model), 2);
}

TEST_F (DocumentOwnerTest, AResetEndsTheLoadingSoThatMessagesAreRoutedAgain)
{
    const auto project = writeProject ("show.qel");
    start();
    main->loadDocument (project);
    drain();
    // Marks the document, so that the cleared flag after the reset means something.
    main->changed();
    auto* before = modelOf (*main);

    // The reset is queued and does its work while drain() runs, so the new model must be fetched
    // after that.
    main->postReset();
    drain();

    auto* model = modelOf (*main);
    ASSERT_NE (model, nullptr);
    EXPECT_NE (model, before);
    EXPECT_EQ (model->getName(), "QEL");
    EXPECT_FALSE (controller->isLoading());
    EXPECT_FALSE (broadcaster->muted);
    EXPECT_EQ (main->getFile(), juce::File());
    EXPECT_FALSE (main->hasChangedSinceSaved());
    EXPECT_FALSE (main->arePanelsTornDown());
    EXPECT_EQ (countEvents ("Reset: All systems nominal"), 1);

    // The flags alone do not prove that messages flow again, so a real one is sent through the new
    // model. The fader has to be built after the reset, as the old model is gone.
    auto* receiving = addInternalFader (*model, *controller);
    auto* location = dynamic_cast<Address*> (receiving->getAddress())->getLocation();
    // The message carries the fader's own location, node path and signature, so it matches the
    // source instance, whose tag must then hold 0.25.
    controller->postMessageAndNotify (new OscMessage ({ juce::var (0.25) }, "/mix/level", "f", location, 1, controller));
    drain();
    EXPECT_EQ (static_cast<double> (receiving->getTypeTagInstance (0)->getMessageValue()), 0.25);
}

TEST_F (DocumentOwnerTest, WhatADeletedModelHeldGoesBackToTheSystem)
{
   #if ! (defined (__linux__) && defined (__GLIBC__))
    GTEST_SKIP() << "only glibc keeps it";
   #elif QEL_UNDER_SANITIZER
    GTEST_SKIP() << "a sanitizer's allocator keeps its own heap";
   #endif

    start();
    // The second number in statm is the count of resident pages, taken here as 4096 bytes each:
    // 1000 pages give 4,096,000 bytes.
    auto residentBytes = []
    {
        std::ifstream statm ("/proc/self/statm");
        juce::int64 size = 0, resident = 0;
        statm >> size >> resident;
        return resident * 4096;
    };

    // A model of many small objects, as learning makes them.
    {
        auto* model = modelOf (*main);
        const juce::ScopedLock sl (controller->getModelLock());
        auto* ns = new NodeRoot ("Learnt", Node::continuous, 3, controller, true);
        model->insertNodeRoot (ns, -1);

        // Each round adds a node, a string and a tag, which makes 30,000 objects in all.
        for (int i = 0; i < 10000; ++i)
        {
            auto* node = new Node ("n" + juce::String (i), Node::continuous, 3, controller, true);
            ns->insertSubNode (node, -1);
            auto* tts = new TypeTagString ("TTS", controller, true);
            node->addTypeTagString (tts);
            auto* tag = new TypeTag (0, "TT", controller);
            tag->setType ("f");
            tts->addTypeTag (tag);
        }
    }

    // Measured with the whole model in place and before the reset is posted, as the mark that the
    // drop is counted from.
    const auto held = residentBytes();
    main->postReset();
    drain();

    // The release runs on a thread of its own, soon after.
    bool released = false;

    // Looks every 10 ms for up to 5 seconds and stops as soon as the memory has fallen.
    for (int waited = 0; waited < 5000 && ! released; waited += 10)
    {
        juce::Thread::sleep (10);
        // The resident size must fall by more than 40 MB, which is 41,943,040 bytes. Small changes
        // from elsewhere in the process do not reach that.
        released = residentBytes() < held - 40 * 1024 * 1024;
    }

    EXPECT_TRUE (released) << "held " << held / 1024 << " KB, now " << residentBytes() / 1024 << " KB";
}

//==============================================================================
namespace
{
    juce::StringArray& deletions()
    {
        // A static inside the function, so the destructors below can add to one list without a
        // pointer to the test.
        static juce::StringArray list;
        return list;
    }

    struct RecordedController : public Controller
    {
        using Controller::Controller;
        ~RecordedController() override
        {
            deletions().add ("controller");
            // The body of this destructor runs before that of Controller, so the note tells
            // whether the model had already gone when the deletion of the controller began.
            deletions().add (getModel() == nullptr ? "without model" : "with model");
        }
    };

    struct RecordedChecker : public ModelChecker
    {
        ~RecordedChecker() override { deletions().add ("checker"); }
    };

    struct RecordedFactory : public QelFactory
    {
        ~RecordedFactory() override { deletions().add ("factory"); }
    };

    struct RecordedBroadcaster : public MockModelStateBroadcaster
    {
        ~RecordedBroadcaster() override { deletions().add ("broadcaster"); }
    };

    struct ModelWitness : public Comp::Component::Listener
    {
        void willBeDeleted (Comp::Component*) override { deletions().add ("model"); }
    };
}

TEST_F (DocumentOwnerTest, TheServicesGoAfterTheModelAndTheControllerBeforeWhatItUses)
{
    DocumentOwner::Services services;
    services.broadcaster = std::make_unique<RecordedBroadcaster>();
    services.checker = std::make_unique<RecordedChecker>();
    services.factory = std::make_unique<RecordedFactory>();
    // The controller gets plain pointers to the factory, the checker and the broadcaster. It does
    // not keep them alive, so they have to be deleted after it.
    services.controller = std::make_unique<RecordedController> (services.factory.get(), services.checker.get(),
                                                                services.broadcaster.get(), Controller::Threading::automatic);
    services.factory->setController (services.controller.get());
    services.controller->setSettingsModel (&initialSettings);
    // Taken before the services are moved into the owner, after which services.controller is
    // empty.
    auto* c = services.controller.get();

    auto owner = std::make_unique<MainComponent> (nullptr, &guiFactory, std::move (services), prompts, folder);
    c->setOwner (owner.get());
    ModelWitness witness;
    c->getModel()->addListener (&witness);

    // Drops whatever was noted while the owner was being set up, so the list holds its deletion
    // alone.
    deletions().clear();
    owner.reset();

    // The model goes first, while the controller and its services still exist. The controller
    // follows without a model, and the three objects it was given pointers to come last.
    EXPECT_EQ (deletions(), juce::StringArray ({ "model", "controller", "without model", "factory", "checker",
                                                 "broadcaster" }));
}
