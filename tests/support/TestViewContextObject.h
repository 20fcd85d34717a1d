#pragma once

#include "Patterns/ViewContextObject.h"

/** A headless view-context object that writes itself like the tree views' state:
    tag "EditTreeVCO", "V" = 1, its ID, then "isOpen". */
class TestViewContextObject final : public ViewContextObject
{
public:
    TestViewContextObject (const juce::String& id, Controller* c, bool isOpen = false)
        : ViewContextObject (id, c), open (isOpen) {}

    juce::XmlElement* writeToXml (juce::XmlElement*) override
    {
        auto* element = new juce::XmlElement (getTypeName());
        element->setAttribute ("V", 1);
        ViewContextObject::writeToXml (element);
        element->setAttribute ("isOpen", open ? 1 : 0);
        return element;
    }

    void readFromXml (const juce::XmlElement* element) override
    {
        ViewContextObject::readFromXml (element);
        open = element != nullptr && element->getIntAttribute ("isOpen") != 0;
    }

    juce::String getTypeName() const override { return "EditTreeVCO"; }

    bool open;
};
