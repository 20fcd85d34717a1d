/*
 * Checks how the command manager groups operations into undo steps. An operation enters as an
 * action through perform or as a follow-up through push; both run at once, but a pushed one stays
 * pending until a commit files it in the JUCE undo history. Undo and redo raise a flag that model
 * reactions consult before pushing, and a message queued for the message thread lowers it again.
 * The tests read the outcome from string logs that the operations write, so the order of commits,
 * pushes and drained messages matters throughout.
 */
#include "support/EngineFixture.h"
#include "support/MessageLoop.h"

#include "Operations/ActionMessageWrapper.h"
#include "Operations/Commands/CommandManager.h"

#include <atomic>

namespace
{
    class CommandManagerTest : public EngineFixture
    {
    protected:
        CommandManager& commands = controller.getCommandManager();
        juce::UndoManager& undoManager = commands.getUndoManager();

        /** An operation that adds its name to a log when done and removes it when undone. */
        std::unique_ptr<UndoableOperation> op (const juce::String& name, std::function<void()> also = {})
        {
            // The name goes into the log before also runs, so a follow-up pushed by also is listed
            // after its action. Undo takes the name out of log but not out of performs, which
            // therefore counts every run.
            return std::make_unique<UndoableOperation> (&controller,
                [this, name, also] { log.add (name); performs.add (name); if (also) also(); return true; },
                [this, name] { log.removeString (name); return true; });
        }

        /** Logs "+name" when done and "-name" when undone; its perform first runs also. */
        std::unique_ptr<UndoableOperation> traced (const juce::String& name, std::function<void()> also = {})
        {
            return std::make_unique<UndoableOperation> (&controller,
                [this, name, also] { trace.add ("+" + name); if (also) also(); return true; },
                [this, name] { trace.add ("-" + name); return true; });
        }

        /** Pushes the operation as a model reaction does: not while an undo or redo runs. */
        void react (std::function<std::unique_ptr<UndoableOperation>()> make)
        {
            if (! commands.isUndoRedoInProgress())
                commands.push (make());
        }

        /** Runs the message thread's next queued message. */
        void runNextGuiMessage()
        {
            if (auto message = controller.popGuiMessage())
                message->execute();
        }

        juce::StringArray log, performs, trace;
    };
}

TEST_F (CommandManagerTest, CommitWithNothingPendingMarksChangedAndOpensATransaction)
{
    // A commit counts as a change for the owner even when it has nothing to file, but it leaves no
    // empty step behind.
    commands.commit();
    EXPECT_EQ (owner.changeCount, 1);
    EXPECT_FALSE (undoManager.canUndo());
}

TEST_F (CommandManagerTest, PushedOperationsRunOnceAndJoinTheCurrentAction)
{
    // Model code pushes follow-ups only outside undo and redo.
    auto followUp = [this] { if (! commands.isUndoRedoInProgress()) commands.push (op ("follow-up")); };

    commands.commit();
    commands.perform (op ("action", followUp));
    EXPECT_EQ (log, (juce::StringArray { "action", "follow-up" }));

    // Raised by hand here, so followUp stays quiet when the redo below runs the action again.
    commands.setUndoRedoInProgress (true);
    commands.undo(); // commits the follow-up into the action's step first
    EXPECT_TRUE (log.isEmpty());
    // Filing an already performed operation in the history must not run it again, so each name is
    // there once.
    EXPECT_EQ (performs, (juce::StringArray { "action", "follow-up" }));

    commands.redo();
    commands.setUndoRedoInProgress (false);
    EXPECT_EQ (log, (juce::StringArray { "action", "follow-up" }));
    EXPECT_EQ (undoManager.getNumActionsInCurrentTransaction(), 0);
}

TEST_F (CommandManagerTest, RedoDoesNotCommit)
{
    commands.commit();
    commands.perform (op ("a"));
    commands.undo();
    // Left pending on purpose: filing it now would count as a new action, and JUCE drops the redo
    // steps on a new action, so "a" could not come back.
    commands.push (op ("pending"));
    commands.redo();

    EXPECT_EQ (commands.getNumPending(), 1);
    EXPECT_EQ (log, (juce::StringArray { "pending", "a" }));
}

TEST_F (CommandManagerTest, PushesWithoutAnActionBecomeAStepOfTheirOwn)
{
    commands.commit();
    commands.perform (op ("a"));
    commands.commit();
    commands.push (op ("b"));
    commands.commit();

    commands.undo();
    EXPECT_EQ (log, juce::StringArray { "a" });
    commands.undo();
    EXPECT_TRUE (log.isEmpty());
}

