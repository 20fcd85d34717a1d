#include "EditTreeVCO.h"

EditTreeVCO::EditTreeVCO (const juce::String& key, Controller* c) : ViewContextObject (key, c) {}

EditTreeVCO::~EditTreeVCO()
{
    {
        const juce::ScopedLock sl (lock);
        listeners.call ([this] (Listener& l) { l.vcoDeleted (this); });
    }

    masterReference.clear();
}

void EditTreeVCO::callListeners (const std::function<void (Listener&)>& callback)
{
    listeners.call (callback);
}

void EditTreeVCO::setOpen (bool shouldBeOpen)
{
    if (open == shouldBeOpen)
        return;

    open = shouldBeOpen;
    callListeners ([shouldBeOpen] (Listener& l) { l.vcoOpenChanged (shouldBeOpen); });
}

void EditTreeVCO::setSubItemsFlag (bool mightContainSubItems)
{
    if (subItemsFlag == mightContainSubItems)
        return;

    subItemsFlag = mightContainSubItems;
    callListeners ([mightContainSubItems] (Listener& l) { l.vcoSubItemsChanged (mightContainSubItems); });
}

void EditTreeVCO::setWidth (int newWidth)
{
    if (width == newWidth)
        return;

    width = newWidth;
    callListeners ([this] (Listener& l) { l.vcoWidthChanged (this); });
}

void EditTreeVCO::setSelected (bool isSelected)
{
    if (selected == isSelected)
        return;

    selected = isSelected;
    callListeners ([this] (Listener& l) { l.vcoSelectionChanged (this); });
}

void EditTreeVCO::addListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.add (listener);
}

void EditTreeVCO::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (lock);
    listeners.remove (listener);
}

//==============================================================================
juce::XmlElement* EditTreeVCO::writeToXml (juce::XmlElement* element)
{
    if (element == nullptr)
    {
        element = new juce::XmlElement (getTypeName());
        element->setAttribute ("V", 1);
    }

    ViewContextObject::writeToXml (element);
    element->setAttribute ("isOpen", open ? "1" : "0");
    return element;
}

void EditTreeVCO::readFromXml (const juce::XmlElement* element)
{
    ViewContextObject::readFromXml (element);

    if (element == nullptr || ! element->hasAttribute ("isOpen"))
        return;

    const auto first = element->getStringAttribute ("isOpen")[0];
    open = juce::String ("1tTyY").containsChar (first) && first != 0;
}
