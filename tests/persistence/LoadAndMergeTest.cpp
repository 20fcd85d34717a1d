/*
 * Sends project files through a ReadModelOperation in load and merge mode, and checks what reaches
 * the open model, the completion callback and the console. The first fixture starts from an open
 * namespace and keeps loaded models in a recording callback, so the open model stays in place. The
 * second swaps in each loaded model and sends real UDP datagrams, which makes ports and routing
 * observable. Making an operation reads the file, executing it applies the result, and draining
 * the queue has to come before the checks. Two tests call the loader and ReadModel directly and
 * therefore delete the read model themselves.
 */
#include "support/EngineFixture.h"
#include "support/OscPackets.h"
#include "support/ReaderSupport.h"
#include "support/Signatures.h"
#include "support/UdpPeer.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/OscLocation.h"

#include "Model/MappingEntities/ControllerME.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Node.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/ReadModelOperation.h"
#include "Operations/ProjectDocumentLoader.h"

#include <thread>

using namespace ReaderSupport;

namespace
{
    // The open model starts with one namespace called Synth, the name the test file uses as well.
    // A merge therefore has to rename what it brings in, and a failed operation can be seen to
    // leave the existing object alone.
    class LoadAndMerge : public EngineFixture
    {
    protected:
        LoadAndMerge()
        {
            existing = new NodeRoot ("Synth", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (existing, -1);
        }

        ~LoadAndMerge() override
        {
            // The recorded models are deleted here, while the creator and the base fixture's
            // controller still exist.
            completion.installed.clear();
        }

        // Each call overwrites the same temporary file, so a test can rely only on the text
        // written last.
        juce::File write (const juce::String& text)
        {
            EXPECT_TRUE (file.getFile().replaceWithText (text));
            return file.getFile();
        }

        /** Makes an operation as the message thread does (it reads the file), then runs it as
            the controller thread would. */
        void run (int mode, const juce::File& f, const ReadElementKinds& kinds = kindsWithTestAddresses())
        {
            // The counted pointer keeps the operation alive until the queue has been drained.
            juce::ReferenceCountedObjectPtr<ReadModelOperation> operation (
                new ReadModelOperation (&controller, &creator, f.getFullPathName(), &completion, mode, kinds));
            operation->execute();
            drain();
        }

        // The links are absolute paths within the file: the instance names its address Dev, the
        // node Osc and the type tag string T. Because the open model has a Synth too, a merge must
        // carry these links over to the renamed namespace instead of resolving them against the
        // existing one. Extra addresses follow Dev, so they get the next index.
        static juce::String fileWithNamespace (const juce::String& extraAddresses = {})
        {
            return project (modelWith ({
                { "Nodes", R"(<Node V="7" ID="Synth"><Node V="7" ID="Osc"><TTS V="6" ID="T"><TT V="4" ID="i" Tag="i"/></TTS></Node></Node>)" },
                { "Addresses", R"(<Test_Address V="8" ID="Dev" Node="/QEL/Nodes/Synth"><Composite V="1" ID="AddressInstances">)"
                               R"(<AddressInstance V="3" ID="AI" Address="/QEL/Addresses/Dev" Node="/QEL/Nodes/Synth/SubNodes/Osc")"
                               R"( TypeTagString="/QEL/Nodes/Synth/SubNodes/Osc/TypeTagStrings/T" MessageDirection="1"/>)"
                               R"(</Composite></Test_Address>)" + extraAddresses } }));
        }

        NodeRoot* existing = nullptr;
        TestViewContextObjectCreator creator { &controller };
        RecordingCompletion completion;
        juce::TemporaryFile file { ".qel" };
    };
}

TEST_F (LoadAndMerge, ALoadHandsTheReadModelOverAndThenCompletes)
{
    run (ReadModelOperation::load, write (fileWithNamespace()));

    ASSERT_EQ (completion.installed.size(), 1u);
    ASSERT_EQ (completion.results.size(), 1u);
    EXPECT_TRUE (completion.results[0].wasOk());
    EXPECT_TRUE (owner.consoleEntries.empty());

    auto& read = *completion.installed[0];
    EXPECT_EQ (read.getName(), "QEL");
    EXPECT_EQ (read.getNumNodes(), 1);
    // The path is looked up in the read model, not in the open one. Both have a Synth, and the
    // link must lead to the node that came with the file.
    EXPECT_EQ (read.getAddress (0)->getAddressInstance (0)->getNode(),
               Comp::findComponentByPath (&read, "/QEL/Nodes/Synth/SubNodes/Osc"));
    EXPECT_EQ (controller.getModel(), model.get()) << "installing is the owner's step";
}

TEST_F (LoadAndMerge, AFailedLoadKeepsTheOpenModelAndSaysWhy)
{
    // This text is well-formed and gets past the parser; it fails only because nothing in it
    // answers to the referenced path.
    const juce::String dangling = project (modelWith ({ { "Global", R"(<CollectionItem childID="/QEL/Nodes/Gone"/>)" } }));

    // The cases share one temporary file, so each prepares it through a function called just
    // before its run. Preparing all of them up front would leave only the last state.
    struct Case { const char* name; std::function<juce::File()> make; juce::String cause; };
    const Case cases[] = {
        { "missing file", [this] { file.getFile().deleteFile(); return file.getFile(); }, "does not exist" },
        { "not XML", [this] { return write ("{}"); }, "not an XML document" },
        { "dangling reference", [&] { return write (dangling); }, "/QEL/Nodes/Gone" },
    };

    for (const auto& c : cases)
    {
        // Results and console entries accumulate over runs. Clearing them makes a size of 1 mean
        // exactly one report from this case.
        completion.results.clear();
        owner.consoleEntries.clear();
        run (ReadModelOperation::load, c.make());

        EXPECT_TRUE (completion.installed.empty()) << c.name;
        ASSERT_EQ (completion.results.size(), 1u) << c.name;
        EXPECT_TRUE (completion.results[0].failed()) << c.name;
        ASSERT_EQ (owner.consoleEntries.size(), 1u) << c.name;
        EXPECT_EQ (owner.consoleEntries[0]->kind, ConsoleEntry::error) << c.name;
        EXPECT_TRUE (owner.consoleEntries[0]->message.contains (c.cause)) << c.name << ": " << owner.consoleEntries[0]->message;
        EXPECT_EQ (controller.getModel(), model.get()) << c.name;
        // Comparing pointers shows that the namespace object itself survived, not that an equal
        // one took its place.
        EXPECT_EQ (model->getNode (0), existing) << c.name;
    }
}

TEST_F (LoadAndMerge, AMergeMovesTheTopLevelObjectsWithUniqueNamesAndTheirLinks)
{
    run (ReadModelOperation::merge, write (fileWithNamespace()));

    ASSERT_EQ (completion.results.size(), 1u);
    EXPECT_TRUE (completion.results[0].wasOk());
    // A merge hands no model to the callback, since its objects move straight into the open one.
    EXPECT_TRUE (completion.installed.empty());

    ASSERT_EQ (model->getNumNodes(), 2);
    EXPECT_EQ (model->getNode (0), existing);
    auto* merged = model->getNode (1);
    // Synth is taken, so the incoming root becomes Synth1. A link written as
    // /QEL/Nodes/Synth/SubNodes/Osc must afterwards lead to the node found at
    // /QEL/Nodes/Synth1/SubNodes/Osc.
    EXPECT_EQ (merged->getName(), "Synth1");

    ASSERT_EQ (model->getNumAddresses(), 1);
    auto* dev = model->getAddress (0);
    EXPECT_EQ (dev->getNode(), merged);
    auto* osc = Comp::findComponentByPath (model.get(), "/QEL/Nodes/Synth1/SubNodes/Osc");
    ASSERT_NE (osc, nullptr);
    EXPECT_EQ (dev->getAddressInstance (0)->getNode(), osc);
    EXPECT_EQ (dev->getAddressInstance (0)->getAddress(), dev);
    EXPECT_GT (owner.changeCount, 0);
}

TEST_F (LoadAndMerge, MergedFollowUpsTakeEffectWithoutJoiningTheUsersNextUndoStep)
{
    // "Lone" is bound to a node for which the file holds no instances: adding it makes them.
    run (ReadModelOperation::merge, write (fileWithNamespace (R"(<Test_Address V="8" ID="Lone" Node="/QEL/Nodes/Synth/SubNodes/Osc">)"
                                                             R"(<Composite V="1" ID="AddressInstances"/></Test_Address>)")));

    ASSERT_EQ (model->getNumAddresses(), 2);
    auto* lone = model->getAddress (1);
    EXPECT_EQ (lone->getNumAddressInstances(), 2);
    // Anything left pending would be committed with the user's next edit, and filing left
    // suspended would keep that edit out of the history.
    EXPECT_EQ (controller.getCommandManager().getNumPending(), 0);
    EXPECT_FALSE (controller.getCommandManager().isFilingSuspended());
}

TEST_F (LoadAndMerge, AFailedMergeMovesNothing)
{
    // Only the reference is changed, because the search text includes the path before T. The
    // definition keeps its ID, so the instance now points at a type tag string X that does not
    // exist. The node and the address around it are intact, yet neither may arrive.
    run (ReadModelOperation::merge, write (fileWithNamespace().replace ("TypeTagStrings/T\"", "TypeTagStrings/X\"")));

    ASSERT_EQ (completion.results.size(), 1u);
    EXPECT_TRUE (completion.results[0].failed());
    EXPECT_EQ (model->getNumNodes(), 1);
    EXPECT_EQ (model->getNumAddresses(), 0);
    EXPECT_EQ (owner.consoleEntries.size(), 1u);
}

TEST_F (LoadAndMerge, AnUnknownModeOnlyCompletes)
{
    // The file is a good one, so the failure comes from the mode alone. Unlike a failed read, it
    // leaves the console empty.
    run (7, write (fileWithNamespace()));

    EXPECT_TRUE (completion.installed.empty());
    ASSERT_EQ (completion.results.size(), 1u);
    EXPECT_TRUE (completion.results[0].failed());
    EXPECT_EQ (model->getNumNodes(), 1);
    EXPECT_TRUE (owner.consoleEntries.empty());
}

TEST_F (LoadAndMerge, TheFileIsReadWhereTheOperationIsMadeWithoutTheModelLock)
{
    const auto f = write (fileWithNamespace());
    juce::WaitableEvent locked, made;
    // The lock is held by a second thread because a juce::CriticalSection is re-entrant: if this
    // thread held it, making the operation could take it again without waiting.
    std::thread holder ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        locked.signal();
        // The time limit keeps the two threads from waiting for each other forever if making the
        // operation does need the lock.
        made.wait (10000);
    });

    // The operation must not be made before the lock is really held, or the test would show
    // nothing.
    locked.wait (10000);
    juce::ReferenceCountedObjectPtr<ReadModelOperation> operation (
        new ReadModelOperation (&controller, &creator, f.getFullPathName(), &completion, ReadModelOperation::load,
                                kindsWithTestAddresses()));   // would wait for the lock if it took it
    // Signalled before the join, since the holder leaves its wait, and so ends, on this event.
    made.signal();
    holder.join();

    // The thread that executes it never opens the file.
    f.deleteFile();
    controller.postMessageAndNotify (operation.get());
    drain();

    ASSERT_EQ (completion.installed.size(), 1u);
    EXPECT_TRUE (completion.results[0].wasOk());
}

