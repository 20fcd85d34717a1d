/*
 * Covers the presets of editors, addresses and the whole model, from capture to the command that
 * creates them. Three addresses on one node, each with a two-value instance per side, feed the
 * counts: an editor state has three tuples, and recalling one side yields two pairs per address.
 * Presets nest, a global state holding one per editor and an editor state holding a node preset in
 * each tuple. Changes that push follow-ups run inside act(), so that one undo takes them all back.
 * Several tests compare pointers rather than contents, because undo has to return the same
 * objects.
 */
#include "PresetFixture.h"

#include "Model/MappingEntities/ControllerME.h"
#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/ControllerPreset.h"
#include "Model/Presets/ControllerPresetTuple.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/Presets/NodePreset.h"
#include "Model/Presets/TtiPresetRunningPair.h"
#include "Operations/Commands/CreatePreset.h"
#include "Program/Selector.h"
#include "QelFactory.h"

namespace
{
    /** The preset fixture with two more addresses on the namespace root, each with its
        own instances of the signature, and a Global Editor following all three. */
    class Presets : public PresetFixture
    {
    protected:
        // Bus and Aux join the model before the editor is made, so the editor's addresses come out
        // in the order Dev, Bus, Aux. The commit closes the setup's undo step, which keeps a
        // test's undo from reaching into it.
        Presets()
        {
            for (auto* name : { "Bus", "Aux" })
            {
                auto* a = new TestAddress (name, &controller);
                model->insertAddress (a, -1);
                a->setNode (root, false);
                a->setLocation (location, false);
                extra.add (a);
            }

            editor = new ControllerME ("GlobalEditor", &controller, true);
            controller.addMappingEntity (editor, -1);
            commands().commit();

            // Setting an instance's value runs the router: under the model lock.
            const juce::ScopedLock ml (controller.getModelLock());

            // Gives every instance of an address the same first value, different for each address:
            // 0.5 for the first, 1.5 for the second and 2.5 for the third.
            for (int i = 0; i < editor->getNumAddresses(); ++i)
                for (int k = 0; k < editor->getAddress (i)->getNumAddressInstances(); ++k)
                    editor->getAddress (i)->getAddressInstance (k)->getTypeTagInstance (0)->setValue (0.5 + i, false);
        }

        static juce::StringArray namesOf (PresetBase& preset)
        {
            juce::StringArray names;

            for (int i = 0; i < preset.getNumTuples(); ++i)
                names.add (preset.getTuple (i)->getName());

            return names;
        }

        /** The targets of the pairs, as "instance value" lines, in order. */
        static juce::StringArray targetsOf (const PresetRunningPairBase::List& pairs)
        {
            juce::StringArray lines;

            for (auto& p : pairs)
                if (auto* pair = dynamic_cast<TtiPresetRunningPair*> (p.get()))
                    lines.add (pair->getTypeTagInstance()->getParent()->getParent()->getParent()->getParent()->getName()
                               + " " + pair->getTarget().toString());

            return lines;
        }

        juce::Array<TestAddress*> extra;
        ControllerME* editor = nullptr;
    };
}

TEST_F (Presets, AControllerPresetHoldsTheAddressesThatStoreTheirState)
{
    // Bus no longer stores its state, so the capture makes two tuples for three addresses.
    extra[0]->setStoreSwitch (false);
    ControllerPreset preset ("Editor", &controller, true);
    act ([&] { preset.captureState (editor, 1); });

    ASSERT_EQ (preset.getNumTuples(), 2);
    // Both tuples are created with the same name, and the second gets a number to keep names in
    // the list unique.
    EXPECT_EQ (namesOf (preset), juce::StringArray ({ "new CME tuple", "new CME tuple1" }));

    for (int i = 0; i < 2; ++i)
    {
        auto* tuple = dynamic_cast<ControllerPresetTuple*> (preset.getTuple (i));
        ASSERT_NE (tuple, nullptr);
        ASSERT_NE (tuple->getNodePreset(), nullptr);
        EXPECT_EQ (tuple->getNodePreset()->getName(), "new node preset");
        EXPECT_EQ (tuple->getNodePreset()->getNode(), root);
        // Selected value 1: the destination instances' values.
        auto* values = dynamic_cast<AiPresetTuple*> (tuple->getNodePreset()->getTuple (0));
        ASSERT_NE (values, nullptr);
        EXPECT_EQ (values->getAddressInstance()->getDirection(), AddressInstance::destinationSide);
    }

    // The tuples keep the editor's order with Bus left out: Dev, then Aux.
    EXPECT_EQ (dynamic_cast<ControllerPresetTuple*> (preset.getTuple (0))->getAddress(), address);
    EXPECT_EQ (dynamic_cast<ControllerPresetTuple*> (preset.getTuple (1))->getAddress(), extra[1]);
}

