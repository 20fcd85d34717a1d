#include "presets/PresetFixture.h"

#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Operations/Commands/CreateTtsEditingLane.h"
#include "Operations/Commands/DeleteTtsEditingLane.h"

namespace
{
    /** A clip lane "L" for the fixture's address and a node z under the root with the
        signature "ffi" (tags f, f-1, i), the string an editing lane is made for. */
    class EditingLanes : public PresetFixture
    {
    protected:
        EditingLanes()
        {
            clipLane = new ClipLane ("L", &controller, model->getGlobalTransport(), address, true);
            controller.addClipLane (clipLane);
            z = new Node ("z", Node::continuous, 3, &controller, true);
            root->insertSubNode (z, -1);
            sig = makeSignature ("ffi", z);
            commands().commit();
        }

        ~EditingLanes() override { commands().clear(); }

        /** The clip-lane row's action: one step with the follow-ups it pushes. */
        TtsEditingLane* createLane (int* followUps = nullptr)
        {
            commands().commit();
            auto command = std::make_unique<CreateTtsEditingLane> (&controller, clipLane);
            command->setTarget (address, sig, z);
            auto* lane = command->getLane();
            commands().perform (std::move (command));

            if (followUps != nullptr)
                *followUps = commands().getNumPending();

            commands().commit();
            return lane;
        }

        juce::Array<TypeTagEditingLane*> subLanesOf (TtsEditingLane* lane) const
        {
            juce::Array<TypeTagEditingLane*> result;

            for (int i = 0; i < lane->getNumTypeTagEditingLanes(); ++i)
                result.add (lane->getTypeTagEditingLane (i));

            return result;
        }

        juce::Array<TypeTag*> tagsOf (const juce::Array<TypeTagEditingLane*>& subLanes) const
        {
            juce::Array<TypeTag*> result;

            for (auto* sub : subLanes)
                result.add (sub != nullptr ? sub->getTypeTag() : nullptr);

            return result;
        }

        juce::Array<TypeTag*> tagsOfString() const
        {
            juce::Array<TypeTag*> result;

            for (int i = 0; i < sig->getNumTypeTags(); ++i)
                result.add (sig->getTypeTag (i));

            return result;
        }

        /** Deletes a tag as one action; undo puts it back at its place. */
        void deleteTag (TypeTag* tag)
        {
            const int index = sig->indexOfTypeTag (tag);
            act ([this, tag] { controller.removeTypeTag (tag, false); },
                 [this, tag, index] { controller.addTypeTag (tag, sig); controller.moveTypeTag (tag, sig, index); });
        }

        void deleteNode (Node* node)
        {
            act ([this, node] { controller.removeNode (node); },
                 [this, node] { controller.addNode (node, root, -1); });
        }

        ClipLane* clipLane = nullptr;
        Node* z = nullptr;
        TypeTagString* sig = nullptr;
    };
}

TEST_F (EditingLanes, ALaneGetsOneSubLanePerTagInOrderEachThroughItsOwnCommand)
{
    int followUps = -1;
    auto* lane = createLane (&followUps);
    ASSERT_NE (lane, nullptr);

    EXPECT_EQ (followUps, 3) << "one pushed create command per tag";
    ASSERT_EQ (clipLane->getNumEditingLanes(), 1);
    EXPECT_EQ (clipLane->getEditingLane (0), lane);
    EXPECT_EQ (lane->getClipLane(), clipLane);
    EXPECT_EQ (lane->getAddress(), address);
    EXPECT_EQ (lane->getNode(), z);
    EXPECT_EQ (lane->getTypeTagString(), sig);
    EXPECT_EQ (lane->getEditedKindName(), "TypeTagString");

    const auto subLanes = subLanesOf (lane);
    EXPECT_EQ (tagsOf (subLanes), tagsOfString());

    for (auto* sub : subLanes)
    {
        EXPECT_EQ (sub->getAddress(), address);
        EXPECT_EQ (sub->getTypeTagString(), sig);
        EXPECT_EQ (sub->getEditedKindName(), "TypeTag");
    }

    EXPECT_EQ (lane->getTypeTagEditingLane (sig->getTypeTag (2)), subLanes[2]);
}

