/*
 * Creates and deletes nodes and namespaces with NodeOperation and checks the model, the bound
 * addresses and the console notice after perform, undo and redo. The command only posts its work,
 * so a test has to drain the queue before it can see the result, and some tests look at the state
 * in between on purpose. A node that is out of the model is held by its command, which weak
 * references make visible. The last test repeats the creation with a controller that has its own
 * thread, where the model is read under its lock and results are waited for.
 */
#include "support/MessageLoop.h"
#include "support/ModelFixture.h"

#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/NodeOperation.h"

namespace
{
    // Compared as a whole with the console message, so the two texts must match to the letter.
    const juce::String notice = "A node was deleted. All controllers where it was used have been updated to reflect this.";

    /** The plain namespace of ModelFixture, a MIDI namespace with an address "Keys" on it
        and a DMX namespace. */
    class NodeOperationTest : public ModelFixture
    {
    protected:
        // The model ends up with three namespaces: the plain one at index 0, MIDI at 1 and DMX at
        // 2. Tests that make more of them rely on the next index being 3.
        NodeOperationTest()
        {
            midiRoot = new MidiNodeRoot ("Midi", Node::continuous, &controller, true);
            model->insertNodeRoot (midiRoot, -1);
            dmxRoot = new DmxNodeRoot ("Dmx", 3, &controller, true);
            model->insertNodeRoot (dmxRoot, -1);
            keys = new TestAddress ("Keys", &controller);
            model->insertAddress (keys, -1);
            // Binds the address to the MIDI namespace, so that nodes created there give it
            // instances and deleting that namespace has an address to unbind.
            keys->setNode (midiRoot, false);
        }

        /** Performs the command as an edit does and runs what it posted. */
        void run (std::unique_ptr<NodeOperation> operation)
        {
            // Ends the previous step, so that a later undo takes back this operation and nothing
            // before it.
            commands().commit();
            commands().perform (std::move (operation));
            drain();
        }

        void undo() { commands().undo(); drain(); }
        void redo() { commands().redo(); drain(); }

        // The cast gives null for a sub-item that is not a Node. With an empty parent the index
        // asked for is -1.
        static Node* lastSubNode (Node* parent)
        {
            return dynamic_cast<Node*> (parent->getSubItem (parent->getNumSubItems() - 1));
        }

        // New and restored namespaces are appended, so this is where the tests look for them.
        Node* lastRoot() const { return model->getNode (model->getNumNodes() - 1); }

        // Counts only notifications with exactly this text, so other console output does not
        // disturb the numbers. The count covers everything since the entries were last cleared.
        int noticeCount() const
        {
            int count = 0;

            for (auto& entry : owner.consoleEntries)
                if (entry->kind == ConsoleEntry::notification && entry->message == notice)
                    ++count;

            return count;
        }

        // Plain pointers to components that the model owns, or a command while they are deleted.
        // They dangle once such a command is dropped.
        MidiNodeRoot* midiRoot = nullptr;
        DmxNodeRoot* dmxRoot = nullptr;
        TestAddress* keys = nullptr;
    };
}

