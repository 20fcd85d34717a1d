/*
 * Checks that deletion commands can be undone and redone on the very same object, at its former
 * index, and that the object is freed when the history is cut while the deletion stands. Tables of
 * cases build a small document and return a command with two probes, for the object's position and
 * for its existence; parameterised tests run every case through undo, redo and clear. The later
 * tests look at what a deletion sets off elsewhere, such as instances that go and return with
 * their type tag or address.
 */
#include "presets/PresetFixture.h"

#include "Model/MappingEntities/ControllerME.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/Commands/AddAddress.h"
#include "Operations/Commands/DeleteAddress.h"
#include "Operations/Commands/DeleteClip.h"
#include "Operations/Commands/DeleteClipLane.h"
#include "Operations/Commands/DeleteComponent.h"
#include "Operations/Commands/DeleteKeyframe.h"
#include "Operations/Commands/DeleteLocation.h"
#include "Operations/Commands/DeleteME.h"
#include "Operations/Commands/DeletePreset.h"
#include "Operations/Commands/DeleteTT.h"
#include "Operations/Commands/DeleteTTS.h"
#include "Operations/Commands/DeleteTypeTagInstance.h"

namespace
{
    class DeletionUndo;

    /** One deletion: the command, where its object is now (-1 while out of the model)
        and whether the object still exists. */
    struct Deletion
    {
        // Not yet performed; the test moves it into the command manager, after which only the two
        // probes are used.
        std::unique_ptr<UndoableOperation> command;
        std::function<int()> position;
        std::function<bool()> alive;
    };

    struct DeletionCase
    {
        // Becomes part of the test's name, so it must be unique within its table and free of
        // spaces and punctuation.
        const char* name;
        // Adds the objects to the fixture's document and returns the deletion of one of them,
        // without running it.
        std::function<Deletion (DeletionUndo&)> make;
    };

    // GoogleTest finds this by its name and argument type and prints it for a failed case; by
    // default it would print the raw bytes.
    void PrintTo (const DeletionCase& c, std::ostream* os) { *os << c.name; }

    template <typename Type>
    std::function<bool()> aliveCheck (Type* object)
    {
        // Takes no ownership, so asking about an object does not keep it alive; the reference
        // turns null once the object is deleted.
        return [ref = juce::WeakReference<Type> (object)] { return ref.get() != nullptr; };
    }

    std::function<int()> positionIn (Comp::Component* list, Comp::Component* object)
    {
        // The list is held weakly because it can go with its owner; the -2 then cannot be mistaken
        // for the -1 of an object that is merely out of the list. The object itself is captured as
        // a plain pointer and handed over only to be looked up.
        return [ref = juce::WeakReference<Comp::Component> (list), object] { return ref != nullptr ? ref->indexOfChild (object) : -2; };
    }

    /** The preset fixture's document; every deleted object has siblings, so a restore
        anywhere but its former place shows. */
    class DeletionUndo : public PresetFixture,
                         public ::testing::WithParamInterface<DeletionCase>
    {
    public:
        using PresetFixture::controller;
        using PresetFixture::model;
        using PresetFixture::address;
        using PresetFixture::location;
        using PresetFixture::y;
        using PresetFixture::tts;
        using PresetFixture::destination;
        using PresetFixture::source;

        ~DeletionUndo() override
        {
            // The history goes before the lane, and before parent, which is destroyed after this
            // body, since its commands were made for objects in them.
            commands().clear();
            lane.reset();
        }

        // Runs a command as a step of its own: the first commit files what the set-up left
        // pending, and the second files the follow-ups that the deletion pushed, so one undo
        // brings back both.
        void perform (std::unique_ptr<UndoableOperation> command)
        {
            commands().commit();
            commands().perform (std::move (command));
            commands().commit();
        }

        Comp::Component* list (Model::ListIndex index) { return model->getList (index); }

        TestAddress* addAddress (const juce::String& name, bool withSubAddresses = false)
        {
            auto* a = new TestAddress (name, &controller, Address::oscAddress, withSubAddresses);
            model->insertAddress (a, -1);
            return a;
        }

        template <typename Type, typename... Args>
        Type* addTo (Model::ListIndex index, Args&&... args)
        {
            auto* made = new Type (std::forward<Args> (args)...);
            list (index)->insertChild (made, -1, true);
            return made;
        }

        // Made only by the keyframe case; it stays null in the others.
        std::unique_ptr<TimelineLane> lane;
        Comp::Composite parent { "Parent", &controller };
    };

