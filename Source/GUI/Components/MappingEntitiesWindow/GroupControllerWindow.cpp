/*
 * Ties an empty editor window to one group: the constructor registers it with the group and the
 * controller, and the destructor undoes both.
 */
#include "GroupControllerWindow.h"

#include "Program/Controller.h"

GroupControllerWindow::GroupControllerWindow (Controller* c, GroupController* g)
    : MappingEntityWindowBase (c)
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    group = g;

    if (g != nullptr)
        g->addListener (static_cast<GroupController::Listener*> (this));

    controller->addListener (this);
}

GroupControllerWindow::~GroupControllerWindow()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // A group deleted earlier leaves nothing to unregister from.
    if (auto* g = group.get())
        g->removeListener (static_cast<GroupController::Listener*> (this));

    controller->removeListener (this);
}

MappingEntity* GroupControllerWindow::getMappingEntity() const
{
    return group.get();
}