TEST_F (NodeOperationTest, AChildFollowsTheKindOfItsParent)
{
    // The parent alone decides the kind: the operation is createNode in each case, and name,
    // namespace type and number of signatures must follow from the parent.
    struct Case { const char* parentName; Node* parent; const char* name; int namespaceType; int signatures; };
    const Case cases[] = {
        { "MIDI root", midiRoot, "MidiAP", Node::midiNamespace, 1 },
        { "DMX root", dmxRoot, "DmxAP", Node::dmxNamespace, 0 },
        { "OSC root", root, "AP", Node::plainNamespace, 0 },
        { "OSC node", x, "AP", Node::plainNamespace, 0 },
    };

    for (const auto& c : cases)
    {
        const int before = c.parent->getNumSubItems();
        // Performed without the run helper, which would drain at once and hide that nothing has
        // happened to the model yet.
        commands().perform (std::make_unique<NodeOperation> (&controller, NodeOperation::createNode, c.parent));
        EXPECT_EQ (c.parent->getNumSubItems(), before) << c.parentName << ": the work waits for the controller thread";
        drain();

        ASSERT_EQ (c.parent->getNumSubItems(), before + 1) << c.parentName;
        auto* child = lastSubNode (c.parent);
        EXPECT_EQ (child->getName(), c.name) << c.parentName;
        EXPECT_EQ (child->getNamespaceType(), c.namespaceType) << c.parentName;
        EXPECT_EQ (child->getNumTypeTagStrings(), c.signatures) << c.parentName;
        EXPECT_EQ (child->getContinuity(), Node::continuous);
        EXPECT_EQ (child->getMessageDirection(), 3);
    }

    auto* midiChild = dynamic_cast<MidiNode*> (midiRoot->getSubItem (0));
    ASSERT_NE (midiChild, nullptr);
    EXPECT_EQ (midiChild->getTypeTagString (0)->getName(), "Note_TTS");
    EXPECT_EQ (keys->getNumAddressInstances(), 2) << "both sides of the new node's signature";

    // A second child under the same parent finds "MidiAP" taken and gets a number, which makes it
    // "MidiAP1".
    run (std::make_unique<NodeOperation> (&controller, NodeOperation::createNode, midiRoot));
    EXPECT_EQ (lastSubNode (midiRoot)->getName(), "MidiAP1");
}

TEST_F (NodeOperationTest, EachNamespaceKindMakesItsRoot)
{
    struct Case { int kind; const char* name; int namespaceType; };
    // The order matters below: the four namespaces land at indices 3 to 6. The second MIDI one is
    // there to meet the name of the first.
    const Case cases[] = {
        { NodeOperation::oscNamespace, "Namespace1", Node::plainNamespace },   // "Namespace" exists
        { NodeOperation::midiNamespace, "MidiNamespace", Node::midiNamespace },
        { NodeOperation::dmxNamespace, "DmxNamespace", Node::dmxNamespace },
        { NodeOperation::midiNamespace, "MidiNamespace1", Node::midiNamespace },
    };

    for (const auto& c : cases)
    {
        const int before = model->getNumNodes();
        run (std::make_unique<NodeOperation> (&controller, c.kind));

        ASSERT_EQ (model->getNumNodes(), before + 1) << c.name;
        auto* made = lastRoot();
        EXPECT_EQ (made->getName(), c.name);
        EXPECT_EQ (made->getNamespaceType(), c.namespaceType) << c.name;
        EXPECT_EQ (made->getContinuity(), Node::continuous) << c.name;
        EXPECT_EQ (made->getMessageDirection(), 3) << c.name;
        // Unlike a MIDI child node, a MIDI namespace starts without a signature.
        EXPECT_EQ (made->getNumTypeTagStrings(), 0) << c.name;
    }

    // The namespace type is only a value the node reports. These casts check that an object of the
    // matching class was made as well.
    EXPECT_NE (dynamic_cast<NodeRoot*> (model->getNode (3)), nullptr);
    EXPECT_NE (dynamic_cast<MidiNodeRoot*> (model->getNode (4)), nullptr);
    EXPECT_NE (dynamic_cast<DmxNodeRoot*> (model->getNode (5)), nullptr);

    const int before = model->getNumNodes();
    // Neither value may make a namespace when no parent is given, and the run has to get through
    // without one.
    for (int kind : { 0, 4 })
        run (std::make_unique<NodeOperation> (&controller, kind));
    EXPECT_EQ (model->getNumNodes(), before);
}

