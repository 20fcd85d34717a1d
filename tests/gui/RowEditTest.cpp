/*
 * Checks how RowEdit writes juce Values and files the writes as undo steps. Each test starts from
 * 10, 20 and 30, edits through RowEdit and compares all three Values at once, so one that should
 * have stayed put is checked too. The marks on the document are counted by the owner, apart from
 * the undo steps.
 */
#include "GuiTestSupport.h"

#include "GUI/Binding/RowEdit.h"
#include "Patterns/ScopedLockingValueSource.h"

namespace
{
    class RowEditTest : public CommandKeysFixture
    {
    protected:
        CommandManager& commands() { return controller.getCommandManager(); }

        // Arrays held in a var compare element by element, so a single check against triple covers
        // all three Values.
        juce::var valuesNow() const
        {
            return juce::Array<juce::var> { red.getValue(), green.getValue(), blue.getValue() };
        }

        static juce::var triple (int r, int g, int b) { return juce::Array<juce::var> { r, g, b }; }

        juce::Value red = ScopedLockingValueSource::makeValue (10);
        juce::Value green = ScopedLockingValueSource::makeValue (20);
        juce::Value blue = ScopedLockingValueSource::makeValue (30);
    };
}

TEST_F (RowEditTest, SeveralValuesAreOneStepThatOneUndoRestoresAndOneRedoRepeats)
{
    const int marksBefore = owner.changeCount;
    // A copied juce::Value shares its source, so writing to these entries changes the fixture's
    // own Values.
    ASSERT_TRUE (RowEdit::performAll (controller, { { red, 11 }, { green, 21 }, { blue, 31 } }));
    EXPECT_EQ (valuesNow(), triple (11, 21, 31));
    EXPECT_EQ (undoSteps(), 1);
    EXPECT_GT (owner.changeCount, marksBefore);

    // The next edit is a step of its own.
    RowEdit::perform (controller, red, 12);
    EXPECT_EQ (undoSteps(), 2);

    // The first undo takes red from 12 back to 11 only; the second takes back the whole earlier
    // step.
    commands().undo();
    EXPECT_EQ (valuesNow(), triple (11, 21, 31));
    commands().undo();
    EXPECT_EQ (valuesNow(), triple (10, 20, 30)) << "one undo restores every Value of the step";
    controller.processGuiQueue (1.0e9);

    commands().redo();
    EXPECT_EQ (valuesNow(), triple (11, 21, 31));
}

TEST_F (RowEditTest, ADragWrittenLiveIsFiledFromWhereEachValueStarted)
{
    // A node-box drag has moved two Values live; its end files them together.
    red = 15;
    green = 25;
    // The third entry is the value an undo returns to. The Values already hold 15 and 25, so their
    // starting points, 10 and 20, have to be handed over. Blue is not listed and stays at 30
    // throughout.
    RowEdit::performAll (controller, { { red, red.getValue(), juce::var (10) },
                                       { green, green.getValue(), juce::var (20) } });
    EXPECT_EQ (undoSteps(), 1);

    commands().undo();
    EXPECT_EQ (valuesNow(), triple (10, 20, 30));
    controller.processGuiQueue (1.0e9);
    commands().redo();
    EXPECT_EQ (valuesNow(), triple (15, 25, 30));
}

TEST_F (RowEditTest, NothingIsWrittenOrFiledWhileAnUndoRunsOrWhenTheObjectWentMeanwhile)
{
    struct Case { const char* what; bool undoRunning; bool stillValid; };

    // Each case leaves just one reason to refuse: in the first the object is still valid, in the
    // second no undo is running.
    for (const auto& c : { Case { "undo or redo running", true, true }, Case { "object gone", false, false } })
    {
        commands().setUndoRedoInProgress (c.undoRunning);
        EXPECT_FALSE (RowEdit::performAll (controller, { { red, 99 }, { blue, 99 } },
                                           [&c] { return c.stillValid; })) << c.what;
        // Reset before the next case, which would otherwise be refused because of the flag and not
        // because its object is gone.
        commands().setUndoRedoInProgress (false);
        EXPECT_EQ (valuesNow(), triple (10, 20, 30)) << c.what;
        EXPECT_EQ (undoSteps(), 0) << c.what;
    }
}

TEST_F (RowEditTest, AnEditKeptOutOfTheHistoryWritesTheValueAndMarksTheDocumentWithoutAStep)
{
    // Files a step before the unfiled write, so that the undo at the end has something to reach.
    RowEdit::perform (controller, green, 21);
    ASSERT_EQ (undoSteps(), 1);

    const int marksBefore = owner.changeCount;
    RowEdit::writeWithoutStep (controller, red, 42);
    EXPECT_EQ (red.getValue(), juce::var (42));
    EXPECT_GT (owner.changeCount, marksBefore);
    EXPECT_EQ (undoSteps(), 1);

    // Undo reaches past it to the step before, and leaves it as written.
    commands().undo();
    // Green has gone back from 21 to 20, while red keeps the 42 that no step knows of.
    EXPECT_EQ (valuesNow(), triple (42, 20, 30));
}
