/*
 * Tests AssignAddressToListener, which gives a target another address or none, together with the
 * selection of that target. The targetKinds table builds four kinds of component that are all
 * reached through Address::Listener, so the first two tests put each kind through the same checks.
 * The last test takes the clip lane alone, because its editing lanes leave and return with its
 * address. The history outlives a pass of the loops, so each pass clears it at the end.
 */
#include "support/ModelFixture.h"

#include "Model/Presets/ControllerPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/Commands/AssignAddressToListener.h"
#include "Operations/Commands/SetLastSelected.h"
#include "Program/Selector.h"

#include <functional>
#include <memory>

namespace
{
    using MakeTarget = std::function<std::unique_ptr<Comp::Component> (Controller&, GlobalTransport*)>;

    // The name appears only in failure messages. make builds a new component for each pass, so no
    // state is carried over.
    struct TargetKind
    {
        const char* name;
        MakeTarget make;
    };

    // All makers share one signature, which is why the tuple's maker takes a transport that it
    // ignores. The clip lane starts without an address, and the tests set the one they need.
    const TargetKind targetKinds[] = {
        { "clip lane", [] (Controller& c, GlobalTransport* t) { return std::make_unique<ClipLane> ("Lane", &c, t, nullptr, true); } },
        { "editing lane", [] (Controller& c, GlobalTransport* t) { return std::make_unique<TypeTagEditingLane> ("Tag", &c, t, true); } },
        { "type-tag string editing lane", [] (Controller& c, GlobalTransport* t) { return std::make_unique<TtsEditingLane> ("Sig", &c, t, true); } },
        { "controller preset tuple", [] (Controller& c, GlobalTransport*)
          { return std::make_unique<ControllerPresetTuple> ("Tuple", &c, new NodePreset ("n", &c, true), true); } },
    };

    class AssignAddress : public ModelFixture
    {
    protected:
        AssignAddress()
        {
            // A second address beside the fixture's own, so that a pick can move a target from one
            // to the other.
            other = new TestAddress ("Other", &controller);
            model->insertAddress (other, -1);
        }

        // Frees the commands while the model and the addresses they refer to still exist.
        ~AssignAddress() override { commands().clear(); }

        /** What the address picker's "Pick" and "Clear" do with a target: one step. */
        void pick (Address::Listener* target, Address* picked)
        {
            // There is no commit between the two commands, so they form one step and one undo
            // takes back both. The outer commits keep earlier and later commands out of it.
            commands().commit();
            commands().perform (std::make_unique<AssignAddressToListener> (&controller, target, picked));
            // A cast across the object from one base class to another. It gives null if the target
            // is not a Selectable.
            commands().perform (std::make_unique<SetLastSelected> (&controller, dynamic_cast<Selectable*> (target)));
            commands().commit();
        }

        void undo() { commands().undo(); drain(); }
        void redo() { commands().redo(); drain(); }

        Selectable* lastSelected() { return controller.getSelector().getLastSelected(); }

        TestAddress* other = nullptr;
    };
}

// A pick and the selection of its target are one step: undo gives back both the
// target's former address and the former selection, redo both again.
TEST_F (AssignAddress, PickAndClearAreOneStepWithTheSelection)
{
    struct Case { const char* name; Address* before; Address* picked; };
    // before is set on the target directly, picked goes through the commands. Null stands for no
    // address in either place.
    const Case cases[] = {
        { "pick another", address, other },
        { "pick from none", nullptr, other },
        { "clear", address, nullptr },
    };

    for (const auto& kind : targetKinds)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (kind.name) + ", " + c.name);
            auto component = kind.make (controller, model->getGlobalTransport());
            auto* target = dynamic_cast<Address::Listener*> (component.get());
            ASSERT_NE (target, nullptr);
            target->setAddress (c.before);
            // Makes x the former selection, which undo has to restore.
            controller.getSelector().setLastSelected (x);
            // Removes whatever the preparation left in the history, so that the canUndo() check
            // below sees the pick alone.
            commands().clear();

            pick (target, c.picked);
            EXPECT_EQ (target->getTargetAddress(), c.picked);
            EXPECT_EQ (lastSelected(), component.get());

            undo();
            EXPECT_EQ (target->getTargetAddress(), c.before);
            EXPECT_EQ (lastSelected(), x);
            // One undo has used up the history, which shows that the assignment and the selection
            // share a step.
            EXPECT_FALSE (commands().getUndoManager().canUndo());

            redo();
            EXPECT_EQ (target->getTargetAddress(), c.picked);
            EXPECT_EQ (lastSelected(), component.get());

            undo();
            EXPECT_EQ (target->getTargetAddress(), c.before);
            commands().clear();
            // The component is destroyed at the end of this pass, so neither an address nor the
            // selector may keep a pointer to it.
            target->setAddress (nullptr);
            controller.getSelector().setLastSelected (nullptr);
        }
    }
}