    // The time is set on the keyframe and also used to find its index, so its place in the lane
    // agrees with its time.
    ValuesKeyframe* keyframeAt (Controller& c, TimelineLane& lane, juce::int64 time)
    {
        auto* k = new ValuesKeyframe ("k", &c);
        k->getTimeValue().setValue (time);
        k->listenToTime();
        lane.addKeyframe (k, lane.getIndexOfNextKeyframe (time), true);
        return k;
    }

    // Within a case the position probe asks whatever holds the object: a list of the model, or the
    // parent for nested objects.
    const DeletionCase deletionCases[] = {
        { "TopLevelAddress", [] (DeletionUndo& t)
          {
              t.addAddress ("A1");
              t.addAddress ("A2");
              return Deletion { std::make_unique<DeleteAddress> (&t.controller, t.address),
                                positionIn (t.list (Model::addressesList), t.address), aliveCheck<Address> (t.address) };
          } },
        { "SubAddress", [] (DeletionUndo& t)
          {
              auto* owner = t.addAddress ("Owner", true);
              Address* subs[3];

              for (int i = 0; i < 3; ++i)
              {
                  subs[i] = new TestAddress ("S" + juce::String (i), &t.controller);
                  owner->insertSubAddress (subs[i], -1);
              }

              // The middle one of three, so coming back at either end would change its index from
              // 1.
              auto* deleted = subs[1];
              return Deletion { std::make_unique<DeleteAddress> (&t.controller, deleted),
                                [owner, deleted] { return owner->indexOfSubAddress (deleted); }, aliveCheck (deleted) };
          } },
        { "Location", [] (DeletionUndo& t)
          {
              t.model->insertLocation (new TestLocation ("", "L1", &t.controller), -1);
              t.model->insertLocation (new TestLocation ("", "L2", &t.controller), -1);
              return Deletion { std::make_unique<DeleteLocation> (&t.controller, t.location),
                                positionIn (t.list (Model::locationsList), t.location), aliveCheck<Location> (t.location) };
          } },
        { "MappingEntity", [] (DeletionUndo& t)
          {
              MappingEntity* entities[3];

              for (int i = 0; i < 3; ++i)
              {
                  entities[i] = new TestEntity ("E" + juce::String (i), &t.controller);
                  t.model->insertMappingEntity (entities[i], -1);
              }

              return Deletion { std::make_unique<DeleteME> (&t.controller, entities[1]),
                                positionIn (t.list (Model::controllersList), entities[1]), aliveCheck (entities[1]) };
          } },
        { "SubEntity", [] (DeletionUndo& t)
          {
              auto* group = new TestEntity ("Group", &t.controller, MappingEntity::matrixKind, true);
              t.model->insertMappingEntity (group, -1);
              MappingEntity* subs[3];

              for (int i = 0; i < 3; ++i)
              {
                  subs[i] = new TestEntity ("Sub" + juce::String (i), &t.controller);
                  group->addSubEntity (subs[i]);
              }

              // The first of three this time, which exposes a restore that merely appends: it
              // would give index 2 instead of 0.
              auto* deleted = subs[0];
              return Deletion { std::make_unique<DeleteME> (&t.controller, deleted),
                                [group, deleted] { return group->indexOfSubEntity (deleted); }, aliveCheck (deleted) };
          } },
        { "TypeTag", [] (DeletionUndo& t)
          {
              auto* tag = t.tts->getTypeTag (0);
              return Deletion { std::make_unique<DeleteTT> (&t.controller, tag),
                                [s = t.tts, tag] { return s->indexOfTypeTag (tag); }, aliveCheck (tag) };
          } },
        { "TypeTagString", [] (DeletionUndo& t)
          {
              t.y->addTypeTagString (new TypeTagString ("Other", &t.controller, true));
              return Deletion { std::make_unique<DeleteTTS> (&t.controller, t.tts),
                                positionIn (t.y->getTypeTagStringList(), t.tts), aliveCheck (t.tts) };
          } },
        { "TypeTagInstance", [] (DeletionUndo& t)
          {
              auto* tti = t.destination->getTypeTagInstance (0);
              return Deletion { std::make_unique<DeleteTypeTagInstance> (&t.controller, tti),
                                positionIn (t.destination->getTypeTagInstanceList(), tti), aliveCheck (tti) };
          } },
        { "Component", [] (DeletionUndo& t)
          {
              Comp::Component* children[3];

              for (int i = 0; i < 3; ++i)
              {
                  children[i] = new Comp::Composite ("C" + juce::String (i), &t.controller);
                  t.parent.insertChild (children[i], -1, true);
              }

              return Deletion { std::make_unique<DeleteComponent> (&t.controller, children[0], nullptr, nullptr),
                                positionIn (&t.parent, children[0]), aliveCheck (children[0]) };
          } },
        { "ClipLane", [] (DeletionUndo& t)
          {
              ClipLane* lanes[3];

              for (int i = 0; i < 3; ++i)
              {
                  lanes[i] = new ClipLane ("L" + juce::String (i), &t.controller, t.model->getGlobalTransport(), t.address, true);
                  t.controller.addClipLane (lanes[i]);
              }

              return Deletion { std::make_unique<DeleteClipLane> (&t.controller, lanes[0]),
                                positionIn (t.list (Model::recordingLanesList), lanes[0]), aliveCheck (lanes[0]) };
          } },
        { "Clip", [] (DeletionUndo& t)
          {
              MessageClip* clips[3];

              for (int i = 0; i < 3; ++i)
              {
                  clips[i] = new MessageClip ("M" + juce::String (i), &t.controller, MessageClip::keyLane, true);
                  t.controller.addMessageClip (clips[i], MessageClip::keyLane, -1);
              }

              return Deletion { std::make_unique<DeleteClip> (&t.controller, clips[0], MessageClip::keyLane),
                                positionIn (t.list (Model::recordingsList), clips[0]), aliveCheck (clips[0]) };
          } },
        { "Keyframe", [] (DeletionUndo& t)
          {
              // Kept in the fixture because the probe and the command go on using it after this
              // function has returned.
              t.lane = std::make_unique<TimelineLane> ("Lane", &t.controller, t.model->getGlobalTransport(), true);
              auto* first = keyframeAt (t.controller, *t.lane, 10);
              keyframeAt (t.controller, *t.lane, 20);
              keyframeAt (t.controller, *t.lane, 30);
              return Deletion { std::make_unique<DeleteKeyframe> (&t.controller, first, t.lane.get()),
                                [l = t.lane.get(), first] { return l->indexOfKeyframe (first); }, aliveCheck<KeyframeBase> (first) };
          } },
    };

