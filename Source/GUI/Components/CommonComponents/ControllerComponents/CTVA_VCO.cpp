#include "CTVA_VCO.h"

CTVA_VCO::CTVA_VCO (const juce::String& key, Controller* c) : ViewContextObject (key, c) {}

CTVA_VCO::~CTVA_VCO() = default;

void CTVA_VCO::setHeight (int newHeight)
{
    if (height == newHeight)
        return;

    height = newHeight;
    listeners.call ([this] (Listener& l) { l.heightChanged (*this); });
}

void CTVA_VCO::setVisible (bool shouldBeVisible)
{
    visible = shouldBeVisible;
    listeners.call ([this] (Listener& l) { l.visibilityChanged (*this); });
}

void CTVA_VCO::addListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.add (listener);
}

void CTVA_VCO::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.remove (listener);
}

juce::XmlElement* CTVA_VCO::writeToXml (juce::XmlElement* element)
{
    if (element == nullptr)
    {
        element = new juce::XmlElement (getTypeName());
        element->setAttribute ("V", 1);
    }

    ViewContextObject::writeToXml (element);
    element->setAttribute ("ScrollPosition", scrollPosition);
    element->setAttribute ("Visible", visible ? 1 : 0);
    element->setAttribute ("SelectedValue", selectedValue);
    return element;
}

void CTVA_VCO::readFromXml (const juce::XmlElement* element)
{
    ViewContextObject::readFromXml (element);
    if (element == nullptr)
        return;

    scrollPosition = element->getIntAttribute ("ScrollPosition", 0);
    if (element->hasAttribute ("Visible"))
        visible = element->getBoolAttribute ("Visible");
    if (element->hasAttribute ("SelectedValue"))
        selectedValue = element->getIntAttribute ("SelectedValue");
}
