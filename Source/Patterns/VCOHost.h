#pragma once

#include "ViewContextObject.h"

#include <memory>

/** Holds view-context objects by key and owns them. */
class VCOHost
{
public:
    VCOHost() = default;
    virtual ~VCOHost();

    /** Stores the object under the key; an object already stored there is deleted. */
    void setVCO (const juce::String& key, std::unique_ptr<ViewContextObject> object);
    ViewContextObject* getVCO (const juce::String& key) const;
    /** Takes the object stored under the key out without deleting it; null when none. */
    std::unique_ptr<ViewContextObject> releaseVCO (const juce::String& key);

    int getNumVCOs() const;
    /** Calls f (key, object) for every stored object. */
    void forEachVCO (const std::function<void (const juce::String&, ViewContextObject&)>& f) const;

private:
    juce::HashMap<juce::String, ViewContextObject*> objects;

    JUCE_DECLARE_NON_COPYABLE (VCOHost)
};