TEST_F (Presets, CapturingAgainReplacesTheTuplesAndUndoBringsTheOldOnesBack)
{
    auto* preset = new ControllerPreset ("Editor", &controller, true);
    act ([&] { controller.addPreset (preset, -1); preset->captureState (editor, 1); });
    // These are plain pointers; the undo history keeps the replaced tuples alive, which the
    // comparison after the undo depends on.
    const juce::Array<PresetBase*> old { preset->getTuple (0), preset->getTuple (1), preset->getTuple (2) };
    ASSERT_EQ (preset->getNumTuples(), 3);

    extra[1]->setStoreSwitch (false);
    act ([&] { preset->captureState (editor, 1); });
    ASSERT_EQ (preset->getNumTuples(), 2);

    // All three must be gone, also those of Dev and Bus, which are captured again: a new capture
    // makes new tuples and does not refill the old.
    for (auto* tuple : old)
        EXPECT_FALSE (preset->getTupleList()->indexOfChild (tuple) >= 0);

    undo();
    ASSERT_EQ (preset->getNumTuples(), 3);

    // Compares addresses, not values: the undo puts the former objects back, in their former
    // order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (preset->getTuple (i), old[i]);
}

TEST_F (Presets, ARecallSkipsAddressesWhoseTriggerIsOff)
{
    ControllerPreset preset ("Editor", &controller, true);
    act ([&] { preset.captureState (editor, 1); });

    // The trigger is turned off after the capture, so the preset still holds all three tuples and
    // the skipping happens when the pairs are made.
    extra[0]->setTrigger (false);
    const auto pairs = preset.createRunningPairs (1);

    juce::StringArray addresses;

    for (auto& p : pairs)
    {
        auto* pair = dynamic_cast<TtiPresetRunningPair*> (p.get());
        // Two levels up from a type tag instance is the address instance that holds it.
        auto* instance = dynamic_cast<AddressInstance*> (pair->getTypeTagInstance()->getParent()->getParent());
        addresses.addIfNotAlreadyThere (instance->getAddress()->getName());
    }

    EXPECT_EQ (addresses, juce::StringArray ({ "Dev", "Aux" }));
    // Two addresses with two values each; Bus's two are missing from the full six.
    EXPECT_EQ (pairs.size(), 4u);
}

TEST_F (Presets, AnAddressStateDrivesOneSideOfItsAddress)
{
    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        destination->getTypeTagInstance (0)->setValue (0.25, false);
        destination->getTypeTagInstance (1)->setValue (3, false);
        // A value on the source side as well, so that a capture of both sides would show as a
        // second tuple.
        source->getTypeTagInstance (0)->setMessageValue (0.75);
    }

    NodePreset state ("State", &controller, true);
    act ([&] { state.populateTuples (address, 1, 1, 1); });
    ASSERT_EQ (state.getNumTuples(), 1);
    EXPECT_EQ (state.getNode(), root);

    auto pairs = createNodePresetRunningPairs (address, &state, &controller, 1);
    ASSERT_EQ (pairs.size(), 2u);
    // Pair order is not argument order: the first pair drives index 1, the integer, whose stored
    // value is 3.
    EXPECT_EQ (dynamic_cast<TtiPresetRunningPair*> (pairs[0].get())->getTypeTagInstance(), destination->getTypeTagInstance (1));
    EXPECT_EQ (dynamic_cast<TtiPresetRunningPair*> (pairs[0].get())->getTarget(), juce::var (3));

    // The source side finds no tuple of its own; an address of another node yields nothing.
    EXPECT_TRUE (createNodePresetRunningPairs (address, &state, &controller, 2).empty());
    // The state belongs to the node root. Moved to x, Bus no longer matches it, and a null address
    // is answered with an empty list too.
    extra[0]->setNode (x, false);
    EXPECT_TRUE (createNodePresetRunningPairs (extra[0], &state, &controller, 1).empty());
    EXPECT_TRUE (createNodePresetRunningPairs (nullptr, &state, &controller, 1).empty());
}

