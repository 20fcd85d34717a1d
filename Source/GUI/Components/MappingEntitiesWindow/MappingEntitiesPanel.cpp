/*
 * Keeps the editor windows of the mapping entities in a map keyed by entity path. An added entity
 * hops to addWindowsFor, which watches it and everything below it, and stores their windows
 * through storeWindowFor and makeWindowFor. Removals and path changes only raise modelChanged;
 * followModel then builds the map anew from the entities still in the model. Entities are read
 * under the model lock, while layout, visibility and the deletion of dropped windows wait until it
 * is released.
 */
#include "MappingEntitiesPanel.h"

#include "ControllerWindow/ControllerWindow.h"
#include "ExpanderWindow/ExpanderWindow.h"
#include "GroupControllerWindow.h"
#include "RecorderWindow/RecorderWindow.h"
#include "MatrixWindow/MatrixWindow.h"
#include "RouterWindow/RouterWindow.h"

#include "GUI/ViewHop.h"
#include "Model/MappingEntities/ExpanderME.h"
#include "Model/Model.h"
#include "Program/Threading/ThreadChecks.h"

#include <functional>

namespace
{
    /** The entity, then everything below it, depth first. */
    void forEntityAndBelow (MappingEntity& entity, const std::function<void (MappingEntity&)>& visit)
    {
        // Parent first: for A holding B and D, with C below B, the order is A, B, C, D.
        // addWindowsFor relies on it to tell which window was built last.
        visit (entity);

        for (int i = 0; i < entity.getNumSubEntities(); ++i)
            if (auto* sub = entity.getSubEntity (i))
                forEntityAndBelow (*sub, visit);
    }

    // The one place where the map's keys are made, so that storeWindowFor and followModel agree on
    // their form.
    juce::String pathOf (MappingEntity& entity)
    {
        return entity.updatePath().toString();
    }
}

MappingEntitiesPanel::MappingEntitiesPanel (Controller* c, GuiFactory* f)
    : controller (c), guiFactory (f)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    // Registered under the same lock as the scan below, so no entity added in between is missed.
    controller->addListener (this);

    auto* model = controller->getModel();
    auto* entities = model != nullptr ? model->getList (Model::controllersList) : nullptr;

    // Entities already there take the same route as later ones, so their windows are made in a hop
    // and not in this constructor. A missing list ends the loop at once.
    for (int i = 0; entities != nullptr && i < entities->getNumChildren(); ++i)
        if (auto* entity = dynamic_cast<MappingEntity*> (entities->getChild (i)))
            mappingEntityAdded (entity);
}

MappingEntitiesPanel::~MappingEntitiesPanel()
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        controller->removeListener (this);

        // References to entities already deleted answer null and are skipped.
        for (auto& entity : watched)
            if (auto* e = entity.get())
                e->removeListener (static_cast<Comp::Component::Listener*> (this));

        watched.clear();
    }

    // Outside the lock, since a window's destructor may close a dialog and takes the lock itself
    // where it needs it.
    windows.clear();
}

//==============================================================================
void MappingEntitiesPanel::createWindowFor (MappingEntity* entity)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (entity == nullptr)
        return;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        // A kind without a window changes nothing: the window shown before stays.
        if (! storeWindowFor (*entity))
            return;
    }

    layoutWindows();
    showWindowFor (entity);
}

bool MappingEntitiesPanel::storeWindowFor (MappingEntity& entity)
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);
    const auto key = pathOf (entity);

    if (auto stored = windows.find (key); stored != windows.end())
    {
        // Asking twice for the same entity keeps its window and whatever state that has.
        if (stored->second->getMappingEntity() == &entity)
            return true;

        // The path now belongs to another entity, or the window's own entity was deleted and it
        // answers null. This happens when an entity is replaced at the same path before
        // followModel has run.
        windows.erase (stored);
    }

    auto window = makeWindowFor (entity);

    if (window == nullptr)
        return false;

    // Added hidden; showWindowFor decides what is seen.
    addChildComponent (*window);
    windows[key] = std::move (window);
    return true;
}

std::unique_ptr<MappingEntityWindowBase> MappingEntitiesPanel::makeWindowFor (MappingEntity& entity) const
{
    // One case per kind that has an editor window; a kind not listed gets none.
    switch (entity.getMappingEntityType())
    {
        case MappingEntity::controllerKind:
            return std::make_unique<ControllerWindow> (controller, guiFactory, dynamic_cast<ControllerME*> (&entity));

        case MappingEntity::groupControllerKind:
            return std::make_unique<GroupControllerWindow> (controller, dynamic_cast<GroupController*> (&entity));

        case MappingEntity::matrixKind:
            return std::make_unique<MatrixWindow> (controller, guiFactory, dynamic_cast<MatrixME*> (&entity));
        case MappingEntity::expanderKind:
            return std::make_unique<ExpanderWindow> (controller, guiFactory, dynamic_cast<ExpanderME*> (&entity));

        case MappingEntity::routerKind:
            return std::make_unique<RouterWindow> (controller, guiFactory, dynamic_cast<RouterME*> (&entity));

        case MappingEntity::recorderKind:
            return std::make_unique<RecorderWindow> (controller, guiFactory, dynamic_cast<Recorder*> (&entity));

        default:
            return {};
    }
}

