/*
 * Exercises the model's ordered child lists: their names and order, the typed getters, inserting,
 * moving and removing, and the counts reported while the model is being destroyed. Most tests use
 * the model, controller and objects of the fixture; a separate Model is built where a bare or a
 * dying one is needed. Typed getters are checked beside raw access through getList, which can hold
 * children of another type. Ownership decides the order of steps: some removals only detach an
 * object and mark it deleted, so it can be inserted again or has to be deleted by the test, while
 * others destroy it.
 */
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/StateTimelineLane.h"
#include "Model/TimelineLanes/TimelineInterpolator.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "support/ModelFixture.h"

#include "Patterns/ValueListeners.h"

namespace
{
    /** Reads the model's counts while the model deletes its lists. */
    struct CountProbe final : Comp::Leaf
    {
        // Both arguments are kept by reference, so the vector has to outlive the model that owns
        // the probe.
        CountProbe (Model& m, std::vector<int>& c) : Comp::Leaf ("Probe", nullptr), model (m), counts (c) {}
        ~CountProbe() override
        {
            // Runs while the owning list deletes its children, in the middle of the model's own
            // destruction. The eight readings replace whatever the vector held.
            counts = { model.getNumLocations(), model.getNumNodes(), model.getNumAddresses(), model.getNumMappingEntities(),
                       model.getNumStates(), model.getNumTimelineLanes(), model.getNumRecordings(), model.getNumRecordingLanes() };
        }

        Model& model;
        std::vector<int>& counts;
    };

    using ModelTest = ModelFixture;
}

TEST_F (ModelTest, NewModelHasElevenListsInOrder)
{
    Model fresh ("QEL", &controller, true);
    // An assertion, because the loop below dereferences eleven children.
    ASSERT_EQ (fresh.getNumChildren(), Model::numLists);
    EXPECT_EQ (fresh.getNumChildren(), 11);

    // The position in this array is the child index, so a list added in the middle of the model
    // shifts all later names.
    const char* expected[] = { "Locations", "Nodes", "Addresses", "Controllers", "States", "Global",
                               "GlobalTransport", "TimelineLanes", "Recordings", "RecordingLanes", "TimelineInterpolator" };

    for (int i = 0; i < 11; ++i)
    {
        auto* list = fresh.getChild (i);
        EXPECT_EQ (list->getName(), expected[i]) << i;
        EXPECT_FALSE (list->getFlag()) << i;
        // Compares two truth values, so it fails both when the global list is no Collection and
        // when another list becomes one.
        EXPECT_EQ (dynamic_cast<Comp::Collection*> (list) != nullptr, i == Model::globalList) << i;
    }

    EXPECT_FALSE (fresh.getFlag());
    EXPECT_EQ (fresh.getInterpolationSpeedValue().getValue(), juce::var (5.0));
    EXPECT_EQ (fresh.getMultiplierValue().getValue(), juce::var (1.0));
    EXPECT_NE (ValueListeners::lockOf (fresh.getInterpolationSpeedValue()), nullptr);
    EXPECT_NE (ValueListeners::lockOf (fresh.getMultiplierValue()), nullptr);

    fresh.setInterpolationSpeed (2.5);
    EXPECT_EQ (fresh.getInterpolationSpeedValue().getValue(), juce::var (2.5));

    // With false as last argument the model is made without lists. Counts then answer 0 and
    // getters null, unlike the -1 given during destruction.
    Model read ("QEL", &controller, false);
    EXPECT_EQ (read.getNumChildren(), 0);
    EXPECT_EQ (read.getNumNodes(), 0);
    EXPECT_EQ (read.getNode (0), nullptr);
}

TEST_F (ModelTest, ListOperationsInsertUniquelyAndRemoveWithTheFormerIndex)
{
    auto* second = new NodeRoot ("Namespace", 1, 3, &controller, true);
    model->insertNodeRoot (second, 0);

    // The wanted name is already taken in the list, so the newcomer gets the suffix 1 and the
    // former holder keeps its name.
    EXPECT_EQ (second->getName(), "Namespace1");
    EXPECT_EQ (model->indexOfNodeRoot (second), 0);
    // Inserting at 0 pushed the fixture's root from index 0 to 1.
    EXPECT_EQ (model->getNode (1), root);
    EXPECT_EQ (model->getNumNodes(), 2);

    model->moveNodeRoot (second, 1);
    EXPECT_EQ (model->getNode (1), second);

    // The answer is the index held before the removal, 1 after the move above. The object itself
    // survives, which is why it can still be asked for its state and removed a second time, now
    // with -1 for not found.
    EXPECT_EQ (model->removeNodeRoot (second, false, true), 1);
    EXPECT_TRUE (second->isDeleted());
    EXPECT_EQ (model->removeNodeRoot (second, false, true), -1);
    EXPECT_EQ (model->getNumNodes(), 1);
    // Index -1 appends. Inserting again clears the deleted mark and gives the object back to the
    // model, so the test must not delete it.
    model->insertNodeRoot (second, -1);
    EXPECT_FALSE (second->isDeleted());

    EXPECT_EQ (model->getAddress (0), address);
    EXPECT_EQ (model->indexOfAddress (address), 0);
    EXPECT_EQ (model->getNumAddresses(), 1);
    EXPECT_EQ (model->getLocation (0), location);
    EXPECT_EQ (model->getNumLocations(), 1);
    EXPECT_EQ (model->getAddress (5), nullptr);
    EXPECT_EQ (model->getLocation (-1), nullptr);

    // A child of another type answers null from the typed getter.
    model->getList (Model::addressesList)->insertChild (new Comp::Composite ("Other", &controller), -1, true);
    // The foreign child sits at index 1, so null comes from its type and not from the range.
    EXPECT_EQ (model->getAddress (1), nullptr);

    EXPECT_EQ (model->removeAddress (address, false, true), 0);
    // The one child left is the foreign one: it counts although the typed getter does not return
    // it.
    EXPECT_EQ (model->getNumAddresses(), 1);
    // The removal left the object to the caller. The fixture's pointer is cleared as well, so that
    // nothing uses it after the delete.
    delete address;
    address = nullptr;
}