TEST_F (CommandManagerTest, ClearDropsPendingWithoutUndoing)
{
    commands.push (op ("kept in the model"));
    // The push has already changed the model, so clear forgets only the way back: the log keeps
    // the name and nothing can be undone.
    commands.clear();

    EXPECT_EQ (log, juce::StringArray { "kept in the model" });
    EXPECT_EQ (commands.getNumPending(), 0);
    EXPECT_FALSE (undoManager.canUndo());
}

TEST_F (CommandManagerTest, OperationsRepeatNothing)
{
    auto operation = op ("x");
    operation->perform();
    // An operation knows whether it is done. This lets one that ran at its push be handed to the
    // JUCE undo manager, which performs what it is given, without a second run.
    operation->perform();
    EXPECT_EQ (performs.size(), 1);
    operation->undo();
    operation->undo();
    EXPECT_TRUE (log.isEmpty());
    // Having nothing to undo still reports success, because JUCE clears the whole history when an
    // action returns false.
    EXPECT_TRUE (operation->undo());
}

TEST_F (CommandManagerTest, OneActionIsOneStepFollowUpsUndoneFirstAndRedoneInPushOrder)
{
    // The action pushes f1; f1, while it performs, pushes f2, which is therefore filed first.
    auto action = traced ("a", [this]
    {
        // f1 is filed only after its perform returns, and by then f2 is already pending, so the
        // pending order is f2, f1.
        react ([this] { return traced ("f1", [this] { react ([this] { return traced ("f2"); }); }); });
    });

    commands.commit();
    commands.perform (std::move (action));
    EXPECT_EQ (trace, (juce::StringArray { "+a", "+f1", "+f2" })) << "each performs once, at its push";
    EXPECT_EQ (commands.getNumPending(), 2);

    trace.clear();
    commands.undo();
    // The step holds a, f2, f1 and is undone from the back.
    EXPECT_EQ (trace, (juce::StringArray { "-f1", "-f2", "-a" }));
    EXPECT_FALSE (undoManager.canUndo()) << "a single step";

    drain();
    trace.clear();
    commands.redo();
    EXPECT_EQ (trace, (juce::StringArray { "+a", "+f2", "+f1" }));
    EXPECT_EQ (commands.getNumPending(), 0) << "the replay pushes nothing";
}

TEST_F (CommandManagerTest, UndoAndRedoHoldTheFlagUntilTheMessageThreadHasCaughtUp)
{
    bool flagWhileUndoing = false, flagWhileRedoing = false;
    commands.commit();
    // The first lambda runs at the first perform too, where it stores false; the redo later
    // overwrites this with true.
    commands.perform (std::make_unique<UndoableOperation> (&controller,
        [&] { flagWhileRedoing = commands.isUndoRedoInProgress(); return true; },
        [&] { flagWhileUndoing = commands.isUndoRedoInProgress(); return true; }));

    // Every way in (the application's command, the buttons, the menus) calls these.
    commands.undo();
    EXPECT_TRUE (flagWhileUndoing);
    EXPECT_TRUE (commands.isUndoRedoInProgress()) << "until the queue is drained";
    drain();
    EXPECT_FALSE (commands.isUndoRedoInProgress());

    commands.redo();
    EXPECT_TRUE (flagWhileRedoing);
    EXPECT_TRUE (commands.isUndoRedoInProgress());
    drain();
    EXPECT_FALSE (commands.isUndoRedoInProgress());
}

TEST_F (CommandManagerTest, ReactionsDuringUndoAndRedoPushNothing)
{
    // An action whose undo and redo set off a reaction that would push a follow-up, as
    // an entity's removal of an instance does inside an assignment's undo.
    commands.commit();
    // The first perform runs with the flag down, so "redo reaction" is pushed and becomes part of
    // the step. "undo reaction" would be made only if the flag failed to hold during the undo.
    commands.perform (std::make_unique<UndoableOperation> (&controller,
        [this] { react ([this] { return op ("redo reaction"); }); return true; },
        [this] { react ([this] { return op ("undo reaction"); }); return true; }));
    commands.commit();
    // Forgets that first run, so that only runs caused by undo and redo are counted below.
    performs.clear();

    commands.undo();
    EXPECT_EQ (commands.getNumPending(), 0);
    drain();
    commands.redo();
    EXPECT_EQ (commands.getNumPending(), 0);
    drain();

    EXPECT_EQ (performs, juce::StringArray { "redo reaction" }) << "the recorded follow-up replayed, none made anew";
    EXPECT_TRUE (undoManager.canUndo());
    EXPECT_FALSE (undoManager.canRedo());
}

