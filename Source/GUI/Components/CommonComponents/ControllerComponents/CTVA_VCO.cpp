/*
 * Keeps the strip state of an address for one controller entity, tells listeners about height and
 * visibility, and stores all but the height in XML. Scroll position and value mode change
 * silently.
 */
#include "CTVA_VCO.h"

#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "Model/Address.h"

CTVA_VCO::CTVA_VCO (const juce::String& key, Controller* c) : ViewContextObject (key, c)
{
    masterReference.getSharedPointer (this); // made here: the reader builds it on the controller thread
}

CTVA_VCO::~CTVA_VCO() = default;

void CTVA_VCO::setHeight (int newHeight)
{
    // The early return stops a listener that sets the same height again from starting another
    // round of calls.
    if (height == newHeight)
        return;

    height = newHeight;
    listeners.call ([this] (Listener& l) { l.heightChanged (*this); });
}

void CTVA_VCO::notifyHeightListeners()
{
    listeners.call ([this] (Listener& l) { l.heightChanged (*this); });
}

juce::String CTVA_VCO::keyFor (const Address& address, const Comp::Component& entity)
{
    // An address named "a" and an entity named "b" give "a_b_C_TV_A".
    return address.getName() + "_" + entity.getName() + "_C_TV_A";
}

CTVA_VCO& CTVA_VCO::findOrCreate (Address& address, const Comp::Component& entity, Controller* controller)
{
    return ViewStateXml::findOrCreate<CTVA_VCO> (address, keyFor (address, entity), controller);
}

void CTVA_VCO::setVisible (bool shouldBeVisible)
{
    visible = shouldBeVisible;
    listeners.call ([this] (Listener& l) { l.visibilityChanged (*this); });
}

juce::XmlElement* CTVA_VCO::writeToXml (juce::XmlElement* element)
{
    // begin may hand back a new element, so its result has to replace the pointer before anything
    // is written.
    element = ViewStateXml::begin (*this, element);
    ViewStateXml::writeScrollAndVisibility (*element, scrollPosition, visible);
    element->setAttribute ("SelectedValue", selectedValue);
    return element;
}

void CTVA_VCO::readFromXml (const juce::XmlElement* element)
{
    ViewContextObject::readFromXml (element);
    if (element == nullptr)
        return;

    ViewStateXml::readScrollAndVisibility (*element, scrollPosition, visible);
    // Without this check a missing attribute would read as 0 and overwrite the initial mode 1.
    if (element->hasAttribute ("SelectedValue"))
        selectedValue = element->getIntAttribute ("SelectedValue");
}
