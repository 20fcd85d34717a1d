#pragma once

#include "MappingEntityWindowBase.h"

#include "GUI/ViewHop.h"
#include "Model/MappingEntity.h"
#include "Program/Controller.h"

#include <map>
#include <memory>

class GuiFactory;

/** The editor host: one editor window per mapping entity, from the time the entity
    enters the model until it leaves, keyed by the entity's path text; only the window of
    the shown entity is visible, and every window has the host's full bounds.

    The host follows the model itself. The controller's and the entities' callbacks come
    on any thread under the model lock and only hop: an added entity travels as a weak
    reference; a removal, a move or a path change (rename, move into or out of a group)
    sets one coalescing flag. On the message thread an added entity gets its window and
    every entity below it, at any depth, gets one too; the flag's work keeps exactly the
    windows whose entity still exists and is in the model, each under its current path
    (the same window object), and deletes the others. A move takes an entity out of its
    list, which ends its listeners: the flag's work listens to it again. */
class MappingEntitiesPanel : public juce::Component,
                             private Controller::Listener,
                             private Comp::Component::Listener
{
public:
    /** Follows the model from now on; the windows of the entities already there are
        built in one hop. */
    MappingEntitiesPanel (Controller* controller, GuiFactory* guiFactory);
    ~MappingEntitiesPanel() override;

    /** Builds the entity's window by its kind (a kind without a window stores nothing),
        stores it under the entity's path, lays the windows out and shows the entity's.
        A window already stored under that path is kept when it shows the same entity;
        one that shows another (or none) is deleted first. */
    void createWindowFor (MappingEntity* entity);
    /** Shows exactly the windows whose entity is this one (none for null). */
    void showWindowFor (MappingEntity* entity);
    MappingEntityWindowBase* findWindow (const juce::String& path) const;
    /** Deletes the window under the path, if any, and lays the others out. */
    void removeWindow (const juce::String& path);
    void layoutWindows();

    int getNumWindows() const noexcept { return static_cast<int> (windows.size()); }

    void resized() override { layoutWindows(); }

private:
    using EntityRef = juce::WeakReference<MappingEntity>;

    void mappingEntityAdded (MappingEntity* entity) override;
    void mappingEntityWillBeRemoved (MappingEntity* entity) override;
    void mappingEntityMoved (MappingEntity*, int) override { modelChanged.set(); }
    void pathChanged (Comp::Component* component, const juce::String& oldPath) override;

    /** In the hops, on the message thread. */
    void addWindowsFor (const EntityRef& entity);
    void followModel();

    /** The rest under the model lock. storeWindowFor builds and stores the entity's
        window unless its own is stored; false for a kind without a window. */
    bool storeWindowFor (MappingEntity& entity);
    void watch (MappingEntity& entity);
    void unwatch (MappingEntity& entity);
    bool isInModel (const MappingEntity& entity) const;
    std::unique_ptr<MappingEntityWindowBase> makeWindowFor (MappingEntity& entity) const;

    Controller* controller;
    GuiFactory* guiFactory;
    std::map<juce::String, std::unique_ptr<MappingEntityWindowBase>> windows;
    juce::Array<EntityRef> watched;   // under the model lock
    juce::Component::SafePointer<MappingEntitiesPanel> self { this };
    ViewHop::Flag modelChanged { *controller, [this] { followModel(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingEntitiesPanel)
};
