#include "LocationPropertyPanel.h"

#include "PropertyComponents/BoolUndoablePropertyComponent.h"
#include "PropertyComponents/IntegerTextPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/Location.h"
#include "Model/Locations/OscLocation.h"
#include "Program/Threading/ThreadChecks.h"

LocationPropertyPanel::LocationPropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
}

LocationPropertyPanel::~LocationPropertyPanel()
{
    detachFromModel();
    propertyPanel.clear();
}

void LocationPropertyPanel::setLocation (Location* l)
{
    QEL_ASSERT_MESSAGE_THREAD();
    detachFromModel();
    location = l;
    refreshProperties();

    const juce::ScopedLock sl (controller->getModelLock());

    if (auto* shown = location.get())
    {
        shown->addListener (static_cast<Comp::Component::Listener*> (this));
        listening = true;
    }
}

void LocationPropertyPanel::detachFromModel()
{
    const juce::ScopedLock sl (controller->getModelLock());

    if (auto* shown = location.get(); shown != nullptr && listening.exchange (false))
        shown->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void LocationPropertyPanel::willBeDeleted (Comp::Component* component)
{
    if (component != location.get() || ! listening.exchange (false))
        return;

    component->removeListener (static_cast<Comp::Component::Listener*> (this));
    location = nullptr;
}

void LocationPropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();

    const juce::ScopedLock sl (controller->getModelLock());
    auto* l = dynamic_cast<Location*> (location.get());

    if (l == nullptr)
        return;

    const auto c = getCellSize();
    Rows rows;
    addTitle (rows, "Location", c);
    addNameRow (rows, *l, "Name", c, false);
    rows.add (createTextRow ("Root OSC", c, l, l->getRootOscAddressValue(), false).release());

    if (auto* osc = dynamic_cast<OscLocation*> (l))
    {
        rows.add (createTextRow ("Outgoing IP", c, l, osc->getOutgoingIpValue(), false).release());
        const auto port = IntegerTextPropertyComponent::maximumPort;
        addRow (rows, std::make_unique<IntegerTextPropertyComponent> (osc->getOutgoingPortValue(), "Outgoing Port", 0,
                                                                      port, controller), c);
        addRow (rows, std::make_unique<IntegerTextPropertyComponent> (osc->getIncomingPortValue(), "Incoming Port", 0,
                                                                      port, controller), c);
        addRow (rows, std::make_unique<BoolUndoablePropertyComponent> (osc->getBundleValue(), "Bundles",
                                                                       "OSC Message Bundling", controller), c);
    }

    rows.add (createTextRow ("Description", c, l, l->getDescriptionValue(), true).release());
    propertyPanel.addProperties (rows);
}
