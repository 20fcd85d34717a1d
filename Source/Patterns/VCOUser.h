#pragma once

#include <juce_core/juce_core.h>

class ViewContextObject;

/** A view that keeps its state in a view-context object of the component it shows. */
class VCOUser
{
public:
    virtual ~VCOUser() = default;
    virtual juce::String getVCOKey() const = 0;
    virtual void detachVCO() {}
    virtual ViewContextObject* getVCO() const { return nullptr; }
};
