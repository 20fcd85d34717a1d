#include "AI_TV_VCO.h"

AI_TV_VCO::AI_TV_VCO (const juce::String& key, Controller* c) : ViewContextObject (key, c) {}

AI_TV_VCO::~AI_TV_VCO() = default;

void AI_TV_VCO::setHeight (int newHeight)
{
    height = newHeight;
    listeners.call ([] (Listener& l) { l.heightChanged(); });
}

void AI_TV_VCO::notifyLayoutChanged()
{
    listeners.call ([] (Listener& l) { l.layoutChanged(); });
}

void AI_TV_VCO::addListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.add (listener);
}

void AI_TV_VCO::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.remove (listener);
}

juce::XmlElement* AI_TV_VCO::writeToXml (juce::XmlElement* element)
{
    if (element == nullptr)
    {
        element = new juce::XmlElement (getTypeName());
        element->setAttribute ("V", 1);
    }

    return ViewContextObject::writeToXml (element);
}

void AI_TV_VCO::readFromXml (const juce::XmlElement* element)
{
    ViewContextObject::readFromXml (element);
}
