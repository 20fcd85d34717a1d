/*
 * Exercises a mirror value that stands between model and view. Edits written to the mirror go to
 * the model as undoable steps, while model changes made on another thread queue a hop that updates
 * the mirror when controller.processGuiQueue() runs. Tests therefore drain the queue before they
 * expect the mirror to follow. RecordingListener logs what arrives and whether it came on the
 * message thread, and undoSteps() tells real edits from echoes.
 */
#include "GuiTestSupport.h"

#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "GUI/ViewHop.h"
#include "Operations/Commands/CommandManager.h"
#include "Patterns/Composite/Leaf.h"
#include "Patterns/ScopedLockingValueSource.h"

#include <thread>

namespace
{
    bool onMessageThread() { return juce::MessageManager::existsAndIsCurrentThread(); }

    /** Records what reaches it and whether every call came on the message thread. */
    struct RecordingListener : public AsyncValue::Listener,
                               public juce::Value::Listener
    {
        void asyncValueChanged (AsyncValue*, juce::var value) override
        {
            announced.add (value);
            offMessageThread += onMessageThread() ? 0 : 1;
        }

        void valueChanged (juce::Value& value) override
        {
            mirrored.add (value.getValue());
            offMessageThread += onMessageThread() ? 0 : 1;
        }

        juce::Array<juce::var> announced, mirrored;
        // Atomic because a wrongly threaded callback would count here from the writer thread.
        std::atomic<int> offMessageThread { 0 };
    };

    class AsyncValueTest : public CommandKeysFixture
    {
    protected:
        std::unique_ptr<AsyncValue> makeMirror()
        {
            return std::make_unique<AsyncValue> (&controller, shown.get(), &modelValue);
        }

        CommandManager& commands() { return controller.getCommandManager(); }

        std::unique_ptr<Comp::Leaf> shown = std::make_unique<Comp::Leaf> ("Shown", &controller);
        // Tests write to this from other threads, hence the locking source. Their first checks
        // rely on the starting 5.
        juce::Value modelValue = ScopedLockingValueSource::makeValue (5);
    };
}

TEST_F (AsyncValueTest, AMirrorWriteIsOneUndoStepOnlyWhenItChangesTheModel)
{
    auto mirror = makeMirror();
    EXPECT_EQ (mirror->getValueObject().getValue(), juce::var (5));

    const int marksBefore = owner.changeCount;
    // The text "5" equals the shown int 5 under juce::var's comparison, so no step is made, though
    // owner.changeCount still rises. Since that comparison ignores the type, isInt() is checked
    // separately.
    mirror->getValueObject() = "5";
    EXPECT_EQ (undoSteps(), 0);
    EXPECT_TRUE (modelValue.getValue().isInt()) << "the model keeps its int";
    EXPECT_GT (owner.changeCount, marksBefore);

    mirror->getValueObject() = 6;
    EXPECT_EQ (undoSteps(), 1);
    EXPECT_EQ (modelValue.getValue(), juce::var (6));

    // A value posted to the mirror is no user edit.
    ViewHop::post (controller, mirror.get(), juce::var (8), 1);
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (mirror->getValueObject().getValue(), juce::var (8));
    EXPECT_EQ (modelValue.getValue(), juce::var (6));
    EXPECT_EQ (undoSteps(), 1);
}

TEST_F (AsyncValueTest, UndoRestoresTheModelAndTheMirrorFollowsWithoutAStep)
{
    auto mirror = makeMirror();
    mirror->getValueObject() = 6;
    ASSERT_EQ (undoSteps(), 1);

    commands().undo();
    EXPECT_EQ (modelValue.getValue(), juce::var (5));
    controller.processGuiQueue (1.0e9);

    EXPECT_EQ (mirror->getValueObject().getValue(), juce::var (5));
    EXPECT_EQ (undoSteps(), 0);
    // A step made by the mirror's echo would have cut the redo away.
    EXPECT_EQ (commands().getUndoManager().getRedoDescriptions().size(), 1);

    commands().redo();
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (mirror->getValueObject().getValue(), juce::var (6));
    EXPECT_EQ (undoSteps(), 1);
}