    // A preset is deleted by its window (holding) and by itself when its node goes (pushed).
    Deletion deletePreset (DeletionUndo& t, bool holdWhileDeleted)
    {
        PresetBase* presets[3];

        for (int i = 0; i < 3; ++i)
        {
            presets[i] = new NodePreset ("P" + juce::String (i), &t.controller, true);
            t.controller.addPreset (presets[i], -1);
        }

        return Deletion { std::make_unique<DeletePreset> (&t.controller, presets[1], holdWhileDeleted),
                          positionIn (t.list (Model::statesList), presets[1]), aliveCheck (presets[1]) };
    }

    const DeletionCase presetCases[] = {
        { "PresetFromItsWindow", [] (DeletionUndo& t) { return deletePreset (t, true); } },
        { "PresetOfADeletedNode", [] (DeletionUndo& t) { return deletePreset (t, false); } },
    };
}

TEST_P (DeletionUndo, UndoPutsTheSameObjectBackAtItsFormerPlaceAndRedoTakesItAgain)
{
    auto deletion = GetParam().make (*this);
    const int former = deletion.position();
    // A case whose object was never in its list would otherwise compare -1 with -1 and pass.
    ASSERT_GE (former, 0);

    perform (std::move (deletion.command));
    EXPECT_EQ (deletion.position(), -1);
    // The command now holds the object; if it had been freed, the undo could not bring back the
    // same one.
    ASSERT_TRUE (deletion.alive());

    undo();
    EXPECT_EQ (deletion.position(), former);

    redo();
    EXPECT_EQ (deletion.position(), -1);
    ASSERT_TRUE (deletion.alive());

    undo();
    EXPECT_EQ (deletion.position(), former);
}

