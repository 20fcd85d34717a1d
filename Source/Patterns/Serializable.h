#pragma once

#include <juce_core/juce_core.h>

/** State that writes itself into, and reads itself from, an XML element. */
class Serializable
{
public:
    virtual ~Serializable() = default;

    /** Writes into the element and returns it; may create the element when given null. */
    virtual juce::XmlElement* writeToXml (juce::XmlElement* element) = 0;
    virtual void readFromXml (const juce::XmlElement* element) = 0;
    virtual void refresh() {}
    virtual juce::String getTypeName() const = 0;
};
