/*
 * Checks the commands that put keyframes into a timeline lane or type tag instances into an
 * address instance. A keyframe command builds its object when it is constructed, inserts it on
 * perform and takes it out again on undo, holding it while it is out of the lane. The tests follow
 * the same object by pointer or weak reference through undo, redo and a cut history. The fixture's
 * lane starts with two keyframes, and the looped cases bring it back to that before the next one.
 */
#include "presets/PresetFixture.h"

#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/Commands/CreateStateKeyframe.h"
#include "Operations/Commands/CreateTypeTagInstance.h"
#include "Operations/Commands/CreateValueKeyframe.h"

namespace
{
    /** A lane on the model's transport with value keyframes at 1000 and 2000, and a
        state in "States". */
    class CreateTimelineItems : public PresetFixture
    {
    protected:
        CreateTimelineItems()
        {
            lane = std::make_unique<TimelineLane> ("Lane", &controller, model->getGlobalTransport(), true);
            preset = new NodePreset ("Scene", &controller, true);
            controller.addPreset (preset, -1);

            for (juce::int64 time : { 1000, 2000 })
                commands().perform (makeValueKeyframe (time, {}));

            // Closes the set-up step, so an undo in a test takes back only what the test did.
            commands().commit();
        }

        ~CreateTimelineItems() override
        {
            // The history goes first, while the lane that its commands were made for still exists.
            commands().clear();
            lane.reset();
        }

        std::unique_ptr<CreateValueKeyframe> makeValueKeyframe (juce::int64 time, juce::Array<juce::var> values,
                                                                TimelineLane* on = nullptr)
        {
            // Freed on return, so the command must have taken what it needs by then.
            juce::OwnedArray<juce::Value> given;

            for (auto& v : values)
                given.add (new juce::Value (v));

            return std::make_unique<CreateValueKeyframe> (&controller, time, given, on != nullptr ? on : lane.get());
        }

        std::unique_ptr<CreateStateKeyframe> makeStateKeyframe (juce::int64 time, TimelineLane* on = nullptr)
        {
            return std::make_unique<CreateStateKeyframe> (&controller, time, 1, preset, address, StateKeyframe::stopPlayback,
                                                          on != nullptr ? on : lane.get());
        }

        /** Performs a creation as one user action; returns what it made. */
        template <typename Command>
        KeyframeBase* create (std::unique_ptr<Command> command)
        {
            // Read before the move, after which command is null.
            auto* made = command->getKeyframe();
            // The commits on both sides keep earlier and later work out of this step, so one undo
            // takes back just this creation.
            commands().commit();
            commands().perform (std::move (command));
            commands().commit();
            return made;
        }

        std::unique_ptr<TimelineLane> lane;
        NodePreset* preset = nullptr;
    };
}

// The index comes from the time when the command is made and holds for every redo.
TEST_F (CreateTimelineItems, KeyframesGoWhereTheirTimeSaysAndComeBackThereOnRedo)
{
    struct Case { juce::int64 time; int index; };

    for (bool state : { true, false })
    {
        // Against keyframes at 1000 and 2000, time 0 gives index 0, 1500 falls between them at 1,
        // and both 2000 and 5000 give 2: an equal time goes after the keyframe already there.
        for (auto c : { Case { 0, 0 }, Case { 1500, 1 }, Case { 2000, 2 }, Case { 5000, 2 } })
        {
            SCOPED_TRACE (testing::Message() << (state ? "state " : "value ") << c.time);
            auto* k = state ? create (makeStateKeyframe (c.time)) : create (makeValueKeyframe (c.time, { 1 }));
            ASSERT_NE (k, nullptr);
            EXPECT_EQ (lane->indexOfKeyframe (k), c.index);
            EXPECT_EQ (k->getTime(), c.time);
            EXPECT_EQ (lane->getNumKeyframes(), 3);

            undo();
            // The pointer is still valid here, because the undone command holds the keyframe.
            EXPECT_EQ (lane->indexOfKeyframe (k), -1);
            EXPECT_TRUE (k->isRemoved());
            EXPECT_EQ (lane->getNumKeyframes(), 2);

            redo();
            EXPECT_EQ (lane->indexOfKeyframe (k), c.index) << "the same object at the same place";
            EXPECT_FALSE (k->isRemoved());
            // Back to two keyframes, which the indices of the next case rely on.
            undo();
        }
    }
}

TEST_F (CreateTimelineItems, AStateKeyframeTakesItsStateTargetAndActionOnEveryRun)
{
    auto* k = dynamic_cast<StateKeyframe*> (create (makeStateKeyframe (300)));
    ASSERT_NE (k, nullptr);
    EXPECT_EQ (k->getPreset(), preset);
    EXPECT_EQ (k->getTarget(), address);
    EXPECT_EQ (k->getTargetMode(), 1);
    EXPECT_EQ (k->getActionOnEnd(), StateKeyframe::stopPlayback);

    undo();
    // Spoils the keyframe while it is out of the lane. The redo must set the preset, action and
    // time anew and insert at index 0, where 300 belongs, not where 9000 would go.
    k->setPreset (nullptr);
    k->setActionOnEnd (StateKeyframe::noAction);
    k->getTimeValue() = juce::var (juce::int64 { 9000 });
    redo();
    EXPECT_EQ (k->getPreset(), preset);
    EXPECT_EQ (k->getActionOnEnd(), StateKeyframe::stopPlayback);
    EXPECT_EQ (k->getTime(), 300);
    EXPECT_EQ (lane->indexOfKeyframe (k), 0);
}