TEST_F (Presets, UndoingACaptureGivesThePresetItsFormerNodeBack)
{
    NodePreset state ("State", &controller, true);
    act ([&] { state.populateTuples (address, 1, 1, 1); });
    ASSERT_EQ (state.getNode(), root);

    // This address sits on another node and has no instances there, so capturing it changes the
    // state's node but leaves no tuples.
    auto* elsewhere = new TestAddress ("Elsewhere", &controller);
    model->insertAddress (elsewhere, -1);
    elsewhere->setNode (x, false);
    act ([&] { state.populateTuples (elsewhere, 1, 1, 1); });
    EXPECT_EQ (state.getNode(), x);
    EXPECT_EQ (state.getNumTuples(), 0);

    // Node and tuples must come back together. With its tuple restored but its node still x, the
    // state would not match the address on root, and the last check would find no pairs instead of
    // two.
    undo();
    EXPECT_EQ (state.getNode(), root);
    EXPECT_EQ (state.getNumTuples(), 1);
    EXPECT_EQ (createNodePresetRunningPairs (address, &state, &controller, 1).size(), 2u);
}

TEST_F (Presets, AGlobalStateHoldsAPresetOfEveryControllerEntityOnly)
{
    // An expander and a router stand beside the two editors; neither may get a preset in the
    // global state.
    controller.addMappingEntity (new TestEntity ("Expander", &controller, MappingEntity::expanderKind), -1);
    controller.addMappingEntity (new TestEntity ("Router", &controller, MappingEntity::routerKind), -1);
    auto* second = new ControllerME ("GlobalEditor", &controller, true);
    controller.addMappingEntity (second, -1);
    commands().commit();

    GlobalPreset state ("Global State", &controller, true);
    act ([&] { state.captureState (1); });

    ASSERT_EQ (state.getNumTuples(), 2);
    EXPECT_EQ (namesOf (state), juce::StringArray ({ "", "1" }));   // empty names, made unique

    for (int i = 0; i < 2; ++i)
    {
        auto* preset = dynamic_cast<ControllerPreset*> (state.getTuple (i));
        ASSERT_NE (preset, nullptr);
        EXPECT_EQ (preset->getNumTuples(), 3);
    }

    // Both editors hold the same instances: each pair appears twice.
    EXPECT_EQ (state.createRunningPairs (1).size(), 12u);
}

TEST_F (Presets, DeletingANodeTakesItsStatesAlongInOneUndoStep)
{
    auto* state = new NodePreset ("State", &controller, true);
    act ([&] { controller.addPreset (state, -1); state->populateTuples (address, 1, 1, 1); });

    ControllerPreset editorState ("Editor", &controller, true);
    // The preset is a local object that the model now points to, so it has to be taken out again
    // before the test ends.
    act ([&] { controller.addPreset (&editorState, -1); editorState.captureState (editor, 1); });
    // This preset refers to root as well, but it sits in a tuple and not in the states list.
    // Deleting the node must not pull it out of there, nor may the undo add it to the list.
    auto* inner = dynamic_cast<ControllerPresetTuple*> (editorState.getTuple (0))->getNodePreset();
    ASSERT_EQ (inner->getNode(), root);
    ASSERT_EQ (model->getNumStates(), 2);

    // The second function only puts the node back. The state's removal is pushed as a follow-up
    // within the same step, and its own undo returns the state.
    act ([this] { controller.removeNode (root); },
         [this] { model->insertNodeRoot (root, 0); });

    // The address state went with its node; the editor's own node presets stay in their tuples.
    EXPECT_EQ (model->getNumStates(), 1);
    EXPECT_EQ (model->getList (Model::statesList)->getChild (0), &editorState);
    EXPECT_EQ (model->getList (Model::statesList)->indexOfChild (inner), -1);

    undo();
    ASSERT_EQ (model->getNumStates(), 2);
    // The state is back at its former place, ahead of the editor's state, and not appended at the
    // end.
    EXPECT_EQ (model->getList (Model::statesList)->getChild (0), state);

    // Back in the model, it follows its node again.
    act ([this] { controller.removeNode (root); },
         [this] { model->insertNodeRoot (root, 0); });
    EXPECT_EQ (model->getNumStates(), 1);

    // Restores the node before the local preset leaves the model.
    undo();
    controller.removePreset (&editorState);
}