TEST_P (DeletionUndo, ClearingTheHistoryWhileTheDeletionStandsFreesTheObjectOnce)
{
    auto deletion = GetParam().make (*this);
    perform (std::move (deletion.command));

    commands().clear();
    // Out of the model the object belongs to the command, so dropping the command is what frees
    // it.
    EXPECT_FALSE (deletion.alive());
}

TEST_P (DeletionUndo, ClearingTheHistoryAfterTheUndoLeavesTheObjectToTheModel)
{
    auto deletion = GetParam().make (*this);
    const int former = deletion.position();
    perform (std::move (deletion.command));
    undo();

    // The undone command has given the object back. If it still thought itself the owner, clearing
    // would free an object that the model goes on using.
    commands().clear();
    ASSERT_TRUE (deletion.alive());
    EXPECT_EQ (deletion.position(), former);
}

// The case name ends a test's full name, and the prefix Model keeps these tests apart from those
// of the preset table, which run on the same fixture.
INSTANTIATE_TEST_SUITE_P (Model, DeletionUndo, ::testing::ValuesIn (deletionCases),
                          [] (const auto& info) { return std::string (info.param.name); });
INSTANTIATE_TEST_SUITE_P (Presets, DeletionUndo, ::testing::ValuesIn (presetCases),
                          [] (const auto& info) { return std::string (info.param.name); });

namespace
{
    using DeletionFollowUps = DeletionUndo;

    // A snapshot of plain pointers: comparing two of them checks at once for the same objects, the
    // same order and no duplicates. A null list gives an empty snapshot.
    juce::Array<Comp::Component*> childrenOf (Comp::Component* list)
    {
        juce::Array<Comp::Component*> children;

        for (int i = 0; list != nullptr && i < list->getNumChildren(); ++i)
            children.add (list->getChild (i));

        return children;
    }
}

// Uses the parameterised fixture without a parameter, as the other DeletionFollowUps tests do, so
// GetParam must not be called here.
TEST_F (DeletionFollowUps, ATypeTagComesBackWithTheSameTypeTagInstancesOnceEachInTagOrder)
{
    const auto destinationTags = childrenOf (destination->getTypeTagInstanceList());
    const auto sourceTags = childrenOf (source->getTypeTagInstanceList());
    // Two tags, "f" and "i", mean two instances; removing one tag must leave one instance on each
    // side.
    ASSERT_EQ (destinationTags.size(), 2);

    perform (std::make_unique<DeleteTT> (&controller, tts->getTypeTag (0)));
    EXPECT_EQ (destination->getNumTypeTagInstances(), 1);
    EXPECT_EQ (source->getNumTypeTagInstances(), 1);

    // Going round twice would show a removal recorded twice by the redo, as an instance listed
    // more than once.
    for (int round = 0; round < 2; ++round)
    {
        undo();
        EXPECT_EQ (childrenOf (destination->getTypeTagInstanceList()), destinationTags);
        EXPECT_EQ (childrenOf (source->getTypeTagInstanceList()), sourceTags);
        EXPECT_EQ (tts->getTypeString(), "fi");
        redo();
        EXPECT_EQ (destination->getNumTypeTagInstances(), 1);
    }
}

