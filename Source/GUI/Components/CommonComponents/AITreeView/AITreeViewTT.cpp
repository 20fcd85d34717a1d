/*
 * Binds a row to one argument through the base class and lets go of owner and argument together.
 */
#include "AITreeViewTT.h"

#include "Model/TypeTagInstance.h"

AITreeViewTT::AITreeViewTT (MappingEntity* ownerEntity, TypeTagInstance* typeTagInstance, Controller* c,
                            GuiFactory* f, int n, int o)
    : AITreeViewItem (ownerEntity, c, o), factory (f), number (n)
{
    show (typeTagInstance);
}

AITreeViewTT::~AITreeViewTT() = default;

TypeTagInstance* AITreeViewTT::getTypeTagInstance() const
{
    // The cast holds because the constructor hands show a TypeTagInstance.
    return static_cast<TypeTagInstance*> (getShown());
}

void AITreeViewTT::willBeDeleted (Comp::Component* component)
{
    letGoOfOwnerIf (component);
    stopListeningToShown();
}