// Undo takes out the lane together with the sub-lanes it caused; redo brings back the
// same objects without making a second set.
TEST_F (EditingLanes, UndoAndRedoOfTheCreationKeepTheSameLanes)
{
    auto* lane = createLane();
    const auto subLanes = subLanesOf (lane);

    undo();
    EXPECT_EQ (clipLane->getNumEditingLanes(), 0);
    EXPECT_EQ (lane->getNumTypeTagEditingLanes(), 0);

    redo();
    EXPECT_EQ (commands().getNumPending(), 0) << "a redo pushes nothing";
    ASSERT_EQ (clipLane->getNumEditingLanes(), 1);
    EXPECT_EQ (clipLane->getEditingLane (0), lane);
    EXPECT_EQ (subLanesOf (lane), subLanes);

    // The restored sub-lanes follow their tags again.
    deleteTag (sig->getTypeTag (0));
    EXPECT_EQ (subLanesOf (lane), (juce::Array<TypeTagEditingLane*> { subLanes[1], subLanes[2] }));
    undo();
}

// A redo that bypasses the undo/redo flag must neither delete the sub-lanes that their
// own commands restore nor make a second set.
TEST_F (EditingLanes, ARedoWithoutTheFlagKeepsTheSubLanesOfTheFirstRun)
{
    auto* lane = createLane();
    const auto subLanes = subLanesOf (lane);
    auto& history = commands().getUndoManager();

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        history.undo();
        EXPECT_EQ (clipLane->getNumEditingLanes(), 0);
        history.redo();
        EXPECT_EQ (commands().getNumPending(), 0);
        EXPECT_EQ (subLanesOf (lane), subLanes);
        EXPECT_EQ (tagsOf (subLanesOf (lane)), tagsOfString());
    }

    history.undo();
    EXPECT_EQ (clipLane->getNumEditingLanes(), 0);
}

TEST_F (EditingLanes, SubLanesFollowTheTagsOfTheString)
{
    auto* lane = createLane();
    const auto subLanes = subLanesOf (lane);

    // A new tag adds one sub-lane at the end.
    auto* added = new TypeTag (0, "s", &controller);
    act ([&] { controller.addTypeTag (added, sig); },
         [&] { controller.removeTypeTag (added, false); });
    ASSERT_EQ (lane->getNumTypeTagEditingLanes(), 4);
    EXPECT_EQ (lane->getTypeTagEditingLane (3)->getTypeTag(), added);
    undo();
    EXPECT_EQ (subLanesOf (lane), subLanes);
    redo();
    EXPECT_EQ (lane->getNumTypeTagEditingLanes(), 4);
    undo();
    EXPECT_EQ (subLanesOf (lane), subLanes);
    controller.addTypeTag (added, sig);   // the string owns it again
    commands().commit();

    // Moving a tag moves its sub-lane.
    auto* last = sig->getTypeTag (2);
    controller.moveTypeTag (last, sig, 0);
    EXPECT_EQ (lane->getTypeTagEditingLane (0)->getTypeTag(), last);
    EXPECT_EQ (tagsOf (subLanesOf (lane)), tagsOfString());
}

TEST_F (EditingLanes, DeletingATagDeletesExactlyItsSubLane)
{
    auto* lane = createLane();
    const auto subLanes = subLanesOf (lane);
    auto* middle = sig->getTypeTag (1);

    deleteTag (middle);
    EXPECT_EQ (subLanesOf (lane), (juce::Array<TypeTagEditingLane*> { subLanes[0], subLanes[2] }));
    EXPECT_EQ (clipLane->getNumEditingLanes(), 1) << "the string's lane stays";

    undo();
    EXPECT_EQ (subLanesOf (lane), subLanes);
    EXPECT_EQ (subLanes[1]->getTypeTag(), middle) << "undo binds the sub-lane again";

    redo();
    EXPECT_EQ (subLanesOf (lane), (juce::Array<TypeTagEditingLane*> { subLanes[0], subLanes[2] }));
    undo();

    // Deleted and restored once, the sub-lane reacts to a second deletion of its tag.
    deleteTag (middle);
    EXPECT_EQ (lane->getNumTypeTagEditingLanes(), 2);
    undo();
}