TEST_F (DeletionFollowUps, ATypeTagStringComesBackWithTheSameAddressInstances)
{
    const auto instances = childrenOf (address->getAddressInstanceList());
    ASSERT_EQ (instances.size(), 2);

    perform (std::make_unique<DeleteTTS> (&controller, tts));
    EXPECT_EQ (address->getNumAddressInstances(), 0);

    // Twice: the restored instances may ask for their deletion again.
    for (int round = 0; round < 2; ++round)
    {
        undo();
        EXPECT_EQ (childrenOf (address->getAddressInstanceList()), instances);
        EXPECT_EQ (destination->getTypeTagString(), tts);
        redo();
        EXPECT_EQ (address->getNumAddressInstances(), 0);
    }

    // A new deletion after the undo is a new request of the instances.
    undo();
    // Performing now drops the earlier deletion, which stands undone, from the redo history. Its
    // instances are back in the model and must survive that, and must answer the new deletion as
    // they did the first.
    perform (std::make_unique<DeleteTTS> (&controller, tts));
    EXPECT_EQ (address->getNumAddressInstances(), 0);
    undo();
    EXPECT_EQ (childrenOf (address->getAddressInstanceList()), instances);
}

TEST_F (DeletionFollowUps, ARestoredTypeTagStringsTagsAreInTheModelAgain)
{
    perform (std::make_unique<DeleteTTS> (&controller, tts));
    // The deleted mark reaches the tags inside the string as well, so undo has to clear it on each
    // of them.
    ASSERT_TRUE (tts->getTypeTag (0)->isDeleted());

    undo();
    EXPECT_FALSE (tts->isDeleted());

    for (int i = 0; i < tts->getNumTypeTags(); ++i)
        EXPECT_FALSE (tts->getTypeTag (i)->isDeleted()) << i;

    redo();
    EXPECT_TRUE (tts->getTypeTag (0)->isDeleted());
}

TEST_F (DeletionFollowUps, AnAddressComesBackWithItsInstancesListeningAgain)
{
    perform (std::make_unique<DeleteAddress> (&controller, address));
    // The instances went as follow-ups of the address in the same step, so this one undo returns
    // them too.
    undo();

    ASSERT_EQ (model->getAddress (0), address);
    ASSERT_EQ (address->getNumAddressInstances(), 2);
    EXPECT_EQ (address->getAddressInstance (0), destination);
    EXPECT_EQ (address->getAddressInstance (1), source);
    EXPECT_FALSE (destination->isDeleted());
}