TEST_F (NodeOperationTest, UndoAndRedoOfACreationMoveTheSameNode)
{
    run (std::make_unique<NodeOperation> (&controller, NodeOperation::createNode, dmxRoot));
    // Shows whether the undo deletes the node or merely takes it out.
    juce::WeakReference<Node> made = lastSubNode (dmxRoot);
    ASSERT_NE (made.get(), nullptr);

    undo();
    EXPECT_EQ (dmxRoot->getNumSubItems(), 0);
    ASSERT_NE (made.get(), nullptr) << "held by the command";
    // The node carries its deleted mark while the object itself lives on in the command.
    EXPECT_TRUE (made->isDeleted());
    EXPECT_EQ (noticeCount(), 1) << "undoing a creation reports a deletion";

    redo();
    ASSERT_EQ (dmxRoot->getNumSubItems(), 1);
    // The same pointer, so the redo puts the held node back and does not create a second one.
    EXPECT_EQ (lastSubNode (dmxRoot), made.get());
    // Still the single notice from the undo: putting a node back reports nothing.
    EXPECT_EQ (noticeCount(), 1);
}

TEST_F (NodeOperationTest, DeletingARootUnbindsItsAddressesAndUndoBindsThemAgain)
{
    run (std::make_unique<NodeOperation> (&controller, NodeOperation::deleteNode, midiRoot));

    EXPECT_EQ (model->indexOfNodeRoot (midiRoot), -1);
    // The address itself stays in the model and only loses its node. It must not keep pointing at
    // a namespace that the command may delete later.
    EXPECT_EQ (keys->getNode(), nullptr);
    EXPECT_EQ (address->getNode(), root) << "other namespaces keep their addresses";
    EXPECT_EQ (noticeCount(), 1);

    undo();
    // The former index is not restored: the MIDI namespace was at 1 and returns behind the DMX
    // one.
    EXPECT_EQ (lastRoot(), midiRoot) << "appended to the namespaces";
    EXPECT_EQ (keys->getNode(), midiRoot);
    EXPECT_EQ (noticeCount(), 1);
}

TEST_F (NodeOperationTest, UndoingADeletionPutsTheNodeLastAmongItsSiblings)
{
    // Stands behind x, so that the order shows the difference: x, z before the deletion and z, x
    // after the undo.
    auto* z = new Node ("z", Node::continuous, 3, &controller, true);
    root->insertSubNode (z, -1);

    run (std::make_unique<NodeOperation> (&controller, NodeOperation::deleteNode, x));
    ASSERT_EQ (root->getNumSubItems(), 1);
    EXPECT_EQ (root->getSubItem (0), z);
    EXPECT_TRUE (x->isDeleted());

    undo();
    ASSERT_EQ (root->getNumSubItems(), 2);
    EXPECT_EQ (root->getSubItem (0), z);
    EXPECT_EQ (root->getSubItem (1), x);
    // The subtree travels with its node, so y is still below x and needs no step of its own.
    EXPECT_EQ (x->getSubItem (0), y);
}

TEST_F (NodeOperationTest, UndoingADeletionBringsTheNodesContentsBackIntoTheModel)
{
    // The signature hangs on y, which puts its tags several levels below the deleted node x.
    auto* tts = makeSignature ("fi");

    run (std::make_unique<NodeOperation> (&controller, NodeOperation::deleteNode, x));
    ASSERT_TRUE (tts->getTypeTag (1)->isDeleted());

    undo();
    // One component from each level of the subtree. Clearing the mark on x alone would leave the
    // deeper ones marked as deleted while they are back in the model.
    const Comp::Component* restored[] = { x, y, tts, tts->getTypeTag (0), tts->getTypeTag (1) };

    for (auto* c : restored)
        EXPECT_FALSE (c->isDeleted()) << c->getName();
}

