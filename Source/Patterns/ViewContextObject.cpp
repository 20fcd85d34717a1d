/*
 * Saves and restores the ID as a single XML attribute; the controller is not written.
 */
#include "ViewContextObject.h"

ViewContextObject::ViewContextObject (const juce::String& idToUse, Controller* c)
    : controller (c), id (idToUse)
{
}

juce::XmlElement* ViewContextObject::writeToXml (juce::XmlElement* element)
{
    if (element != nullptr)
        element->setAttribute ("ID", id);

    return element;
}

// A null element or a missing attribute leaves the ID empty, replacing the earlier one.
void ViewContextObject::readFromXml (const juce::XmlElement* element)
{
    id = element != nullptr ? element->getStringAttribute ("ID") : juce::String();
}
