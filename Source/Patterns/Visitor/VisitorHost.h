#pragma once

#include "Visitor.h"

/** Something a Visitor can visit: accept calls the visit operation of the object's own
    class, or of its nearest base that has one. */
class VisitorHost
{
public:
    virtual ~VisitorHost() = default;
    virtual juce::XmlElement* accept (Visitor& visitor) = 0;
};
