/*
 * Runs recalls of captured states and checks what reaches the destination instance. The fixture
 * captures one state per scope while the destination holds 0.25 and 3, then sets it to 0.0 and 0,
 * so a recall shows as "0.25 3" and a refused one as "0.0 0". Most recalls are executed directly
 * and then drained; others go through the controller's queue or a control address, and there
 * nothing happens until the drain.
 */
#include "PresetFixture.h"

#include "Model/MappingEntities/ControllerME.h"
#include "Model/Presets/ControllerPreset.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/Presets/NodePreset.h"
#include "OSC/OscMessageForwarder.h"
#include "Operations/ApplyPreset.h"

namespace
{
    /** States of every scope over the preset fixture, captured while the destination
        side holds 0.25 and 3, which the tests then move away from. */
    class Recall : public PresetFixture
    {
    protected:
        Recall()
        {
            editor = new ControllerME ("GlobalEditor", &controller, true);
            controller.addMappingEntity (editor, -1);
            commands().commit();

            setDestination (0.25, 3);
            addressState = new NodePreset ("AddressState", &controller, true);
            editorState = new ControllerPreset ("EditorState", &controller, true);
            globalState = new GlobalPreset ("GlobalState", &controller, true);

            // The states join the model and take their values in one undo step. This has to come
            // after the destination is set to 0.25 and 3 and before it is set back, as the capture
            // reads the current values.
            act ([this]
            {
                for (auto* p : std::initializer_list<PresetBase*> { addressState, editorState, globalState })
                    controller.addPreset (p, -1);

                addressState->populateTuples (address, 1, 1, 1);
                editorState->captureState (editor, 1);
                globalState->captureState (1);
            });

            setDestination (0.0, 0);
        }

        // Changes both arguments of the destination under one hold of the model lock, the float at
        // index 0 and the integer at index 1.
        void setDestination (const juce::var& f, const juce::var& i)
        {
            const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
            destination->getTypeTagInstance (0)->setValue (f, false);
            destination->getTypeTagInstance (1)->setValue (i, false);
        }

        juce::String destinationValues() { return valueOf (destination, 0).toString() + " " + valueOf (destination, 1).toString(); }

        /** Executes the recall as the controller thread does, then what it posted. */
        bool execute (ApplyPreset* message)
        {
            // Holds a reference for the whole call, so a message passed in fresh is released on
            // return, while one the caller also holds lives on.
            const QelMessage::Ptr held (message);
            const bool started = message->execute();
            // The recall's effects are only complete after the queue is drained, so callers can
            // compare values as soon as this returns.
            drain();
            return started;
        }

        ControllerME* editor = nullptr;
        NodePreset* addressState = nullptr;
        ControllerPreset* editorState = nullptr;
        GlobalPreset* globalState = nullptr;
    };
}

TEST_F (Recall, EveryScopeRecallsItsStateOnItsTarget)
{
    struct Case
    {
        // Scope 1 goes with an address, 2 with a mapping entity and 3 with no target at all. The
        // target and preset are functions, so each is looked up when its case runs.
        PresetScope scope;
        std::function<Comp::Component*()> target;
        std::function<PresetBase*()> preset;
    };

    const Case cases[] = {
        { 1, [this] { return address; }, [this] { return addressState; } },
        { 2, [this] { return editor; },  [this] { return editorState; } },
        { 3, [] { return nullptr; },     [this] { return globalState; } },
    };

    for (const auto& c : cases)
    {
        // Without this reset the second and third case would find 0.25 and 3 left by the one
        // before and pass even if their recall did nothing.
        setDestination (0.0, 0);
        EXPECT_TRUE (execute (new ApplyPreset (0, 1.0, c.scope, c.target(), c.preset(), 1, 0, false))) << c.scope;
        EXPECT_EQ (destinationValues(), "0.25 3") << c.scope;
        // This recall is over once the queue is drained, with no need to advance the clock as a
        // timed one does.
        EXPECT_FALSE (runner().isRunning());
    }
}