TEST_F (NodeOperationTest, WorkStillQueuedWhenItsCommandIsDroppedRunsWhole)
{
    // Neither call drains, so both pieces of work are still queued when the history is cleared.
    commands().perform (std::make_unique<NodeOperation> (&controller, NodeOperation::createNode, root));
    commands().perform (std::make_unique<NodeOperation> (&controller, NodeOperation::deleteNode, x));
    juce::WeakReference<Node> deleted = x;
    commands().clear();   // the undo history goes, the posted work waits

    drain();

    // Both pieces ran: x is gone and the new "AP" is the one sub-node left. Work that was lost
    // with its command would have left x in place.
    ASSERT_EQ (root->getNumSubItems(), 1);
    EXPECT_EQ (dynamic_cast<Node*> (root->getSubItem (0))->getName(), "AP");
    EXPECT_EQ (deleted.get(), nullptr) << "a node removed for a dropped command goes with the command's work";
}

TEST_F (NodeOperationTest, ADroppedCommandDeletesTheNodeItHolds)
{
    // The run drains, so x has already been taken out and is held by the command, in contrast to
    // work that is still queued.
    run (std::make_unique<NodeOperation> (&controller, NodeOperation::deleteNode, x));
    juce::WeakReference<Node> held = x;
    ASSERT_NE (held.get(), nullptr);

    commands().clear();
    EXPECT_EQ (held.get(), nullptr);
}

TEST_F (NodeOperationTest, EveryRunOfTheDeletionPostsTheNotice)
{
    // The three numbers are running totals, not notices per step. For the deletion, 1, 1, 2 means
    // one notice on perform, none on undo and another on redo. For a creation, 0, 1, 1 means that
    // only the undo deletes something.
    struct Case { const char* what; std::function<std::unique_ptr<NodeOperation>()> make; int expectedAfterEachStep[3]; };
    const Case cases[] = {
        // perform, undo, redo
        { "deletion", [this] { return std::make_unique<NodeOperation> (&controller, NodeOperation::deleteNode, x); }, { 1, 1, 2 } },
        { "creation", [this] { return std::make_unique<NodeOperation> (&controller, NodeOperation::createNode, root); }, { 0, 1, 1 } },
        { "root creation", [this] { return std::make_unique<NodeOperation> (&controller, NodeOperation::midiNamespace); }, { 0, 1, 1 } },
    };

    for (const auto& c : cases)
    {
        // Starts the running total at 0 for each case.
        owner.consoleEntries.clear();
        run (c.make());
        EXPECT_EQ (noticeCount(), c.expectedAfterEachStep[0]) << c.what;
        undo();
        EXPECT_EQ (noticeCount(), c.expectedAfterEachStep[1]) << c.what;
        redo();
        EXPECT_EQ (noticeCount(), c.expectedAfterEachStep[2]) << c.what;
        // Puts the model back before the commands are dropped. For the deletion this matters most,
        // as x would otherwise be deleted with its command.
        undo();
        commands().clear();
    }
}

TEST_F (NodeOperationTest, AnUndoLastsUntilTheWorkItQueuedHasRun)
{
    // The controller thread may run the work after the message thread has caught up with
    // the undo: the reactions to it must still see the undo in progress.
    run (std::make_unique<NodeOperation> (&controller, NodeOperation::createNode, midiRoot));
    juce::WeakReference<Node> made = lastSubNode (midiRoot);
    ASSERT_NE (made.get(), nullptr);
    // The number to return to: undo and redo together must neither lose instances nor add any.
    const int instances = keys->getNumAddressInstances();

    for (auto step : { &CommandManager::undo, &CommandManager::redo })
    {
        (commands().*step)();
        // Serves the message thread's queue only. The work for the controller is still waiting, so
        // the undo must not count as finished yet.
        controller.processGuiQueue (1.0e9);
        EXPECT_TRUE (commands().isUndoRedoInProgress());

        drain();
        EXPECT_FALSE (commands().isUndoRedoInProgress());
        // A follow-up pushed during the replay would show up here, and as a new step it would also
        // cut off the redo.
        EXPECT_EQ (commands().getNumPending(), 0) << "nothing pushed by the replayed work";
    }

    EXPECT_EQ (lastSubNode (midiRoot), made.get());
    EXPECT_EQ (keys->getNumAddressInstances(), instances);

    // One more round through the history, after the loop has shown that each step ends properly.
    undo();
    EXPECT_EQ (midiRoot->getNumSubItems(), 0);
    redo();
    EXPECT_EQ (lastSubNode (midiRoot), made.get()) << "the history kept its redo step";
}

