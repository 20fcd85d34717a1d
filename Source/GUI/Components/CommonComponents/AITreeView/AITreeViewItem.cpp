/*
 * Ties a tree row to two model components, its owner and the one it shows, by listening to both
 * and leaving each at most once. The owner pointer is swapped for null when it is let go of, while
 * the shown reference stays as it was and a flag hides it. getShown feeds both the key and the
 * view state host, so each sees null after that. Attaching and moving the view state run the base
 * class's work inside the model lock.
 */
#include "AITreeViewItem.h"

#include "Model/MappingEntity.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

AITreeViewItem::AITreeViewItem (MappingEntity* ownerEntity, Controller* c, int o)
    : EditTreeBase (c), owner (ownerEntity)
{
    orientation = o;

    if (ownerEntity != nullptr)
        static_cast<Comp::Component*> (ownerEntity)->addListener (static_cast<Comp::Component::Listener*> (this));

    if (auto* settings = c != nullptr ? c->getSettingsModel() : nullptr)
        itemWidth = settings->getTreeWidth();
}

AITreeViewItem::~AITreeViewItem()
{
    // Model objects go only under the model lock: none goes while it is let go of.
    const juce::ScopedLock modelLock (getModelLock());
    stopListeningToShown();
    stopListeningToOwner();

    if (auto* v = vco.get())
        v->removeListener (this);
}

juce::CriticalSection& AITreeViewItem::getModelLock() const
{
    return controller->getModelLock();
}

//==============================================================================
void AITreeViewItem::show (Comp::Component* component)
{
    shown = component;

    if (component != nullptr)
        component->addListener (static_cast<Comp::Component::Listener*> (this));

    updateVCOKey();
}

Comp::Component* AITreeViewItem::getShown() const
{
    return shownLetGo ? nullptr : shown.get();
}

void AITreeViewItem::stopListeningToShown()
{
    // The exchange lets one caller through: after willBeDeleted has run, the destructor's call
    // returns here and does not unregister again.
    if (shownLetGo.exchange (true))
        return;

    if (auto* component = shown.get())
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void AITreeViewItem::stopListeningToOwner()
{
    if (auto* o = owner.exchange (nullptr))
        static_cast<Comp::Component*> (o)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

bool AITreeViewItem::letGoOfOwnerIf (Comp::Component* component)
{
    if (dynamic_cast<MappingEntity*> (component) == nullptr)
        return false;

    stopListeningToOwner();
    return true;
}

//==============================================================================
void AITreeViewItem::updateVCOKey()
{
    const juce::ScopedLock modelLock (getModelLock());
    auto* component = getShown();
    auto* entity = getOwner();
    // Shown "A" with owner "B" gives "A_B"; a missing side leaves its part empty, as in "A_".
    vcoKey = (component != nullptr ? component->getName() : juce::String())
             + "_" + (entity != nullptr ? entity->getName() : juce::String());
}

void AITreeViewItem::attachVCO()
{
    const juce::ScopedLock modelLock (getModelLock());
    EditTreeBase::attachVCO();
}

void AITreeViewItem::moveVCO (const juce::String& suffix, Comp::Component*)
{
    const juce::ScopedLock modelLock (getModelLock());
    // The host passed in is ignored: the view state goes to the shown component, or to null once
    // that is let go of.
    EditTreeBase::moveVCO (suffix, getVCOHost());
}

void AITreeViewItem::detachVCO()
{
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<AITreeViewItem*> (getSubItem (i)))
            child->detachVCO();

    // A view state gone with its component reads null already.
    if (auto* v = vco.get())
        v->removeListener (this);
}

void AITreeViewItem::willBeDeleted (Comp::Component* component)
{
    letGoOfOwnerIf (component);
}
