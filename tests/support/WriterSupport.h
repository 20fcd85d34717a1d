#pragma once

#include "Operations/WriteModel.h"
#include "Patterns/Composite/Component.h"

#include <memory>

namespace WriterSupport
{
    /** One element as a single line without declaration, for element tables. */
    inline juce::String toLine (const juce::XmlElement& element)
    {
        return element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    }

    /** The element that the writer makes for the component, or "null" when it writes none. */
    inline juce::String elementOf (VisitorHost& component, Controller* controller)
    {
        WriteModel writer (controller);
        std::unique_ptr<juce::XmlElement> element (component.accept (writer));
        return element != nullptr ? toLine (*element) : juce::String ("null");
    }

    /** The element's children's tags, in order. */
    inline juce::StringArray childTags (const juce::XmlElement& element)
    {
        juce::StringArray tags;

        for (auto* child : element.getChildIterator())
            tags.add (child->getTagName());

        return tags;
    }

    /** The element's attribute names, in order. */
    inline juce::StringArray attributeNames (const juce::XmlElement& element)
    {
        juce::StringArray names;

        for (int i = 0; i < element.getNumAttributes(); ++i)
            names.add (element.getAttributeName (i));

        return names;
    }
}