TEST_F (LoadAndMerge, WorkAfterInstallRunsOnceTheModelIsHandedOver)
{
    bool installedFirst = false;
    int runs = 0;
    auto kinds = kindsWithTestAddresses();
    // The first function builds the component from its element. The second gets the pointers of
    // the read and here only queues a closure, which notes at the moment it runs whether the
    // callback already has the model.
    kinds.add ("Test_Connection", {
        [] (ReadModel& r, juce::XmlElement& e, const juce::XmlElement*) -> std::unique_ptr<Comp::Component>
        {
            // A namespace, as the list it stands in holds.
            auto root = std::make_unique<NodeRoot> ("c", Node::continuous, 3, r.getController(), true);
            r.readComponentBase (*root, e);
            return root;
        },
        [&] (ReadModelPointers& p, Comp::Component&, juce::XmlElement&, const juce::XmlElement*)
        {
            p.doAfterInstall ([&] { ++runs; installedFirst = ! completion.installed.empty(); });
            return true;
        } });

    run (ReadModelOperation::load, write (project (modelWith ({ { "Nodes", R"(<Test_Connection ID="c"/>)" } }))), kinds);
    EXPECT_EQ (runs, 1);
    EXPECT_TRUE (installedFirst);

    // A read that fails starts nothing.
    run (ReadModelOperation::load, write (project (modelWith ({ { "Nodes", R"(<Test_Connection ID="c"/>)" },
                                                                 { "Global", R"(<CollectionItem childID="/QEL/Gone"/>)" } }))), kinds);
    // The count stays at 1 from the first run. The same element is present again, but the dangling
    // reference fails the read, so its queued work must not run.
    EXPECT_EQ (runs, 1);
}