TEST_F (AsyncValueTest, AMirrorWriteDuringUndoOrRedoMakesNoStep)
{
    auto mirror = makeMirror();
    commands().setUndoRedoInProgress (true);
    // 9 differs from the model's 5 and would otherwise be a step; with the flag set it reaches
    // neither the undo list nor the model.
    mirror->getValueObject() = 9;
    commands().setUndoRedoInProgress (false);

    EXPECT_EQ (undoSteps(), 0);
    EXPECT_EQ (modelValue.getValue(), juce::var (5));
}

TEST_F (AsyncValueTest, AfterItsOwnerIsDeletedTheMirrorNeitherFollowsNorWrites)
{
    auto mirror = makeMirror();
    RecordingListener listener;
    mirror->addListener (&listener);

    // The owner goes first while the mirror lives on, so both directions must be cut: 7 from the
    // model does not arrive, and 8 from the mirror is not written.
    shown.reset();
    modelValue = 7;
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (mirror->getValueObject().getValue(), juce::var (5));
    EXPECT_TRUE (listener.announced.isEmpty());

    mirror->getValueObject() = 8;
    EXPECT_EQ (modelValue.getValue(), juce::var (7));
    EXPECT_EQ (undoSteps(), 0);

    mirror.reset();   // touches no owner
}

TEST_F (AsyncValueTest, AModelChangeOnAnotherThreadReachesTheViewOnlyOnTheMessageThread)
{
    auto mirror = makeMirror();
    RecordingListener listener;
    mirror->addListener (&listener);
    juce::Value widgetValue;
    // Shares the mirror's value source as a widget would, so the listener hears both the
    // AsyncValue announcement and the juce::Value change.
    widgetValue.referTo (mirror->getValueObject());
    widgetValue.addListener (&listener);

    const int marksBefore = owner.changeCount;
    std::thread writer ([this] { for (int i = 1; i <= 1000; ++i) modelValue = i; });
    writer.join();

    EXPECT_TRUE (listener.announced.isEmpty());
    EXPECT_TRUE (listener.mirrored.isEmpty());
    EXPECT_EQ (mirror->getValueObject().getValue(), juce::var (5));
    EXPECT_EQ (controller.getGuiQueueSize(), 1) << "a stream of writes hops once";
    // Each write differs from the one before (5 to 1, 1 to 2, and so on), so all 1000 are counted
    // although one hop is queued.
    EXPECT_EQ (owner.changeCount, marksBefore + 1000);

    controller.processGuiQueue (1.0e9);
    // The hop delivers the latest value, 1000, not the one that queued it, and each list gets a
    // single entry.
    EXPECT_EQ (listener.announced, juce::Array<juce::var> (juce::var (1000)));
    EXPECT_EQ (listener.mirrored, juce::Array<juce::var> (juce::var (1000)));
    EXPECT_EQ (listener.offMessageThread, 0);
    EXPECT_EQ (undoSteps(), 0);

    // A mirror deleted before the drain is not called.
    RecordingListener late;
    auto second = makeMirror();
    second->addListener (&late);
    std::thread secondWriter ([this] { modelValue = 2000; });
    secondWriter.join();
    // Deleted with its update still pending; the first mirror on the same model value must still
    // get 2000.
    second.reset();
    controller.processGuiQueue (1.0e9);
    EXPECT_TRUE (late.announced.isEmpty());
    EXPECT_EQ (listener.announced.getLast(), juce::var (2000));

    widgetValue.removeListener (&listener);
}

TEST_F (AsyncValueTest, AWidgetWritingBackWhatTheMirrorShowsIsNoEditEvenWhenTheModelMovedOn)
{
    auto mirror = makeMirror();
    std::thread writer ([this] { modelValue = 6; });
    writer.join();   // the mirror still shows 5 until the hop runs

    // A label takes the mirror's 5 and writes it back as the text "5".
    juce::Label label;
    label.getTextValue().referTo (mirror->getValueObject());
    EXPECT_EQ (label.getText(), "5");

    // The write is compared with the 5 the mirror shows, not with the model's 6. Otherwise the
    // label would turn the model back to 5 and add a step.
    EXPECT_EQ (modelValue.getValue(), juce::var (6));
    EXPECT_EQ (undoSteps(), 0);

    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (label.getText(), "6");

    label.setText ("7", juce::sendNotificationSync);
    EXPECT_EQ (modelValue.getValue(), juce::var ("7"));
    EXPECT_EQ (undoSteps(), 1);
}
