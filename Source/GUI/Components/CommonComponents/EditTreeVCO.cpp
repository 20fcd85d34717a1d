/*
 * Holds the openness, width, sub-item flag and selection shared by an item and its row, and
 * reports changes to the listeners. Setters go through change, which stays silent for an equal
 * value; only openness is written by this class to the XML.
 */
#include "EditTreeVCO.h"

EditTreeVCO::EditTreeVCO (const juce::String& key, Controller* c) : ViewContextObject (key, c) {}

EditTreeVCO::~EditTreeVCO()
{
    {
        const juce::ScopedLock sl (lock);
        // Weak references still resolve during this notice and are cleared only afterwards.
        listeners.call ([this] (Listener& l) { l.vcoDeleted (this); });
    }

    masterReference.clear();
}

template <typename Member, typename Notice>
void EditTreeVCO::change (Member& member, Member newValue, Notice notice)
{
    // Stops items and rows that echo a value from calling each other endlessly. With width 25,
    // setting 25 tells nobody; setting 100 stores it first, so listeners already read 100.
    if (member == newValue)
        return;

    member = newValue;
    listeners.call (notice);
}

void EditTreeVCO::setOpen (bool shouldBeOpen)
{
    change (open, shouldBeOpen, [shouldBeOpen] (Listener& l) { l.vcoOpenChanged (shouldBeOpen); });
}

void EditTreeVCO::setSubItemsFlag (bool mightContainSubItems)
{
    change (subItemsFlag, mightContainSubItems, [mightContainSubItems] (Listener& l) { l.vcoSubItemsChanged (mightContainSubItems); });
}

void EditTreeVCO::setWidth (int newWidth)
{
    change (width, newWidth, [this] (Listener& l) { l.vcoWidthChanged (this); });
}

void EditTreeVCO::setSelected (bool isSelected)
{
    change (selected, isSelected, [this] (Listener& l) { l.vcoSelectionChanged (this); });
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
        // An element made here passes to the caller, who must delete it.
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

    // A missing attribute keeps the present openness.
    if (element == nullptr || ! element->hasAttribute ("isOpen"))
        return;

    // Only the first character counts: "true" opens, "0" closes, and an empty value gives 0, which
    // the last test turns into closed.
    const auto first = element->getStringAttribute ("isOpen")[0];
    open = juce::String ("1tTyY").containsChar (first) && first != 0;
}
