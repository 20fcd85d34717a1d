#include "TL_TVA_VCO.h"

TL_TVA_VCO::TL_TVA_VCO (const juce::String& key, Controller* c) : ViewContextObject (key, c) {}

TL_TVA_VCO::~TL_TVA_VCO() = default;

void TL_TVA_VCO::setRowHeight (int newHeight)
{
    if (rowHeight == newHeight)
        return;

    rowHeight = newHeight;
    listeners.call ([] (Listener& l) { l.rowHeightChanged(); });
}

void TL_TVA_VCO::makeVisible()
{
    visible = true;
    listeners.call ([] (Listener& l) { l.visibilityChanged(); });
}

void TL_TVA_VCO::addListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.add (listener);
}

void TL_TVA_VCO::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.remove (listener);
}

juce::XmlElement* TL_TVA_VCO::writeToXml (juce::XmlElement* element)
{
    if (element == nullptr)
    {
        element = new juce::XmlElement (getTypeName());
        element->setAttribute ("V", 1);
    }

    ViewContextObject::writeToXml (element);
    element->setAttribute ("ScrollPosition", scrollPosition);
    element->setAttribute ("Visible", visible ? 1 : 0);
    return element;
}

void TL_TVA_VCO::readFromXml (const juce::XmlElement* element)
{
    ViewContextObject::readFromXml (element);
    if (element == nullptr)
        return;

    scrollPosition = element->getIntAttribute ("ScrollPosition", 0);
    if (element->hasAttribute ("Visible"))
        visible = element->getBoolAttribute ("Visible");
}