TEST_F (Presets, AStateFromAFileDropsWhatNoLongerExists)
{
    ControllerPreset preset ("Editor", &controller, true);
    act ([&] { preset.captureState (editor, 1); });
    ASSERT_EQ (preset.getNumTuples(), 3);

    // This tuple is given no address, as happens when a file names one that does not exist.
    auto* dangling = new ControllerPresetTuple ("Dangling", &controller, new NodePreset ("n", &controller, true), true);
    preset.addTuple (dangling);
    auto* unboundValues = new AiPresetTuple ("Values", &controller, nullptr, nullptr, nullptr, false);
    // A second leftover one level deeper: the values tuple has no instance and goes into the node
    // preset of the first, valid tuple.
    dynamic_cast<ControllerPresetTuple*> (preset.getTuple (0))->getNodePreset()->addTuple (unboundValues);

    // The clean-up goes down into nested presets: the outer list drops from 4 to 3 and the inner
    // one from 2 to 1.
    preset.removeInvalidTuples();

    EXPECT_EQ (preset.getNumTuples(), 3);
    EXPECT_EQ (dynamic_cast<ControllerPresetTuple*> (preset.getTuple (0))->getNodePreset()->getNumTuples(), 1);
}

TEST_F (Presets, TheFactoryCapturesAPresetOfAControllerEntityOnly)
{
    std::unique_ptr<PresetBase> preset;
    act ([&] { preset = factory.createEntityPreset (editor, "", 1); });
    ASSERT_NE (dynamic_cast<ControllerPreset*> (preset.get()), nullptr);
    // The default is more than the entity's name with an ending: GlobalEditor becomes
    // Global_Editor_State.
    EXPECT_EQ (preset->getName(), "Global_Editor_State");
    EXPECT_EQ (preset->getNumTuples(), 3);

    EXPECT_EQ (factory.createEntityPreset (editor, "Mine", 1)->getName(), "Mine");

    // A mapping entity of another kind gets no preset, and the factory answers with null.
    TestEntity router ("Router", &controller, MappingEntity::routerKind);
    EXPECT_EQ (factory.createEntityPreset (&router, "", 1), nullptr);
}

TEST_F (Presets, TheFactoryNamesItsStatesAndCapturesThemAgain)
{
    std::unique_ptr<PresetBase> global, state, editorState;
    // All three captures share one undo step. The presets stay with the test and are not added to
    // the model by the factory.
    act ([&]
    {
        global = factory.createGlobalPreset ("", 1);
        state = factory.createAddressPreset (address, 1, "", 1);
        editorState = factory.createEntityPreset (editor, "", 1);
    });

    ASSERT_NE (dynamic_cast<GlobalPreset*> (global.get()), nullptr);
    EXPECT_EQ (global->getName(), "Global State");
    ASSERT_NE (dynamic_cast<NodePreset*> (state.get()), nullptr);
    EXPECT_EQ (state->getName(), "AddressState");
    EXPECT_EQ (state->getNumTuples(), 1);
    EXPECT_EQ (factory.createGlobalPreset ("Mine", 1)->getName(), "Mine");
    EXPECT_EQ (factory.createAddressPreset (address, 1, "Mine", 1)->getName(), "Mine");
    // With nothing to capture from, the factory returns null and does not hand out an empty
    // preset.
    EXPECT_EQ (factory.createAddressPreset (nullptr, 1, "", 1), nullptr);
    EXPECT_EQ (factory.createEntityPreset (nullptr, "", 1), nullptr);

    // The entity's state again, into its own kind of preset only.
    ASSERT_EQ (editorState->getNumTuples(), 3);
    // Turning off one store switch makes the new capture visible in the count, from 3 tuples to 2.
    extra[1]->setStoreSwitch (false);
    act ([&] { factory.recaptureEntityPreset (editor, editorState.get()); });
    EXPECT_EQ (editorState->getNumTuples(), 2);
    // An editor cannot be captured into an address state: the call is ignored, and the single
    // tuple stays.
    act ([&] { factory.recaptureEntityPreset (editor, state.get()); });
    EXPECT_EQ (state->getNumTuples(), 1);

    // The editor's selected address, into an address state only.
    NodePreset fresh ("Fresh", &controller, true);
    // No address is selected in the editor yet, so there is nothing to capture and the preset
    // stays empty.
    act ([&] { factory.recaptureAddressPreset (editor, &fresh, 1); });
    EXPECT_EQ (fresh.getNumTuples(), 0);

    editor->setSelectedAddress (address);
    act ([&] { factory.recaptureAddressPreset (editor, &fresh, 1); });
    EXPECT_EQ (fresh.getNumTuples(), 1);
    EXPECT_EQ (fresh.getNode(), root);
    // The reverse mismatch: an editor state does not take a single address, so its two tuples stay
    // as they were.
    act ([&] { factory.recaptureAddressPreset (editor, editorState.get(), 1); });
    EXPECT_EQ (editorState->getNumTuples(), 2);
}

