/*
 * Sets up a router in a live model and gives tests the means to edit it, show it and compare the
 * two. Edits run as commands under the model lock, so they can be counted and undone. listed reads
 * the order straight from the router, while the window answers for what it displays; the two may
 * differ until drain has run.
 */
#pragma once

#include "SceneTreesFixture.h"
#include "PickerDialogSupport.h"

#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesPanel.h"
#include "GUI/Components/MappingEntitiesWindow/RouterWindow/RouterWindow.h"
#include "GUI/Components/PickerComponents/LocationPickLoc.h"
#include "GUI/Components/PickerComponents/LocationPicker.h"
#include "Model/MappingEntities/RouterME.h"
#include "Operations/Commands/AddME.h"
#include "Operations/Commands/AssignLocation.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteME.h"

#include <memory>

/** A router made as the user makes it, three locations in the model, and the router's
    window on its own or inside the editor host; dialogs are recorded. */
class RouterWindowFixture : public SceneTreesFixture
{
protected:
    using Side = RouterWindow::Side;

    RouterWindowFixture()
    {
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            container->createBuiltInObjects();
        }

        osc = addLocation (Location::osc);
        midi = addLocation (Location::midi);
        other = addLocation (Location::osc);
        auto add = std::make_unique<AddME> (&controller, MappingEntity::routerKind);
        // Read before the command is moved into perform, since add is empty afterwards.
        router = dynamic_cast<RouterME*> (add->getEntity());
        perform (std::move (add));
        commands().commit();
    }

    ~RouterWindowFixture() override
    {
        // Members are destroyed only after this body, so the window and host are dropped by hand
        // to have them gone before the history is cleared.
        window.reset();
        host.reset();
        pickerDialogClosed();   // a dismissed dialog is deleted in a later message: let it run
        commands().clear();
    }

    /** One undo step, as a click performs it. */
    void perform (std::unique_ptr<juce::UndoableAction> action)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        // Closes whatever step is still open, so the action starts a step of its own instead of
        // joining the one before.
        commands().commit();
        commands().perform (std::move (action));
    }

    void assign (int direction, Location* location)
    {
        perform (std::make_unique<AssignLocation> (&controller, direction, location, router));
    }

    RouterWindow& makeWindow (int width = 800, int height = 500)
    {
        // A second call builds the new window before the old one is destroyed, and references from
        // the earlier call are then no longer valid.
        window = std::make_unique<RouterWindow> (&controller, &gui, router);
        window->setLookAndFeel (&lookAndFeel);
        window->setSize (width, height);
        return *window;
    }

    RouterWindow* hostedWindow()
    {
        host = std::make_unique<MappingEntitiesPanel> (&controller, &gui);
        host->setSize (800, 500);
        drain();
        // The host owns this window and may delete it in a later drain, so callers keep it in a
        // SafePointer. The result is null if the window found is not a RouterWindow.
        return dynamic_cast<RouterWindow*> (host->findWindow (router->updatePath().toString()));
    }

    /** The router's list of a side, in order. */
    juce::Array<Location*> listed (int direction)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        juce::Array<Location*> found;
        auto* list = direction == AssignLocation::source ? router->getSourceLocations() : router->getDestinationLocations();

        // A child that is not a Location is added as null rather than skipped, so the array has as
        // many entries as the router's list.
        for (int i = 0; i < list->getNumChildren(); ++i)
            found.add (dynamic_cast<Location*> (list->getChild (i)));

        return found;
    }

    static void select (juce::TreeViewItem& root, Location* location)
    {
        // Only direct children of the root are searched, and they all have to be LocationPickLoc
        // items, as the cast is used at once. Without a match the selection stays as it was.
        for (int i = 0; i < root.getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<LocationPickLoc*> (root.getSubItem (i)); item->getLocation() == location)
                item->setSelected (true, true);
    }

    bool dialogShowing (juce::Component& picker) const
    {
        return MessageLoop::pumpUntil ([&picker]
        {
            return picker.findParentComponentOfClass<juce::DialogWindow>() != nullptr && picker.isShowing();
        }, 2000);
    }

    CommandManager& commands() { return controller.getCommandManager(); }

    // Declared before the window and host, so it outlives them.
    RecordingDialogs dialogs;
    Location *osc = nullptr, *midi = nullptr, *other = nullptr;
    RouterME* router = nullptr;
    std::unique_ptr<RouterWindow> window;
    std::unique_ptr<MappingEntitiesPanel> host;
};