void MappingEntitiesPanel::showWindowFor (MappingEntity* entity)
{
    QEL_ASSERT_MESSAGE_THREAD();
    std::vector<std::pair<juce::Component*, bool>> shown;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        // A window whose entity was deleted answers null, so the null check keeps it from matching
        // a null argument. Passing null therefore hides every window.
        for (auto& [key, window] : windows)
            shown.emplace_back (window.get(), entity != nullptr && window->getMappingEntity() == entity);
    }

    for (auto [window, visible] : shown)
        window->setVisible (visible);
}

MappingEntityWindowBase* MappingEntitiesPanel::findWindow (const juce::String& path) const
{
    // Looks under the key last stored: after a path change the window is found at its new path
    // only once it has been stored again there.
    const auto stored = windows.find (path);
    return stored != windows.end() ? stored->second.get() : nullptr;
}

void MappingEntitiesPanel::removeWindow (const juce::String& path)
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Only the window goes; the entity stays in the model and stays watched.
    windows.erase (path);
    layoutWindows();
}

void MappingEntitiesPanel::layoutWindows()
{
    // Hidden windows are sized too, so showing one later needs no new layout.
    for (auto& [key, window] : windows)
        window->setBounds (getLocalBounds());
}

//==============================================================================
void MappingEntitiesPanel::mappingEntityAdded (MappingEntity* entity)
{
    ViewHop::post (*controller, self, [added = EntityRef (entity)] (MappingEntitiesPanel& panel)
    {
        panel.addWindowsFor (added);
    });
}

void MappingEntitiesPanel::mappingEntityWillBeRemoved (MappingEntity* entity)
{
    // Let go now, under the removal's model lock: the entities may be deleted before any hop runs.
    if (entity != nullptr)
        forEntityAndBelow (*entity, [this] (MappingEntity& e) { unwatch (e); });

    // Only the flag is raised here, as this may not be the message thread; the windows are left
    // alone.
    modelChanged.set();
}

void MappingEntitiesPanel::pathChanged (Comp::Component*, const juce::String&)
{
    modelChanged.set();
}

//==============================================================================
void MappingEntitiesPanel::addWindowsFor (const EntityRef& entity)
{
    // Weak, because it is used after the lock is released, when the entity may already have been
    // deleted.
    EntityRef last;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* e = entity.get();

        // Gone, or taken out again before this ran: nothing to show.
        if (e == nullptr || ! isInModel (*e))
            return;

        forEntityAndBelow (*e, [this, &last] (MappingEntity& below)
        {
            watch (below);

            if (storeWindowFor (below))
                last = &below;
        });
    }

    // Laid out and shown after the lock; the window built last shows.
    layoutWindows();

    if (auto* shown = last.get())
        showWindowFor (shown);
}

void MappingEntitiesPanel::followModel()
{
    QEL_ASSERT_MESSAGE_THREAD();
    decltype (windows) kept;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        for (auto& [key, window] : windows)
        {
            if (auto* entity = window->getMappingEntity(); entity != nullptr && isInModel (*entity))
            {
                watch (*entity);
                // Each window moves to its entity's current path. If two entities answer the same
                // path, the first one met keeps it: try_emplace does not move the second window,
                // which is then dropped with the others.
                kept.try_emplace (pathOf (*entity), std::move (window));
            }
        }

        windows.swap (kept);
    }

    // After the swap this holds the old map: emptied slots and the windows nobody claimed.
    // Clearing it here runs their destructors without the lock.
    kept.clear();   // the windows of what left
}

//==============================================================================
void MappingEntitiesPanel::watch (MappingEntity& entity)
{
    entity.addListener (static_cast<Comp::Component::Listener*> (this));
    // Listed once however often followModel watches it again; the destructor uses the list to
    // unregister.
    watched.addIfNotAlreadyThere (EntityRef (&entity));
}

void MappingEntitiesPanel::unwatch (MappingEntity& entity)
{
    entity.removeListener (static_cast<Comp::Component::Listener*> (this));
    watched.removeAllInstancesOf (EntityRef (&entity));
    // An empty reference equals any that has turned null, so entries of deleted entities are swept
    // out as well.
    watched.removeAllInstancesOf (EntityRef());
}

bool MappingEntitiesPanel::isInModel (const MappingEntity& entity) const
{
    // A component taken out of its list keeps its parent pointer: each step up must
    // still hold the one below.
    const Comp::Component* below = &entity;

    // For an entity in a list of the model, below climbs from entity to list to model and the last
    // test holds. Without a parent, below is still the entity itself and the answer is false.
    for (auto* parent = entity.getParent(); parent != nullptr; below = parent, parent = parent->getParent())
        if (parent->indexOfChild (below) < 0)
            return false;

    return below == controller->getModel();
}