TEST (NodeOperationOnItsThread, FollowUpsOfTheControllerThreadAreFiledAsAStepOfTheirOwn)
{
    // A controller with its own thread and no owner: the test is the message thread and
    // drains its queue itself.
    NullBroadcaster broadcaster;
    // The helpers are declared before the controller and so are destroyed after it, which keeps
    // the pointers it was given valid for its whole life.
    ModelChecker checker;
    QelFactory factory;
    SettingsModel settings;
    auto threaded = std::make_unique<Controller> (&factory, &checker, &broadcaster);
    factory.setController (threaded.get());
    threaded->setSettingsModel (&settings);
    auto model = std::make_unique<Model> ("QEL", threaded.get(), true);
    threaded->setModel (model.get());
    auto& commands = threaded->getCommandManager();

    auto* midi = new MidiNodeRoot ("Midi", Node::continuous, threaded.get(), true);
    auto* keys = new TestAddress ("Keys", threaded.get());
    {
        // The controller's own thread may be using the model, so even this set-up changes it only
        // under the lock.
        const juce::ScopedLock ml (threaded->getModelLock());
        model->insertNodeRoot (midi, -1);
        model->insertAddress (keys, -1);
        keys->setNode (midi, false);
    }

    // Waits for a result from the other thread: it pumps messages until the condition holds, no
    // messages are waiting and no undo or redo is in progress. The condition alone could come true
    // in the middle of a step, and the next undo would then start too early. Returns false if that
    // state was not reached.
    const auto settle = [&] (std::function<bool()> condition)
    {
        const bool held = MessageLoop::pumpUntil ([&]
        {
            // The queue is served before the lock is taken, so its handlers do not run inside the
            // locked part.
            threaded->processGuiQueue (1.0e9);
            const juce::ScopedLock ml (threaded->getModelLock());
            return condition() && ! threaded->hasWaitingMessages() && ! commands.isUndoRedoInProgress();
        });
        // Handles what was queued for the message thread after the last pass of the loop.
        threaded->processGuiQueue (1.0e9);
        return held;
    };
    // Reads a number under the model lock, for values looked at outside of settle, which locks for
    // its own condition.
    const auto count = [&] (std::function<int()> what) { const juce::ScopedLock ml (threaded->getModelLock()); return what(); };

    commands.commit();
    commands.perform (std::make_unique<NodeOperation> (threaded.get(), NodeOperation::createNode, midi));
    ASSERT_TRUE (settle ([&] { return keys->getNumAddressInstances() == 2; })) << "the new node's instances, made there";
    EXPECT_EQ (commands.getNumPending(), 0) << "nothing mixed into the message thread's pending follow-ups";

    // Creation and instances are two steps in the history, and the later one goes first: two
    // instances become none while the node stays.
    commands.undo();
    ASSERT_TRUE (settle ([&] { return keys->getNumAddressInstances() == 0; }));
    EXPECT_EQ (count ([&] { return midi->getNumSubItems(); }), 1) << "first the instances' own step";

    // The second undo reaches the creation itself and removes the node.
    commands.undo();
    ASSERT_TRUE (settle ([&] { return midi->getNumSubItems() == 0; }));

    // Issued back to back without settling in between, so the second redo has to work while the
    // first may still be under way. Node and both instances must be there in the end.
    commands.redo();
    commands.redo();
    ASSERT_TRUE (settle ([&] { return midi->getNumSubItems() == 1 && keys->getNumAddressInstances() == 2; }));

    // The document goes after the controller thread, as the owner closes it.
    threaded->stopThread (5000);
    // The controller outlives the model here, so its pointer is set to null right after the model
    // is deleted.
    model.reset();
    threaded->setModel (nullptr);
}