// The command that makes a state: it is selected and handed to its owner in one undo step,
// and handed back on undo.
TEST_F (Presets, ANewStateIsSelectedAndHandedOverInOneUndoStep)
{
    juce::StringArray log;
    auto command = std::make_unique<CreatePreset> (
        &controller, 1, address,
        [&] (PresetBase* p, Comp::Component*, PresetScope, bool) { log.add ("created " + (p != nullptr ? p->getName() : "none")); },
        [&] (PresetBase* p, Comp::Component*, PresetScope) { log.add ("removed " + (p != nullptr ? p->getName() : "none")); },
        AddressInstance::destinationSide, 1);
    // Ownership of the command moves to the history in the next call; this pointer is good for as
    // long as the history keeps it.
    auto* made = command.get();

    commands().perform (std::move (command));
    commands().commit();
    drain();

    ASSERT_NE (made->getPreset(), nullptr);
    EXPECT_EQ (controller.getSelector().getSelectedPreset(), made->getPreset());
    // A single entry shows that performing, committing and draining hand the state over once
    // between them.
    EXPECT_EQ (log, juce::StringArray ("created AddressState"));

    undo();
    EXPECT_EQ (log, juce::StringArray ({ "created AddressState", "removed AddressState" }));
}

// The preset window's call-backs: the state joins "States" and leaves it again.
TEST_F (Presets, ANewStateKeepsItsObjectThroughUndoAndRedoAndIsHandedOverOncePerStep)
{
    // A null name in made marks a case where no preset is expected: scope 1 needs an address, and
    // root is a node.
    struct Case { const char* what; PresetScope scope; Comp::Component* target; const char* made; };
    const Case cases[] = {
        { "address state", 1, address, "AddressState" },
        { "address state of no address", 1, root, nullptr },
        { "global state", 3, nullptr, "Global State" },
    };

    for (const auto& c : cases)
    {
        // The call-backs refer to this round's log, so the history is cleared before the round
        // ends, on both ways out.
        juce::StringArray log;
        auto command = std::make_unique<CreatePreset> (
            &controller, c.scope, c.target,
            [&] (PresetBase* p, Comp::Component*, PresetScope, bool)
            {
                // Logged before the null check, so that a hand-over without a preset is counted
                // too.
                log.add ("created");
                if (p != nullptr)
                    controller.addPreset (p, -1);
            },
            [&] (PresetBase* p, Comp::Component*, PresetScope)
            {
                log.add ("removed");
                if (p != nullptr)
                    controller.removePreset (p);
            },
            AddressInstance::destinationSide, 1);
        auto* creator = command.get();

        commands().commit();
        commands().perform (std::move (command));
        commands().commit();
        drain();

        // A weak reference watches the preset without keeping it alive, and turns null when the
        // preset is destroyed.
        juce::WeakReference<PresetBase> made = creator->getPreset();
        const auto states = model->getList (Model::statesList);

        if (c.made == nullptr)
        {
            EXPECT_EQ (made.get(), nullptr) << c.what;
            EXPECT_EQ (log, juce::StringArray ("created")) << c.what << ": told, with none";
            commands().clear();
            continue;
        }

        ASSERT_NE (made.get(), nullptr) << c.what;
        EXPECT_EQ (made->getName(), c.made) << c.what;
        // The call-back adds at index -1, which appends: the new state is the last child.
        EXPECT_EQ (states->indexOfChild (made.get()), states->getNumChildren() - 1) << c.what;

        // The undo takes the state out of the list but does not destroy it, since the redo needs
        // the same object.
        undo();
        EXPECT_EQ (states->indexOfChild (made.get()), -1) << c.what;
        ASSERT_NE (made.get(), nullptr) << c.what << ": held by the command";

        redo();
        // A redo that captured afresh would give a different object, and anything that still
        // pointed to the first would lose it.
        EXPECT_EQ (creator->getPreset(), made.get()) << c.what << ": the same object again";
        EXPECT_GE (states->indexOfChild (made.get()), 0) << c.what;
        EXPECT_EQ (commands().getNumPending(), 0) << c.what << ": a redo pushes no second hand-over";
        EXPECT_EQ (log, (juce::StringArray { "created", "removed", "created" })) << c.what;

        // The undo comes first, so that the command and not the states list holds the preset when
        // the history is cleared; clearing then destroys it.
        undo();
        commands().clear();
        EXPECT_EQ (made.get(), nullptr) << c.what << ": an undone state goes with its command";
    }
}
