#pragma once

#include "Patterns/ViewContextObject.h"

/** The common parts of the views' stored states ("VCOs" of a component). */
namespace ViewStateXml
{
/** The element given, or a new one named by the object's type with "V" = 1; then the
    object's "ID". */
inline juce::XmlElement* begin (ViewContextObject& state, juce::XmlElement* given)
{
    if (given == nullptr)
    {
        given = new juce::XmlElement (state.getTypeName());
        given->setAttribute ("V", 1);
    }

    return state.ViewContextObject::writeToXml (given);
}

inline void writeScrollAndVisibility (juce::XmlElement& element, int scrollPosition, bool visible)
{
    element.setAttribute ("ScrollPosition", scrollPosition);
    element.setAttribute ("Visible", visible ? 1 : 0);
}

/** "ScrollPosition" always (0 when missing); "Visible" only when present. */
inline void readScrollAndVisibility (const juce::XmlElement& element, int& scrollPosition, bool& visible)
{
    scrollPosition = element.getIntAttribute ("ScrollPosition", 0);
    if (element.hasAttribute ("Visible"))
        visible = element.getBoolAttribute ("Visible");
}
} // namespace ViewStateXml