TEST_F (LoadAndMerge, AMergedDmxNamespaceStaysWithTheAddressesThatUseIt)
{
    run (ReadModelOperation::merge, write (project (modelWith ({
        { "Nodes", R"(<Node V="5" ID="Rig" NamespaceType="DMX" AP="rig"><Node V="5" ID="Dimmer"/></Node>)" },
        { "Addresses", R"(<Test_Address V="8" ID="Lamp" Node="/QEL/Nodes/Rig/SubNodes/Dimmer"/>)" } }))));

    ASSERT_EQ (model->getNumNodes(), 2);
    // The cast gives null unless the element with NamespaceType DMX was read as a DmxNodeRoot, not
    // as a plain namespace.
    auto* rig = dynamic_cast<DmxNodeRoot*> (model->getNode (1));
    ASSERT_NE (rig, nullptr);
    ASSERT_EQ (model->getNumAddresses(), 1);
    // The address must hold the very child that sits in the merged root, so the pointers are
    // compared rather than names.
    EXPECT_EQ (model->getAddress (0)->getNode(), rig->getSubNodeList()->getChild (0));
}

TEST_F (LoadAndMerge, EveryControllerEntityFollowsEveryAddressAfterAMerge)
{
    auto* editor = new ControllerME ("Editor", &controller, true);
    controller.addMappingEntity (editor, -1);
    auto* quiet = new WrittenTestAddress ("Quiet", &controller);
    model->insertAddress (quiet, -1);   // behind the controller's back: the editor does not know it
    // The editor has to start out behind the model; otherwise the empty merge below would have
    // nothing to catch up on.
    ASSERT_EQ (editor->getNumAddresses(), 0);

    struct Case { const char* name; juce::String text; int addresses; };
    // The model is kept between cases, so the expected totals build up: Quiet alone gives 1, the
    // merged Dev makes 2, and the failed merge leaves 2.
    const Case cases[] = {
        { "an empty merge", project (modelWith ({})), 1 },
        { "a merge of addresses", fileWithNamespace(), 2 },
        { "a merge that fails", "not a project", 2 },
    };

    for (const auto& c : cases)
    {
        run (ReadModelOperation::merge, write (c.text));
        ASSERT_EQ (model->getNumAddresses(), c.addresses) << c.name;
        ASSERT_EQ (editor->getNumAddresses(), c.addresses) << c.name;

        // With equal counts, finding each of the model's addresses also rules out a duplicate or a
        // leftover entry in the editor's list.
        for (int i = 0; i < c.addresses; ++i)
            EXPECT_GE (editor->indexOfAddress (model->getAddress (i)), 0) << c.name << " " << i;
    }

    EXPECT_EQ (controller.getCommandManager().getNumPending(), 0);
}

