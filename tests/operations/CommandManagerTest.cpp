#include "support/EngineFixture.h"

#include "Operations/Commands/CommandManager.h"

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
            return std::make_unique<UndoableOperation> (&controller,
                [this, name, also] { log.add (name); performs.add (name); if (also) also(); return true; },
                [this, name] { log.removeString (name); return true; });
        }

        juce::StringArray log, performs;
    };
}

TEST_F (CommandManagerTest, CommitWithNothingPendingMarksChangedAndOpensATransaction)
{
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

    commands.setUndoRedoInProgress (true);
    commands.undo(); // commits the follow-up into the action's step first
    EXPECT_TRUE (log.isEmpty());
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
    commands.clear();

    EXPECT_EQ (log, juce::StringArray { "kept in the model" });
    EXPECT_EQ (commands.getNumPending(), 0);
    EXPECT_FALSE (undoManager.canUndo());
}

TEST_F (CommandManagerTest, OperationsRepeatNothing)
{
    auto operation = op ("x");
    operation->perform();
    operation->perform();
    EXPECT_EQ (performs.size(), 1);
    operation->undo();
    operation->undo();
    EXPECT_TRUE (log.isEmpty());
    EXPECT_TRUE (operation->undo());
}