TEST_F (ModelTest, EveryCountIsMinusOneWhileTheModelIsDestroyed)
{
    // Declared before the model, since the probe writes to it from its destructor.
    std::vector<int> counts;
    auto doomed = std::make_unique<Model> ("Doomed", &controller, true);
    doomed->getList (Model::locationsList)->insertChild (new CountProbe (*doomed, counts), -1, true);
    // The probe counts as a location while the model lives, which shows that -1 is not simply the
    // constant answer.
    EXPECT_EQ (doomed->getNumLocations(), 1);

    doomed.reset();

    // The parentheses matter: they make eight elements of -1, where braces would make the two
    // elements 8 and -1.
    EXPECT_EQ (counts, std::vector<int> (8, -1));
}

TEST_F (ModelTest, EmptyListsAwaitTheirOwners)
{
    EXPECT_EQ (model->getNumStates(), 0);
    // The state lane is the first timeline lane of every model.
    ASSERT_EQ (model->getNumTimelineLanes(), 1);
    auto* stateLane = dynamic_cast<StateTimelineLane*> (model->getList (Model::timelineLanesList)->getChild (0));
    ASSERT_NE (stateLane, nullptr);
    EXPECT_EQ (stateLane->getName(), "State_TimelineLane");
    // The lane runs on the model's one transport, not on a transport of its own.
    EXPECT_EQ (stateLane->getTransport(), model->getGlobalTransport());
    EXPECT_EQ (model->getNumRecordings(), 0);
    EXPECT_EQ (model->getNumRecordingLanes(), 0);
    EXPECT_EQ (model->getList (Model::globalList)->getNumChildren(), 0);
    ASSERT_NE (model->getGlobalTransport(), nullptr);
    EXPECT_EQ (model->getGlobalTransport()->getName(), "GlobalTransport");
    EXPECT_EQ (model->getList (Model::globalTransportList)->getNumChildren(), 1);
    // The single interpolator, on the model's transport.
    ASSERT_EQ (model->getList (Model::timelineInterpolatorList)->getNumChildren(), 1);
    ASSERT_NE (model->getTimelineInterpolator(), nullptr);
    EXPECT_EQ (model->getTimelineInterpolator()->getName(), "TimelineInterpolator");
    EXPECT_EQ (model->getTimelineInterpolator()->getTransport(), model->getGlobalTransport());
}

TEST_F (ModelTest, TypedListsOfStatesLanesAndClips)
{
    auto* state = new NodePreset ("State", &controller, true);
    auto* twin = new NodePreset ("State", &controller, true);
    model->insertState (state, -1);
    model->insertState (twin, 0);
    // The later arrival is renamed even though it is placed in front of its namesake.
    EXPECT_EQ (twin->getName(), "State1");
    EXPECT_EQ (model->getState (0), twin);
    EXPECT_EQ (model->getState (1), state);
    EXPECT_EQ (model->getState (2), nullptr);
    EXPECT_EQ (model->removeState (twin, true, true), 0);
    EXPECT_EQ (model->getNumStates(), 1);

    // Lanes are appended after the state lane; a removed lane is deleted.
    auto* lane = new TimelineLane ("Lane", &controller, model->getGlobalTransport(), true);
    model->appendTimelineLane (lane);
    ASSERT_EQ (model->getNumTimelineLanes(), 2);
    EXPECT_NE (dynamic_cast<StateTimelineLane*> (model->getTimelineLane (0)), nullptr);
    EXPECT_EQ (model->getTimelineLane (1), lane);
    // Becomes null when the lane is deleted, so the deletion can be checked without touching the
    // dangling pointer.
    juce::WeakReference<Comp::Component> laneAlive (lane);
    // The lane was at 1 because the state lane holds index 0.
    EXPECT_EQ (model->removeTimelineLane (lane), 1);
    EXPECT_EQ (laneAlive.get(), nullptr);

    // A removed clip or clip lane is marked deleted and kept unless asked.
    auto* clip = new MessageClip ("Clip", &controller, MessageClip::keyLane, true);
    model->insertRecording (clip, -1);
    EXPECT_EQ (model->getRecording (0), clip);
    EXPECT_EQ (model->removeRecording (clip, false), 0);
    EXPECT_TRUE (clip->isDeleted());
    EXPECT_EQ (model->getNumRecordings(), 0);
    // The clip belongs to the model again from here on, so it is not deleted below as the clip
    // lane is.
    model->insertRecording (clip, -1);
    EXPECT_FALSE (clip->isDeleted());

    auto* clipLane = new ClipLane ("Row", &controller, model->getGlobalTransport(), address, true);
    model->appendRecordingLane (clipLane);
    EXPECT_EQ (model->getRecordingLane (0), clipLane);
    EXPECT_EQ (model->getRecordingLane (1), nullptr);
    EXPECT_EQ (model->removeRecordingLane (clipLane, false), 0);
    EXPECT_TRUE (clipLane->isDeleted());
    EXPECT_EQ (model->getNumRecordingLanes(), 0);
    // Detached and kept by the removal, the lane is the test's to delete.
    delete clipLane;

    // A child of another kind answers null from the typed getter.
    model->getList (Model::recordingsList)->insertChild (new Comp::Composite ("Other", &controller), -1, true);
    EXPECT_EQ (model->getRecording (1), nullptr);
}