// Addresses are held weakly: one destroyed meanwhile counts as none, and a target that
// is gone is left alone.
TEST_F (AssignAddress, GoneAddressesCountAsNoneAndAGoneTargetIsLeftAlone)
{
    for (const auto& kind : targetKinds)
    {
        SCOPED_TRACE (kind.name);
        auto component = kind.make (controller, model->getGlobalTransport());
        auto* target = dynamic_cast<Address::Listener*> (component.get());
        // Owned by the test and not put into the model, so that it can be destroyed while the
        // history still refers to it.
        auto former = std::make_unique<TestAddress> ("Former", &controller);
        target->setAddress (former.get());

        pick (target, other);
        former.reset();
        undo();
        // The address to go back to no longer exists, so undo has to leave the target with none.
        // The picked address is still alive, and the redo below finds it.
        EXPECT_EQ (target->getTargetAddress(), nullptr);
        redo();
        EXPECT_EQ (target->getTargetAddress(), other);

        // Now the target itself goes, with the pick still in the history. No expectation follows,
        // as no target is left to look at: undo and redo just have to run without touching it.
        component.reset();
        undo();
        redo();
        commands().clear();
    }
}

// Moving a clip lane off its address (to another or to none) takes out its editing lanes;
// undo brings the same lanes back in their places with what they recorded, redo takes
// them out again. A lane that had no address keeps them, and so does the undo.
TEST_F (AssignAddress, EditingLanesOfAClipLaneComeBackWithItsAddress)
{
    struct Case { const char* name; Address* before; Address* picked; bool lanesStay; };
    const Case cases[] = {
        { "pick another", address, other, false },
        { "clear", address, nullptr, false },
        { "pick from none", nullptr, other, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ClipLane lane ("Lane", &controller, model->getGlobalTransport(), c.before, true);
        juce::Array<EditingLane*> editingLanes;

        // Gives each lane one keyframe with a value of its own, 0.25 in the first and 0.75 in the
        // second, so that swapped or emptied lanes would be noticed.
        for (const double recorded : { 0.25, 0.75 })
        {
            auto* editingLane = new TtsEditingLane ("Sig", &controller, model->getGlobalTransport(), true);
            auto* keyframe = new ValuesKeyframe ("Key", &controller);
            keyframe->addValue (recorded);
            editingLane->addKeyframe (keyframe, -1, true);
            lane.addEditingLane (editingLane, -1);
            // Plain pointers, kept to check that undo returns the same objects and not copies.
            editingLanes.add (editingLane);
        }

        auto expectLanesBack = [&]
        {
            // Inside a lambda a failed ASSERT returns from the lambda only, and the test goes on
            // after the call.
            ASSERT_EQ (lane.getNumEditingLanes(), 2);

            for (int i = 0; i < 2; ++i)
            {
                auto* editingLane = lane.getEditingLane (i);
                EXPECT_EQ (editingLane, editingLanes[i]);
                ASSERT_EQ (editingLane->getNumKeyframes(), 1);
                auto* keyframe = dynamic_cast<ValuesKeyframe*> (editingLane->getKeyframe (0));
                ASSERT_NE (keyframe, nullptr);
                EXPECT_EQ (static_cast<double> (keyframe->getValue (0)->getValue()), i == 0 ? 0.25 : 0.75);
            }
        };

        commands().clear();
        pick (&lane, c.picked);
        // A lane that had no address keeps both editing lanes. In the other two cases the pick
        // takes out both.
        EXPECT_EQ (lane.getNumEditingLanes(), c.lanesStay ? 2 : 0);

        undo();
        EXPECT_EQ (lane.getAddress(), c.before);
        expectLanesBack();

        redo();
        EXPECT_EQ (lane.getAddress(), c.picked);
        EXPECT_EQ (lane.getNumEditingLanes(), c.lanesStay ? 2 : 0);

        undo();
        // Checks the lanes after they were taken out a second time, since the redo has to keep
        // them for undo just as the first run did.
        expectLanesBack();

        // A history cut while the pick stands frees the lanes it holds.
        redo();
        // From here on editingLanes may point to freed lanes, so no check may follow that uses it.
        commands().clear();
        // The redo left the clip lane selected, and the lane is destroyed at the end of this pass.
        controller.getSelector().setLastSelected (nullptr);
    }
}
