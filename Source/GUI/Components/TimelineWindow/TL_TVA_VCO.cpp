/*
 * Keeps a timeline lane's view state and tells listeners when its row height changes or
 * makeVisible is called. makeVisible notifies even if the lane was visible already, while loading
 * changes the fields silently, so a view must read them again afterwards.
 */
#include "TL_TVA_VCO.h"

#include "GUI/Components/CommonComponents/ViewStateXml.h"

TL_TVA_VCO::TL_TVA_VCO (const juce::String& key, Controller* c) : ViewContextObject (key, c)
{
    masterReference.getSharedPointer (this); // made here: the reader builds it on the controller thread
}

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

juce::XmlElement* TL_TVA_VCO::writeToXml (juce::XmlElement* element)
{
    // A null argument gets a new element here, so only the returned pointer may be used.
    element = ViewStateXml::begin (*this, element);
    ViewStateXml::writeScrollAndVisibility (*element, scrollPosition, visible);
    return element;
}

void TL_TVA_VCO::readFromXml (const juce::XmlElement* element)
{
    ViewContextObject::readFromXml (element);
    if (element == nullptr)
        return;

    ViewStateXml::readScrollAndVisibility (*element, scrollPosition, visible);
}
