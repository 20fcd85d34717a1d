/*
 * Lists the editable values of a location. setLocation binds the location and addRows builds the
 * rows from it. The rows for address, ports and bundling appear only when the location is an
 * OscLocation, placed between the root address and the description.
 */
#include "LocationPropertyPanel.h"

#include "PropertyComponents/BoolUndoablePropertyComponent.h"
#include "PropertyComponents/IntegerTextPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/Location.h"
#include "Model/Locations/OscLocation.h"
#include "Program/Threading/ThreadChecks.h"

void LocationPropertyPanel::setLocation (Location* l)
{
    bindTo (l);
}

void LocationPropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* l = static_cast<Location*> (&object);   // shown only through the setter
    addTitle (rows, "Location", c);
    addNameRow (rows, *l, "Name", c, false);
    // release() gives the row up to the list of raw pointers; from here on no unique_ptr would
    // delete it.
    rows.add (createTextRow ("Root OSC", c, l, l->getRootOscAddressValue(), false).release());

    // The cast picks the extra rows, so a new kind of location needs its own branch here to show
    // more than the common rows.
    if (auto* osc = dynamic_cast<OscLocation*> (l))
    {
        rows.add (createTextRow ("Outgoing IP", c, l, osc->getOutgoingIpValue(), false).release());
        // Both ports share this upper limit and accept 0 as the lowest value.
        const auto port = IntegerTextPropertyComponent::maximumPort;
        addRow (rows, std::make_unique<IntegerTextPropertyComponent> (osc->getOutgoingPortValue(), "Outgoing Port", 0,
                                                                      port, controller), c);
        addRow (rows, std::make_unique<IntegerTextPropertyComponent> (osc->getIncomingPortValue(), "Incoming Port", 0,
                                                                      port, controller), c);
        addRow (rows, std::make_unique<BoolUndoablePropertyComponent> (osc->getBundleValue(), "Bundles",
                                                                       "OSC Message Bundling", controller), c);
    }

    rows.add (createTextRow ("Description", c, l, l->getDescriptionValue(), true).release());
}
