/*
 * Passes height and layout changes straight to the listeners on the calling thread, and leaves
 * lookup and the XML element to ViewStateXml.
 */
#include "AI_TV_VCO.h"

#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "Patterns/Composite/Component.h"

AI_TV_VCO::AI_TV_VCO (const juce::String& key, Controller* c) : ViewContextObject (key, c)
{
    masterReference.getSharedPointer (this); // made here: the reader builds it on the controller thread
}

AI_TV_VCO::~AI_TV_VCO() = default;

void AI_TV_VCO::setHeight (int newHeight)
{
    // Stored before the call, because heightChanged carries no argument and a listener has to read
    // the new value through getHeight.
    height = newHeight;
    listeners.call ([] (Listener& l) { l.heightChanged(); });
}

AI_TV_VCO& AI_TV_VCO::findOrCreate (Comp::Component& instance, const juce::String& itemKey, Controller* controller)
{
    return ViewStateXml::findOrCreate<AI_TV_VCO> (instance, itemKey + "_C_AI_TV_AI", controller);
}

void AI_TV_VCO::notifyLayoutChanged()
{
    listeners.call ([] (Listener& l) { l.layoutChanged(); });
}

juce::XmlElement* AI_TV_VCO::writeToXml (juce::XmlElement* element)
{
    return ViewStateXml::begin (*this, element);
}
