#pragma once

#include "MappingEntitiesPanelFixture.h"

#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesWindow.h"
#include "Program/Selector.h"

/** The Live panel on the engine without threads, at the size the main window gives it. */
class MappingEntitiesWindowFixture : public MappingEntitiesPanelFixture
{
protected:
    using WindowRef = juce::Component::SafePointer<MappingEntityWindowBase>;
    using Entities = juce::Array<MappingEntity*>;

    ~MappingEntitiesWindowFixture() override { window.reset(); }

    void makeWindow (int width = 1262, int height = 600)
    {
        window = std::make_unique<MappingEntitiesWindow> (&controller, &gui);
        window->setSize (width, height);
    }

    MappingEntitiesPanel& editors() { return window->getEditorHost(); }

    MappingEntityWindowBase* editorOf (MappingEntity* entity) { return editors().findWindow (pathOf (entity)); }

    /** The entities, of those asked, whose editor windows are visible. */
    juce::Array<MappingEntity*> shownEditorsOf (std::initializer_list<MappingEntity*> entities)
    {
        juce::Array<MappingEntity*> shown;

        for (auto* e : entities)
            if (auto* w = editorOf (e); w != nullptr && w->isVisible())
                shown.add (e);

        return shown;
    }

    void select (MappingEntity* entity) { controller.getSelector().selectMappingEntity (entity); }

    std::unique_ptr<MappingEntitiesWindow> window;
};
