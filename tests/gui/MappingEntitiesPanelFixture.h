#pragma once

#include "GuiFixture.h"

#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesPanel.h"
#include "Model/MappingEntities/GroupController.h"
#include "Operations/Commands/AddME.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteME.h"
#include "Operations/Commands/MoveComponent.h"

#include <functional>
#include <memory>
#include <thread>

/** The editor host on the engine without threads, with entities made and removed as the
    user does it (one undo step each) or placed in the model as a load leaves them. */
class MappingEntitiesPanelFixture : public GuiFixture
{
protected:
    ~MappingEntitiesPanelFixture() override
    {
        host.reset();
        controller.getCommandManager().clear();
        const juce::ScopedLock modelLock (controller.getModelLock());
        model.reset();
    }

    void makeHost (int width = 800, int height = 500)
    {
        host = std::make_unique<MappingEntitiesPanel> (&controller, &gui);
        host->setSize (width, height);
    }

    void perform (std::unique_ptr<juce::UndoableAction> action)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto& commands = controller.getCommandManager();
        commands.commit();
        commands.perform (std::move (action));
    }

    MappingEntity* addEntity (int kind)
    {
        auto add = std::make_unique<AddME> (&controller, kind);
        auto* entity = add->getEntity();
        perform (std::move (add));
        return entity;
    }

    void deleteEntity (MappingEntity* entity)   { perform (std::make_unique<DeleteME> (&controller, entity)); }
    void moveEntity (MappingEntity* entity, MappingEntity* into)
    {
        perform (std::make_unique<MoveComponent<MappingEntity, MappingEntity>> (&controller, entity, into, -1));
    }

    /** A group in the model (inside another entity when given), as a project's reader
        leaves it: no undo step. */
    GroupController* placeGroup (const juce::String& name, MappingEntity* parent = nullptr)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto* group = new GroupController (name, &controller, true);
        controller.addMappingEntity (group, -1, parent);
        return group;
    }

    /** As the controller thread edits the model: under the model lock, on a thread of its own. */
    void onControllerThread (const std::function<void()>& change)
    {
        std::thread writer ([this, &change]
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            change();
        });
        writer.join();
    }

    static juce::String pathOf (MappingEntity* entity) { return entity->updatePath().toString(); }

    MappingEntityWindowBase* windowOf (MappingEntity* entity) const { return host->findWindow (pathOf (entity)); }

    /** The entities whose windows are visible, in the order asked. */
    juce::Array<MappingEntity*> shownOf (std::initializer_list<MappingEntity*> entities) const
    {
        juce::Array<MappingEntity*> shown;

        for (auto* e : entities)
            if (auto* w = windowOf (e); w != nullptr && w->isVisible())
                shown.add (e);

        return shown;
    }

    std::unique_ptr<MappingEntitiesPanel> host;
};
