#pragma once

#include "Patterns/VCOHost.h"
#include "Patterns/ViewContextObject.h"

#include <memory>

/** The common parts of the views' stored states ("VCOs" of a component). */
namespace ViewStateXml
{
/** The state of that type filed on the host under the key, or a new one (key, controller)
    filed there in place of whatever was. */
template <typename State>
State& findOrCreate (VCOHost& host, const juce::String& key, Controller* controller)
{
    if (auto* found = dynamic_cast<State*> (host.getVCO (key)))
        return *found;

    auto created = std::make_unique<State> (key, controller);
    auto& state = *created;
    host.setVCO (key, std::move (created));
    return state;
}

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