TEST_F (LoadAndMerge, AMergeOnTheControllerThreadFilesNoUndoStepEither)
{
    const auto f = write (fileWithNamespace (R"(<Test_Address V="8" ID="Lone" Node="/QEL/Nodes/Synth/SubNodes/Osc">)"
                                             R"(<Composite V="1" ID="AddressInstances"/></Test_Address>)"));
    juce::ReferenceCountedObjectPtr<ReadModelOperation> operation (
        new ReadModelOperation (&controller, &creator, f.getFullPathName(), &completion, ReadModelOperation::merge,
                                kindsWithTestAddresses()));

    // The operation is made on this thread but executed on another, whereas the fixture's run does
    // both on one thread.
    std::thread other ([&] { operation->execute(); });
    // Joining first ensures that the merge has ended before this thread drains the queue and looks
    // at the model.
    other.join();
    drain();

    ASSERT_EQ (model->getNumAddresses(), 2);
    EXPECT_EQ (model->getAddress (1)->getNumAddressInstances(), 2);
    // The history must stay empty even though the merge made two instances for Lone.
    EXPECT_FALSE (controller.getCommandManager().getUndoManager().canUndo());
    EXPECT_EQ (controller.getCommandManager().getNumPending(), 0);
}

namespace
{
    /** An open project with an OSC location on a port of its own, whose root passes a
        float at "/a" on to its twin, which sends it to the peer. */
    class ReopeningAProject : public EngineFixture
    {
    protected:
        ReopeningAProject()
        {
            settings.switchOffIncomingLog();
            settings.switchOffOutgoingLog();

            auto* ns = new NodeRoot ("NS", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (ns, -1);
            auto* a = new Node ("a", Node::continuous, 3, &controller, true);
            ns->insertSubNode (a, -1);
            addSignature (*a, &controller, "f");

            {
                // Binding to port 0 lets the system pick a free port. The inner scope closes the
                // probe again, so that the location can bind the number it found.
                juce::DatagramSocket probe;
                probe.bindToPort (0, "127.0.0.1");
                port = probe.getBoundPort();
            }

            auto* location = new OscLocation ("", "127.0.0.1", peer.getPort(), port, false, "Desk", &controller);
            model->insertLocation (location, -1);
            auto* root = new OscAddressRoot ("Root", &controller, true);
            root->setLocation (location, false);
            root->setNode (ns, false);
            controller.addAddress (root, nullptr, -1);
            controller.getCommandManager().commit();
            // Listening may start a little later, so the fixture waits up to two seconds for it
            // and writes the project only then.
            EXPECT_EQ (location->waitUntilListening (2000), port);
            EXPECT_TRUE (file.getFile().replaceWithText (documentText (*model, &controller)));
        }

        /** Makes what it is given the open model and deletes the one before, as the
            document owner does. */
        struct InstallingCompletion final : public ReadModelCompletionCallback
        {
            explicit InstallingCompletion (ReopeningAProject& f) : fixture (f) {}

            void installModel (std::unique_ptr<Model> next) override
            {
                fixture.controller.setModel (next.get());
                // After the swap, next holds the former model, which is deleted when the call
                // ends. The controller has been given the new model before that, so it is not left
                // with a deleted one.
                std::swap (fixture.model, next);
            }

            void readModelCompleted (const juce::Result& result) override { results.push_back (result); }

            ReopeningAProject& fixture;
            std::vector<juce::Result> results;
        };

        // Always reads the file written by the constructor, so every load or merge starts from the
        // same saved project, whatever the open model has become since.
        void run (int mode)
        {
            juce::ReferenceCountedObjectPtr<ReadModelOperation> operation (
                new ReadModelOperation (&controller, &creator, file.getFile().getFullPathName(), &completion, mode));
            operation->execute();
            drain();
        }

        // The pointer belongs to the model that is open at the time of the call. A load deletes
        // that model, so the location has to be fetched again after each one.
        OscLocation* location (int index) { return dynamic_cast<OscLocation*> (model->getLocation (index)); }

        /** Sends to the port until the peer hears the message passed on (the listener
            may be binding still), draining the controller queue meanwhile. */
        bool routes (int toPort)
        {
            const auto datagram = OscPackets::write (OscPackets::message ("/a", [] (auto& s) { s << 0.5f; }));

            // A datagram sent before the port is bound is lost, so every round sends a new one,
            // for at most 100 rounds.
            for (int attempt = 0; attempt < 100; ++attempt)
            {
                peer.send (toPort, datagram);
                juce::Thread::sleep (5);
                clock.advance (100);
                drain();

                // Only the size is looked at: a datagram arriving at the peer means that the
                // message came in and was sent on.
                if (peer.receive (20).getSize() > 0)
                    return true;
            }

            return false;
        }

        UdpPeer peer;
        int port = 0;
        TestViewContextObjectCreator creator { &controller };
        // At this point *this is merely bound to a reference; the fixture's members are used
        // later, when a model is installed.
        InstallingCompletion completion { *this };
        juce::TemporaryFile file { ".qel" };
    };
}

TEST_F (ReopeningAProject, AReloadListensOnTheProjectsOwnPortEveryTime)
{
    // Each round's new location wants the port that the replaced model's location was using.
    // Repeating it shows that the port is given up in time on every reload, not just on the first.
    for (int reload = 0; reload < 10; ++reload)
    {
        run (ReadModelOperation::load);
        // Results are not cleared between rounds, so after round 0 there is one, after round 9
        // there are ten.
        ASSERT_EQ (completion.results.size(), static_cast<size_t> (reload + 1));
        ASSERT_TRUE (completion.results.back().wasOk()) << reload;

        auto* read = location (0);
        ASSERT_NE (read, nullptr) << reload;
        EXPECT_EQ (read->waitUntilListening (2000), port) << reload;
        EXPECT_EQ (static_cast<int> (read->getIncomingPortValue().getValue()), port) << reload;
        EXPECT_TRUE (routes (port)) << reload;
    }

    // Entries are kept over all rounds, so an error from any of the reloads shows up here.
    for (auto& entry : owner.consoleEntries)
        EXPECT_NE (entry->kind, ConsoleEntry::error) << entry->message;
}

TEST_F (ReopeningAProject, AReadLocationOpensOnlyOnceItsTreeIsInstalled)
{
    auto loaded = ProjectDocumentLoader::loadProjectFile (file.getFile());
    ASSERT_NE (loaded.document, nullptr);
    ReadModel reader (&controller, &creator);
    auto read = reader.readModelDocument (*loaded.document, "test");
    ASSERT_NE (read, nullptr);

    auto* readLocation = dynamic_cast<OscLocation*> (read->getLocation (0));
    ASSERT_NE (readLocation, nullptr);
    // The open project's location is still using this port, so the read one must not try to bind
    // yet.
    EXPECT_FALSE (readLocation->isOpen());

    // Runs by hand the work that a load starts after handing its model over; opening the location
    // is part of it.
    for (auto& action : reader.takeActionsAfterInstall())
        action();

    EXPECT_TRUE (readLocation->isOpen());
    const juce::ScopedLock sl (controller.getModelLock());
    // This model was never given to the controller, so the test deletes it, and does so under the
    // model lock. Without the reset, sl would be destroyed before read, and the deletion would
    // happen after the lock was released.
    read.reset();
}

TEST_F (ReopeningAProject, AMergedCopyBindsAtOnceAndFallsBackFromTheOpenPort)
{
    // The saved project is merged into itself, so location 0 is the open one and location 1 its
    // copy, asking for the same port.
    run (ReadModelOperation::merge);
    ASSERT_EQ (model->getNumLocations(), 2);

    auto* merged = location (1);
    ASSERT_NE (merged, nullptr);
    EXPECT_TRUE (merged->isOpen());
    const int bound = merged->waitUntilListening (2000);
    EXPECT_GT (bound, 0);
    EXPECT_NE (bound, port);

    // The fallback is reported and becomes the location's port; the open one keeps its own.
    for (int i = 0; i < 100 && static_cast<int> (merged->getIncomingPortValue().getValue()) != bound; ++i)
    {
        juce::Thread::sleep (5);
        drain();
    }

    EXPECT_EQ (static_cast<int> (merged->getIncomingPortValue().getValue()), bound);
    EXPECT_EQ (location (0)->waitUntilListening (2000), port);
    // Messages to the original port must still go through while the copy listens on another one.
    EXPECT_TRUE (routes (port));

    bool reported = false;

    // The message names the port that was asked for, not the one finally bound.
    for (auto& entry : owner.consoleEntries)
        reported = reported || entry->message.contains ("Binding to port " + juce::String (port));

    EXPECT_TRUE (reported);
}

TEST_F (LoadAndMerge, ADeepNamespaceReadsWithEveryPathItsOwn)
{
    constexpr int depth = 200;
    juce::String nodes;

    // The nodes are left open here and closed by the second loop, so each one nests in the one
    // before: N0 holds N1, N1 holds N2, down to N199.
    for (int i = 0; i < depth; ++i)
        nodes << R"(<Node V="7" ID="N)" << i << R"("><TTS V="6" ID="T"><TT V="4" ID="f" Tag="f"/></TTS>)";

    for (int i = 0; i < depth; ++i)
        nodes << "</Node>";

    auto loaded = ProjectDocumentLoader::parseDocument (project (modelWith ({ { "Nodes", nodes } })), "deep");
    ASSERT_NE (loaded.document, nullptr) << loaded.error;
    ReadModel reader (&controller, &creator);
    auto read = reader.readModelDocument (*loaded.document, "deep");
    ASSERT_NE (read, nullptr);

    juce::String expected = "/QEL/Nodes";
    auto* node = dynamic_cast<Node*> (read->getNode (0));

    for (int i = 0; i < depth; ++i)
    {
        ASSERT_NE (node, nullptr) << i;
        // The expected path grows with the walk: round 0 checks /QEL/Nodes/N0 and then its
        // /SubNodes, round 1 checks /QEL/Nodes/N0/SubNodes/N1.
        expected << "/N" << i;
        ASSERT_EQ (node->getPathValue().toString(), expected) << i;
        // T and f have the same names at every level, so only the ancestors in the path tell them
        // apart.
        ASSERT_EQ (node->getTypeTagString (0)->getTypeTag (0)->getPathValue().toString(),
                   expected + "/TypeTagStrings/T/TypeTags/f") << i;
        expected << "/SubNodes";
        ASSERT_EQ (node->getSubNodeList()->getPathValue().toString(), expected) << i;
        node = dynamic_cast<Node*> (node->getSubNodeList()->getChild (0));
    }

    // The innermost node has no child, so the walk must end in null after exactly 200 levels.
    EXPECT_EQ (node, nullptr);
    const juce::ScopedLock sl (controller.getModelLock());
    // Deletes the whole tree while sl still holds the lock.
    read.reset();
}