TEST_F (CommandManagerTest, TheFlagEndsWithTheLastOfSeveralUndos)
{
    for (auto name : { "a", "b" })
    {
        commands.commit();
        commands.perform (op (name));
    }

    commands.undo();
    commands.undo();
    EXPECT_TRUE (log.isEmpty());

    // Two undos queued two ends. The first end leaves the flag up because a later undo is still
    // open; the second lowers it.
    runNextGuiMessage();
    EXPECT_TRUE (commands.isUndoRedoInProgress()) << "the second undo's queued work is still to come";
    runNextGuiMessage();
    EXPECT_FALSE (commands.isUndoRedoInProgress());
}

TEST_F (CommandManagerTest, ClearEndsAnUndoWhoseEndWasQueued)
{
    struct Case { const char* what; bool queuesCleared; };

    for (const auto& c : { Case { "queues emptied by a load", true }, Case { "queues kept", false } })
    {
        commands.commit();
        commands.perform (op ("a"));
        commands.undo();

        // An emptied queue takes the undo's end with it, so clear itself has to lower the flag.
        if (c.queuesCleared)
            controller.clearQueues();

        commands.clear();
        EXPECT_FALSE (commands.isUndoRedoInProgress()) << c.what;

        // An end queued before the clear leaves a later undo's flag alone.
        commands.perform (op ("b"));
        commands.undo();
        // With the queue kept, this runs the end of the first undo, which is out of date and
        // changes nothing. With the queue emptied, the next message is already the end of the
        // second undo, and the flag drops.
        runNextGuiMessage();
        EXPECT_EQ (commands.isUndoRedoInProgress(), ! c.queuesCleared) << c.what;
        drain();
        EXPECT_FALSE (commands.isUndoRedoInProgress()) << c.what;
        commands.clear();
    }
}

TEST_F (CommandManagerTest, PushesFromTheControllerThreadBecomeAStepOfTheirOwn)
{
    // A controller with its own thread, and no owner, so that only the test drains its
    // message-thread queue.
    ModelChecker threadedChecker;
    auto threaded = std::make_unique<Controller> (nullptr, &threadedChecker, &broadcaster);
    auto& threadedCommands = threaded->getCommandManager();
    juce::StringArray threadLog;
    std::atomic<bool> pushed { false };

    const auto logged = [&] (const juce::String& name)
    {
        return std::make_unique<UndoableOperation> (threaded.get(),
            [&threadLog, name] { threadLog.add ("+" + name); return true; },
            [&threadLog, name] { threadLog.add ("-" + name); return true; });
    };

    // A follow-up of the last user action is still pending on the message thread.
    threadedCommands.commit();
    threadedCommands.perform (logged ("user action"));
    threadedCommands.push (logged ("its follow-up"));

    threaded->postMessageAndNotify (new ActionMessageWrapper (threaded.get(), [&]
    {
        threadedCommands.push (logged ("learnt 1"));
        threadedCommands.push (logged ("learnt 2"));
        // Set last, so once the test sees it both entries are in threadLog and the controller
        // thread no longer writes there.
        pushed = true;
        return true;
    }));

    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return pushed.load(); }));
    EXPECT_EQ (threadLog, (juce::StringArray { "+user action", "+its follow-up", "+learnt 1", "+learnt 2" }))
        << "performed at once, on the controller thread";
    // The one pending is "its follow-up"; the two learnt ones are kept apart until the message
    // thread takes them over.
    EXPECT_EQ (threadedCommands.getNumPending(), 1) << "not mixed into the user's pending follow-ups";

    // Files the follow-up with the user action first and the learnt pair as a step after it, as
    // the two undos below show.
    threaded->processGuiQueue (1.0e9);
    EXPECT_EQ (threadedCommands.getNumPending(), 0);

    threadLog.clear();
    threadedCommands.undo();
    EXPECT_EQ (threadLog, (juce::StringArray { "-learnt 2", "-learnt 1" }));
    threadLog.clear();
    threadedCommands.undo();
    EXPECT_EQ (threadLog, (juce::StringArray { "-its follow-up", "-user action" }));

}