TEST_F (DeletionFollowUps, ARestoredObjectWhoseNameWasTakenMeanwhileTakesAnotherAtItsIndex)
{
    struct Case
    {
        const char* name;
        Model::ListIndex list;
        // make adds a component with the wanted name to the model; remove builds its deletion
        // without running it.
        std::function<Comp::Component* (const juce::String&)> make;
        std::function<std::unique_ptr<UndoableOperation> (Comp::Component*)> remove;
    };

    const Case cases[] = {
        { "location", Model::locationsList,
          [this] (const juce::String& n) -> Comp::Component* { auto* l = new TestLocation ("", n, &controller); controller.addLocation (l, -1); return l; },
          [this] (Comp::Component* c) { return std::make_unique<DeleteLocation> (&controller, dynamic_cast<Location*> (c)); } },
        { "entity", Model::controllersList,
          [this] (const juce::String& n) -> Comp::Component* { auto* e = new TestEntity (n, &controller); controller.addMappingEntity (e, -1); return e; },
          [this] (Comp::Component* c) { return std::make_unique<DeleteME> (&controller, dynamic_cast<MappingEntity*> (c)); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* first = c.make ("First");
        c.make ("Last");
        const int former = list (c.list)->indexOfChild (first);

        perform (c.remove (first));
        // Takes the name while its former holder is out of the model. The check below makes sure
        // the name was really free, since otherwise the undo would meet no clash.
        auto* namesake = c.make ("First");
        ASSERT_EQ (namesake->getName(), "First");
        undo();

        EXPECT_EQ (list (c.list)->indexOfChild (first), former);
        // The restored object yields and the newcomer keeps its name.
        EXPECT_NE (first->getName(), "First");
        EXPECT_EQ (namesake->getName(), "First");
        commands().clear();
    }
}

TEST_F (DeletionFollowUps, UndoingATypeTagInstanceDeletionDoesNotAddItTwice)
{
    auto* tti = destination->getTypeTagInstance (1);
    perform (std::make_unique<DeleteTypeTagInstance> (&controller, tti));
    ASSERT_EQ (destination->getNumTypeTagInstances(), 1);

    // Something else gave the instance back meanwhile: the list owns it again.
    destination->addTypeTagInstance (tti);
    // The command has to find tti already in the list and let go of it without inserting; a blind
    // insert would give three entries.
    undo();

    EXPECT_EQ (destination->getNumTypeTagInstances(), 2);
    EXPECT_EQ (destination->getTypeTagInstance (1), tti);
}

TEST_F (DeletionFollowUps, AnEntityComesBackHoldingTheInstancesItLetGoOf)
{
    auto* matrix = new MatrixME ("Matrix", &controller, true);
    controller.addMappingEntity (matrix, -1);
    matrix->insertSourceInstance (source, -1);
    matrix->insertDestinationInstance (destination, -1);
    commands().commit();

    perform (std::make_unique<DeleteME> (&controller, matrix));
    EXPECT_EQ (model->getNumMappingEntities(), 0);
    // matrix can still be read because its command holds it. The emptied list shows that the
    // instances were let go, so the undo has to put them back as well.
    EXPECT_EQ (matrix->getSourceList()->getNumChildren(), 0);

    for (int round = 0; round < 2; ++round)
    {
        undo();
        ASSERT_EQ (model->getMappingEntity (0), matrix);
        EXPECT_EQ (matrix->getSourceList()->indexOfChild (source), 0);
        EXPECT_EQ (matrix->getDestinationList()->indexOfChild (destination), 0);
        redo();
        EXPECT_EQ (model->getNumMappingEntities(), 0);
    }
}

TEST_F (DeletionFollowUps, ACutHistoryFreesWhatTheFollowUpsHoldWithTheDeletedObject)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<UndoableOperation> (DeletionFollowUps&)> make;
        // Lists, as weak references, what must be gone after the cut: the deleted object and what
        // its follow-ups hold.
        std::function<juce::Array<juce::WeakReference<Comp::Component>> (DeletionFollowUps&)> freed;
    };

    // Removing a tag takes one instance from each side; removing the string takes both address
    // instances with their tag instances.
    const Case cases[] = {
        { "type tag",
          [] (DeletionFollowUps& t) { return std::make_unique<DeleteTT> (&t.controller, t.tts->getTypeTag (0)); },
          [] (DeletionFollowUps& t) -> juce::Array<juce::WeakReference<Comp::Component>>
          { return { t.tts->getTypeTag (0), t.destination->getTypeTagInstance (0), t.source->getTypeTagInstance (0) }; } },
        { "type-tag string",
          [] (DeletionFollowUps& t) { return std::make_unique<DeleteTTS> (&t.controller, t.tts); },
          [] (DeletionFollowUps& t) -> juce::Array<juce::WeakReference<Comp::Component>>
          { return { t.tts, t.tts->getTypeTag (1), t.destination, t.source, t.source->getTypeTagInstance (1) }; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Collected before the deletion, while the objects can still be reached by index.
        const auto freed = c.freed (*this);
        perform (c.make (*this));

        // The deletion stands, so its command and the follow-ups in the same step are the last
        // owners.
        commands().clear();

        for (auto& object : freed)
            EXPECT_EQ (object.get(), nullptr);

        // The next case starts from a fresh signature and instances.
        tts = makeSignature ("fi");
        // Made from the new tts. The members would otherwise go on pointing at objects that the
        // string case has freed.
        destination = makeInstance (tts, AddressInstance::destinationSide);
        source = makeInstance (tts, AddressInstance::sourceSide);
        commands().commit();
    }
}

TEST_F (DeletionFollowUps, TheGlobalEditorFollowsADeletedAddressBackWithItsInstances)
{
    auto* editor = new ControllerME ("GlobalEditor", &controller, true);
    controller.addMappingEntity (editor, -1);
    commands().commit();
    // The entity was added after the address and its instances and took them in, so the test
    // starts with links to lose.
    ASSERT_EQ (editor->indexOfAddress (address), 0);
    ASSERT_GE (editor->getDestinationList()->indexOfChild (destination), 0);
    ASSERT_GE (editor->getSourceList()->indexOfChild (source), 0);

    perform (std::make_unique<DeleteAddress> (&controller, address));
    EXPECT_EQ (editor->indexOfAddress (address), -1);
    EXPECT_EQ (editor->getDestinationList()->indexOfChild (destination), -1);

    for (int round = 0; round < 2; ++round)
    {
        undo();
        EXPECT_EQ (editor->indexOfAddress (address), 0);
        EXPECT_GE (editor->getDestinationList()->indexOfChild (destination), 0);
        EXPECT_GE (editor->getSourceList()->indexOfChild (source), 0);
        EXPECT_EQ (address->getNumAddressInstances(), 2);
        redo();
        EXPECT_EQ (editor->indexOfAddress (address), -1);
    }
}

TEST_F (DeletionFollowUps, AnOscRootGetsItsLocationBackWhenTheLocationDeletionIsUndone)
{
    auto add = std::make_unique<AddAddress> (&controller, Address::oscAddress);
    auto* added = add->getAddress();
    perform (std::move (add));
    auto* madeLocation = added->getLocation();
    // The new root was given the location already in the model, so the deletion below takes it
    // from a root that stays.
    ASSERT_EQ (madeLocation, location);
    const int former = list (Model::locationsList)->indexOfChild (madeLocation);

    // Meanwhile the root sends through an internal location of its own.
    perform (std::make_unique<DeleteLocation> (&controller, madeLocation));
    EXPECT_NE (added->getLocation(), madeLocation);

    for (int round = 0; round < 2; ++round)
    {
        undo();
        EXPECT_EQ (list (Model::locationsList)->indexOfChild (madeLocation), former);
        EXPECT_EQ (added->getLocation(), madeLocation);
        redo();
        // Redo has to detach the root again, so the link is part of the step and not a one-off
        // side effect.
        EXPECT_NE (added->getLocation(), madeLocation);
    }
}

namespace
{
    /** Deletions whose undo needs the model's lists. */
    class UndoWithoutModel : public DeletionUndo {};

    // Picks by name the cases whose object lives in a list of the model and adds both preset
    // cases: five and two, seven in all. The objects of the cases left out sit in a parent object
    // instead.
    std::vector<DeletionCase> casesNeedingTheModel()
    {
        // Must match the names in deletionCases exactly, upper and lower case included; a name
        // without a match adds no case.
        const juce::StringArray names { "TopLevelAddress", "Location", "MappingEntity", "ClipLane", "Clip" };
        std::vector<DeletionCase> cases;

        for (const auto& c : deletionCases)
            if (names.contains (c.name))
                cases.push_back (c);

        for (const auto& c : presetCases)
            cases.push_back (c);

        return cases;
    }
}

TEST_P (UndoWithoutModel, KeepsTheObjectHeldSoACutHistoryStillFreesIt)
{
    auto deletion = GetParam().make (*this);
    perform (std::move (deletion.command));

    // The model object lives on, and with it the list that the position probe asks; only the
    // controller loses sight of it.
    controller.setModel (nullptr);
    undo();
    // With no list to insert into, the undo leaves the object with its command. Although the undo
    // ran, clearing must still free the object, or nobody would.
    EXPECT_EQ (deletion.position(), -1);
    commands().clear();
    EXPECT_FALSE (deletion.alive());
    // Given back before the fixture is torn down, so the teardown finds the controller as it was
    // set up.
    controller.setModel (model.get());
}

INSTANTIATE_TEST_SUITE_P (Lists, UndoWithoutModel, ::testing::ValuesIn (casesNeedingTheModel()),
                          [] (const auto& info) { return std::string (info.param.name); });
