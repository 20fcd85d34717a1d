/*
 * Creates the location rows on opening and deletes them on closing, so reopening reads the
 * collection again.
 */
#include "LocationPickRoot.h"
#include "LocationPickLoc.h"

#include "Model/Location.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

LocationPickRoot::LocationPickRoot (Controller* c, Comp::Component* listed, Comp::Component*)
    : PickBase (c), locations (listed)
{
}

LocationPickRoot::~LocationPickRoot()
{
    clearSubItems();
}

void LocationPickRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        clearSubItems();
        return;
    }

    // Rows that already exist are kept, so a repeated open call cannot list a location twice.
    if (getNumSubItems() > 0)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* list = locations.get();

    // The collection is held weakly; once it is gone the root simply opens empty.
    if (list == nullptr)
        return;

    auto* selected = controller->getSelector().getSelectedLocation();

    for (int i = 0; i < list->getNumChildren(); ++i)
    {
        if (auto* location = dynamic_cast<Location*> (list->getChild (i)))
        {
            auto* item = new LocationPickLoc (controller, location);
            addSubItem (item);

            // The row is selected after addSubItem, when it belongs to the tree.
            if (location == selected)
                item->setSelected (true, true);
        }
    }
}
