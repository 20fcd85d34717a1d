#pragma once

#include "PanelsFixture.h"

#include "GUI/Components/MappingEntitiesWindow/PresetWindow/PresetTVItem.h"
#include "GUI/Components/MappingEntitiesWindow/PresetWindow/PresetWindow.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Model/Model.h"
#include "Model/Presets/ControllerPreset.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/Presets/MatrixPreset.h"
#include "Model/Presets/NodePreset.h"
#include "Operations/Commands/AddME.h"

#include <memory>

/** The states pane on the engine without threads, with entities added as the user adds
    them and states placed in "States" as a project's reader leaves them. */
class PresetWindowFixture : public PanelsFixture
{
protected:
    ~PresetWindowFixture() override
    {
        window.reset();
        controller.getCommandManager().clear();
    }

    void makeWindow (bool showActions = true, int width = 400, int height = 300)
    {
        window = std::make_unique<PresetWindow> (&controller, showActions, showActions);
        window->setSize (width, height);
        settle();
    }

    /** Runs both queues until the hops they start have run too. */
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            drain();
    }

    MappingEntity* addEntity (int kind)
    {
        auto add = std::make_unique<AddME> (&controller, kind);
        auto* entity = add->getEntity();
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto& commands = controller.getCommandManager();
        commands.commit();
        commands.perform (std::move (add));
        commands.commit();
        return entity;
    }

    template <typename State>
    State* placeState (const juce::String& name)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto* state = new State (name, &controller, true);
        controller.addPreset (state, -1);
        return state;
    }

    NodePreset* placeNodeState (const juce::String& name, Address* address)
    {
        auto* state = placeState<NodePreset> (name);
        const juce::ScopedLock modelLock (controller.getModelLock());
        state->setNode (address->getNode());
        return state;
    }

    MatrixPreset* placeMatrixState (const juce::String& name, MappingEntity* matrix)
    {
        auto* state = placeState<MatrixPreset> (name);
        const juce::ScopedLock modelLock (controller.getModelLock());
        state->setMatrix (dynamic_cast<MatrixME*> (matrix));
        return state;
    }

    /** The screenshots' model: an address and a controller, both selected, with a state
        of each scope; the second name, when given, is a second controller state. */
    void placeSampleStates (const juce::String& addressState, const juce::String& secondControllerState = {})
    {
        auto* address = addAddress (Address::oscAddress);
        auto* controllerEntity = addEntity (MappingEntity::controllerKind);
        placeNodeState (addressState, address);
        placeState<ControllerPreset> ("Controller State");

        if (secondControllerState.isNotEmpty())
            placeState<ControllerPreset> (secondControllerState);

        placeState<GlobalPreset> ("Global State");
        controller.getSelector().selectMappingEntity (controllerEntity);
        controller.getSelector().selectAddress (address);
    }

    /** The names of "States", in order. */
    juce::StringArray stateNames()
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        juce::StringArray names;

        for (int i = 0; i < model->getNumStates(); ++i)
            names.add (model->getState (i)->getName());

        return names;
    }

    /** The names the list's rows show, in order. */
    juce::StringArray listedNames() const
    {
        juce::StringArray names;
        auto& root = window->getList().getRoot();

        for (int i = 0; i < root.getNumSubItems(); ++i)
            if (auto* row = dynamic_cast<PresetTVItem*> (root.getSubItem (i)); row != nullptr && row->getPreset() != nullptr)
                names.add (row->getPreset()->getName());

        return names;
    }

    PresetBase* selectedState() { return controller.getSelector().getSelectedPreset(); }

    /** As a click on the scope's radio button. */
    void chooseScope (PresetScope scope)
    {
        window->getScopeButton (scope).setToggleState (true, juce::sendNotificationSync);
        settle();
    }

    std::unique_ptr<PresetWindow> window;
};