TEST_F (CreateTimelineItems, AValueKeyframeKeepsCopiesOfTheValuesItWasMadeWith)
{
    juce::OwnedArray<juce::Value> given;
    given.add (new juce::Value (juce::var (1)));
    given.add (new juce::Value (juce::var (0.5)));
    given.add (new juce::Value (juce::var ("s")));
    auto command = std::make_unique<CreateValueKeyframe> (&controller, 3000, given, lane.get());

    // Changed after the command was made but before it runs, so only copies taken at construction
    // still hold 1, 0.5 and "s".
    for (auto* v : given)
        v->setValue (99);

    auto* k = dynamic_cast<ValuesKeyframe*> (create (std::move (command)));
    ASSERT_NE (k, nullptr);
    ASSERT_EQ (k->getNumValues(), 3);
    EXPECT_EQ (k->getValue (0)->getValue(), juce::var (1));
    EXPECT_EQ (k->getValue (1)->getValue(), juce::var (0.5));
    EXPECT_EQ (k->getValue (2)->getValue(), juce::var ("s"));

    // Tried in the other direction too: copies of a juce::Value share one source, so a plain copy
    // would carry the 7 over to given.
    k->getValue (0)->setValue (7);
    EXPECT_EQ (given[0]->getValue(), juce::var (99)) << "the keyframe does not share the given Values";
}

// However the history is cut, what an undone command held goes with it, and what a done
// one made stays in the model.
TEST_F (CreateTimelineItems, CuttingTheHistoryKeepsExactlyWhatIsInTheModel)
{
    enum Kind { stateKeyframe, valueKeyframe, typeTagInstance };

    for (auto kind : { stateKeyframe, valueKeyframe, typeTagInstance })
    {
        for (bool undone : { false, true })
        {
            SCOPED_TRACE (testing::Message() << kind << (undone ? " undone" : " done"));
            bool inModel = false;

            if (kind == typeTagInstance)
            {
                // The fixture's signature has two tags, so the new one gets index 2 and the
                // destination a third instance.
                auto* tag = new TypeTag (0, "i", &controller);
                tts->addTypeTag (tag);   // the instances of the fixture push their creations
                commands().commit();
                juce::WeakReference<Comp::Component> made (destination->getTypeTagInstance (2));
                ASSERT_NE (made.get(), nullptr);

                if (undone)
                    undo();

                commands().clear();
                inModel = destination->getNumTypeTagInstances() == 3;
                EXPECT_EQ (made.get() != nullptr, ! undone);
                EXPECT_EQ (inModel, ! undone);
                // From here the test owns the tag, which is freed on leaving this block, also
                // through continue.
                std::unique_ptr<TypeTag> gone (tag);
                controller.removeTypeTag (tag, false);
                commands().clear();

                if (undone)
                    continue;

                // The instance follows its tag out of the model once the tag is removed.
                EXPECT_EQ (destination->getNumTypeTagInstances(), 2);
                continue;
            }

            auto* k = kind == stateKeyframe ? create (makeStateKeyframe (500)) : create (makeValueKeyframe (500, { 1 }));
            juce::WeakReference<KeyframeBase> weak (k);

            if (undone)
                undo();

            commands().clear();
            // A done command has handed its keyframe to the lane, so clearing the history must
            // leave it; an undone one is the sole owner and frees it.
            EXPECT_EQ (weak.get() != nullptr, ! undone);
            EXPECT_EQ (lane->getNumKeyframes(), undone ? 2 : 3);

            // Brings the lane back to two keyframes for the next case.
            if (auto* kept = weak.get())
                lane->removeKeyframe (kept, true, true);
        }
    }
}

TEST_F (CreateTimelineItems, CommandsWhoseTargetIsGoneChangeNothing)
{
    auto other = std::make_unique<TimelineLane> ("Other", &controller, model->getGlobalTransport(), true);
    auto state = makeStateKeyframe (100, other.get());
    auto values = makeValueKeyframe (100, { 1 }, other.get());
    auto* instance = new AddressInstance (address, y, tts, "Spare", &controller, AddressInstance::destinationSide);
    auto typeTagInstance = std::make_unique<CreateTypeTagInstance> (&controller, tts->getTypeTag (0), instance);
    // The targets go before the commands ever run, so the commands must notice this by themselves.
    delete instance;
    other.reset();

    for (auto* command : { static_cast<UndoableOperation*> (state.get()), static_cast<UndoableOperation*> (values.get()),
                           static_cast<UndoableOperation*> (typeTagInstance.get()) })
    {
        // Success is reported though nothing happens, since JUCE throws away the whole history
        // when an action fails.
        EXPECT_TRUE (command->perform());
        EXPECT_TRUE (command->undo());
        EXPECT_TRUE (command->perform());
    }

    EXPECT_NE (state->getKeyframe(), nullptr) << "still held by its command";
    EXPECT_EQ (commands().getNumPending(), 0);
}