TEST_F (Recall, APresetOrTargetThatDoesNotFitTheScopeStartsNothing)
{
    struct Case
    {
        const char* what;
        PresetScope scope;
        std::function<Comp::Component*()> target;
        std::function<PresetBase*()> preset;
    };

    // Each row breaks one pairing of scope, target and preset: the wrong kind of preset, the wrong
    // kind of target, a target or preset that is null, or a scope outside 1 to 3.
    const Case cases[] = {
        { "a global state with scope 1", 1, [this] { return address; }, [this] { return globalState; } },
        { "an address state on a location", 1, [this] { return location; }, [this] { return addressState; } },
        { "an address state without target", 1, [] { return nullptr; }, [this] { return addressState; } },
        { "an editor state on an address", 2, [this] { return address; }, [this] { return editorState; } },
        { "an address state with scope 2", 2, [this] { return editor; }, [this] { return addressState; } },
        { "an editor state with scope 3", 3, [] { return nullptr; }, [this] { return editorState; } },
        { "scope 4", 4, [] { return nullptr; }, [this] { return globalState; } },
        { "no preset", 3, [] { return nullptr; }, [] { return nullptr; } },
    };

    for (const auto& c : cases)
    {
        // The count is compared as well as the values, since a refused recall must not even report
        // a change to the owner.
        const int changes = owner.changeCount;
        EXPECT_FALSE (execute (new ApplyPreset (0, 1.0, c.scope, c.target(), c.preset(), 1, 0, false))) << c.what;
        EXPECT_EQ (destinationValues(), "0.0 0") << c.what;
        EXPECT_EQ (owner.changeCount, changes) << c.what;
    }
}

TEST_F (Recall, ATargetOrStateTakenAwayBeforeTheRecallRunsStartsNothing)
{
    auto* toRemovedTarget = new ApplyPreset (0, 1.0, 1, address, addressState, 1, 0, false);
    // Keeps the message alive while the address is removed; execute() then only adds a second
    // reference.
    const QelMessage::Ptr keepFirst (toRemovedTarget);
    // The message was built while its target was still in the model, so the refusal has to come
    // from a check made when it executes.
    act ([this] { controller.removeAddress (address); },
         [this] { controller.addAddress (address, nullptr, -1); });
    EXPECT_FALSE (execute (toRemovedTarget));

    // Brings the address back, so that in the second half the missing state is the only reason to
    // refuse.
    undo();
    auto* ofRemovedState = new ApplyPreset (0, 1.0, 1, address, addressState, 1, 0, false);
    const QelMessage::Ptr keepSecond (ofRemovedState);
    controller.removePreset (addressState);
    EXPECT_FALSE (execute (ofRemovedState));
    EXPECT_EQ (destinationValues(), "0.0 0");
    controller.addPreset (addressState, -1);
}

TEST_F (Recall, AQueuedRecallOfADestroyedStateDoesNothing)
{
    // This state is never added to the model; the test owns it and can destroy it while a message
    // still names it.
    auto state = std::make_unique<NodePreset> ("Transient", &controller, true);
    act ([&] { state->populateTuples (address, 1, 1, 1); });
    controller.postMessageAndNotify (new ApplyPreset (0, 1.0, 1, address, state.get(), 1, 0, false));

    // The capture left an undo step that refers to the state, so the history has to go before the
    // state does. The drain then executes the message with its preset already destroyed.
    commands().clear();   // nothing in the history refers to it any more
    state.reset();
    drain();

    EXPECT_EQ (destinationValues(), "0.0 0");
    EXPECT_EQ (runner().getNumRunningPairs(), 0);
}

TEST_F (Recall, TheControlAddressAppliesAStateOverWholeSecondsOfTheInterpolationSpeed)
{
    // The fraction is dropped: a speed of 2.5 gives a run of 2000 ms, not 2500.
    model->setInterpolationSpeed (2.5);
    auto& router = controller.getForwarderHandle();

    router.handleControlMessage ("/QEL/ApplyState", { globalState->updatePath().toString() }, "s");
    drain();
    EXPECT_TRUE (runner().isRunning());
    EXPECT_EQ (runner().getRunDuration(), 2000);

    // 2100 ms is past the end of the 2000 ms run, so the next drain takes the values to their
    // targets.
    clock.advance (2100);
    drain();
    EXPECT_EQ (destinationValues(), "0.25 3");

    // An address state needs its target; with it, it runs.
    setDestination (0.0, 0);
    router.handleControlMessage ("/QEL/ApplyState", { addressState->updatePath().toString() }, "s");
    drain();
    EXPECT_FALSE (runner().isRunning());

    router.handleControlMessage ("/QEL/ApplyState", { addressState->updatePath().toString(), "/QEL/Addresses/Dev" }, "ss");
    drain();
    EXPECT_TRUE (runner().isRunning());

    // A path that names no state does nothing.
    router.handleControlMessage ("/QEL/ApplyState", { "/QEL/Addresses/Dev" }, "s");
    // The recall started above is still running, so isRunning() would tell nothing here; the empty
    // queue shows that neither path posted a recall.
    router.handleControlMessage ("/QEL/ApplyState", { "/QEL/States/Nothing" }, "s");
    EXPECT_EQ (controller.getNotifiedQueueSize(), 0);
}
