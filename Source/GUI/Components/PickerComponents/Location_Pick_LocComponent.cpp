/*
 * Builds one location's row from text fields chosen by the location's type, then refills them from
 * the model under the model lock on each refresh.
 */
#include "Location_Pick_LocComponent.h"
#include "LocationPickLoc.h"

#include "Program/Threading/ThreadChecks.h"

namespace
{
    // Runs in the initialiser list, because the texts need the type when constructed. A location
    // that is gone yields 0.
    int kindOf (Controller& controller, const LocationPickLoc& item)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto* location = item.getLocation();
        return location != nullptr ? location->getLocationType() : 0;
    }
}

Location_Pick_LocComponent::Location_Pick_LocComponent (LocationPickLoc* treeItem, Controller* c)
    : PickBaseComponent (treeItem, c),
      location (treeItem->getLocation()),
      texts (*c, kindOf (*c, *treeItem))
{
    texts.addTo (*this);
    refresh();
}

void Location_Pick_LocComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    repaint();
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* l = location.get())
        texts.read (*l);
}

void Location_Pick_LocComponent::resized()
{
    texts.layout (getWidth());
}