// Deleting the node takes the lane along once in the lane's life: a later deletion of its
// string in another action unbinds it but leaves it in the clip lane.
TEST_F (EditingLanes, DeletingTheNodeDeletesTheLaneOnceInItsLife)
{
    auto* lane = createLane();
    const auto subLanes = subLanesOf (lane);

    deleteNode (z);
    EXPECT_EQ (clipLane->getNumEditingLanes(), 0);
    EXPECT_EQ (lane->getNode(), nullptr);

    undo();
    ASSERT_EQ (clipLane->getNumEditingLanes(), 1);
    EXPECT_EQ (clipLane->getEditingLane (0), lane);
    EXPECT_EQ (lane->getNode(), z);
    EXPECT_EQ (lane->getTypeTagString(), sig);
    EXPECT_EQ (subLanesOf (lane), subLanes);

    redo();
    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_EQ (clipLane->getNumEditingLanes(), 0);
    undo();
    ASSERT_EQ (clipLane->getNumEditingLanes(), 1);

    act ([&] { controller.removeTypeTagString (sig, false); },
         [&] { controller.addTypeTagString (sig, z); });
    EXPECT_EQ (clipLane->getNumEditingLanes(), 1) << "no second deletion of the lane";
    EXPECT_EQ (lane->getTypeTagString(), nullptr);
    EXPECT_EQ (lane->getNumTypeTagEditingLanes(), 0) << "the string's tags took their sub-lanes along";

    undo();
    EXPECT_EQ (lane->getTypeTagString(), sig);
    EXPECT_EQ (subLanesOf (lane), subLanes);
}

TEST_F (EditingLanes, DeletingALaneAndUndoingPutsItBackAtItsPlace)
{
    auto* first = createLane();
    auto* second = createLane();
    ASSERT_EQ (clipLane->getNumEditingLanes(), 2);
    EXPECT_NE (first->getName(), second->getName());
    const auto subLanes = subLanesOf (first);

    commands().commit();
    commands().perform (std::make_unique<DeleteTtsEditingLane> (&controller, first));
    commands().commit();
    ASSERT_EQ (clipLane->getNumEditingLanes(), 1);
    EXPECT_EQ (clipLane->getEditingLane (0), second);

    undo();
    ASSERT_EQ (clipLane->getNumEditingLanes(), 2);
    EXPECT_EQ (clipLane->getEditingLane (0), first);
    EXPECT_EQ (subLanesOf (first), subLanes);

    // Back in use: its sub-lanes follow their tags again.
    deleteTag (sig->getTypeTag (2));
    EXPECT_EQ (first->getNumTypeTagEditingLanes(), 2);
    EXPECT_EQ (second->getNumTypeTagEditingLanes(), 2);
    undo();
    EXPECT_EQ (first->getNumTypeTagEditingLanes(), 3);
}

// However the history is cut, what a dropped command held goes with it and nothing left
// in the model points at it.
TEST_F (EditingLanes, CuttingTheHistoryLeavesNoLaneBehindThatACommandHeld)
{
    struct Case
    {
        const char* name;
        bool deleteFirst;      // the lane is deleted before the cut
        bool undoBeforeCut;    // the cut drops an undone command instead of a done one
    };

    for (auto c : { Case { "created, undone, history cleared", false, true },
                    Case { "created, history cleared", false, false },
                    Case { "deleted, undone, history cleared", true, true },
                    Case { "deleted, history cleared", true, false } })
    {
        SCOPED_TRACE (c.name);
        auto* lane = createLane();
        juce::WeakReference<TtsEditingLane> weak (lane);
        juce::WeakReference<TypeTagEditingLane> weakSub (lane->getTypeTagEditingLane (0));

        if (c.deleteFirst)
        {
            commands().perform (std::make_unique<DeleteTtsEditingLane> (&controller, lane));
            commands().commit();
        }

        if (c.undoBeforeCut)
            undo();

        commands().clear();

        const bool inModel = c.deleteFirst == c.undoBeforeCut;
        EXPECT_EQ (weak.get() != nullptr, inModel);
        EXPECT_EQ (weakSub.get() != nullptr, inModel);
        EXPECT_EQ (clipLane->getNumEditingLanes(), inModel ? 1 : 0);

        // What the lanes followed can still be deleted and restored.
        deleteNode (z);
        EXPECT_EQ (clipLane->getNumEditingLanes(), 0);
        undo();
        EXPECT_EQ (clipLane->getNumEditingLanes(), inModel ? 1 : 0);

        if (auto* kept = weak.get())
        {
            commands().perform (std::make_unique<DeleteTtsEditingLane> (&controller, kept));
            commands().clear();
        }

        EXPECT_EQ (clipLane->getNumEditingLanes(), 0);
    }
}

TEST_F (EditingLanes, CommandsWhoseClipLaneIsGoneChangeNothing)
{
    auto* lane = createLane();
    controller.removeClipLane (clipLane);
    std::unique_ptr<ClipLane> gone (clipLane);
    commands().commit();

    auto create = std::make_unique<CreateTtsEditingLane> (&controller, clipLane);
    create->setTarget (address, sig, z);
    auto* made = create->getLane();
    auto remove = std::make_unique<DeleteTtsEditingLane> (&controller, lane);
    gone.reset();

    EXPECT_TRUE (create->perform());
    EXPECT_TRUE (create->undo());
    EXPECT_NE (made, nullptr);
    EXPECT_TRUE (remove->perform());
    EXPECT_TRUE (remove->undo());
    EXPECT_EQ (commands().getNumPending(), 0);

    commands().getUndoManager().undo();   // the creation, its lane gone with the clip lane
    commands().getUndoManager().redo();
}

namespace
{
    /** Writes down what the clip lane, the editing lane and its row hear. */
    struct LaneSpy final : ClipLane::Listener, TimelineLane::Listener, TtsEditingLane::TTS_EL_Listener
    {
        void editingLaneAdded (EditingLane* l) override            { events.add ("added " + l->getName()); }
        void editingLaneWillBeRemoved (EditingLane* l) override    { events.add ("removing " + l->getName()); }
        void editingLaneRemoved (const juce::String& id) override  { events.add ("removed " + id); }
        void subLaneAdded (TimelineLane* l) override               { events.add ("sub-lane " + l->getName()); }
        void typeTagsChanged() override                            { ++changes; }

        juce::StringArray events;
        int changes = 0;
    };
}

TEST_F (EditingLanes, ListenersHearLanesComeAndGoAndTheirNamesChange)
{
    LaneSpy spy;
    clipLane->addListener (static_cast<ClipLane::Listener*> (&spy));

    commands().commit();
    auto command = std::make_unique<CreateTtsEditingLane> (&controller, clipLane);
    command->setTarget (address, sig, z);
    auto* lane = command->getLane();
    lane->TimelineLane::addListener (static_cast<TimelineLane::Listener*> (&spy));
    lane->addListener (static_cast<TtsEditingLane::TTS_EL_Listener*> (&spy));
    commands().perform (std::move (command));
    commands().commit();

    juce::StringArray expected;

    for (auto* sub : subLanesOf (lane))
        expected.add ("sub-lane " + sub->getName());

    expected.add ("added TTS_Editing_Lane");
    EXPECT_EQ (spy.events, expected) << "each sub-lane as it comes, then the lane";
    EXPECT_GT (spy.changes, 0);

    spy.changes = 0;
    z->setName ("w");
    EXPECT_GT (spy.changes, 0) << "a rename of the node changes what the row shows";

    spy.events.clear();
    undo();
    EXPECT_EQ (spy.events, juce::StringArray ({ "removing TTS_Editing_Lane", "removed TTS_Editing_Lane" }));
    clipLane->removeListener (static_cast<ClipLane::Listener*> (&spy));
    lane->TimelineLane::removeListener (static_cast<TimelineLane::Listener*> (&spy));
    lane->removeListener (static_cast<TtsEditingLane::TTS_EL_Listener*> (&spy));
}

// A clip lane deleted with its address and put back by undo brings its editing lanes back
// into use: they follow their node and tags again.
TEST_F (EditingLanes, LanesOfARestoredClipLaneFollowWhatTheyFollowAgain)
{
    auto* lane = createLane();

    act ([this] { controller.removeAddress (address); },
         [this] { controller.addAddress (address, nullptr, 0); });
    EXPECT_EQ (controller.getModel()->getList (Model::recordingLanesList)->indexOfChild (clipLane), -1);
    undo();
    ASSERT_GE (controller.getModel()->getList (Model::recordingLanesList)->indexOfChild (clipLane), 0);
    ASSERT_EQ (clipLane->getEditingLane (0), lane);
    EXPECT_FALSE (lane->isDeleted());

    deleteTag (sig->getTypeTag (0));
    EXPECT_EQ (lane->getNumTypeTagEditingLanes(), 2);
    undo();

    deleteNode (z);
    EXPECT_EQ (clipLane->getNumEditingLanes(), 0);
    undo();
    EXPECT_EQ (clipLane->getNumEditingLanes(), 1);
}
