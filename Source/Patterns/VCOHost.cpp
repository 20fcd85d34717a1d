/*
 * Owns its objects by hand: the map holds raw pointers and deletes nothing itself, so ownership
 * enters and leaves as a unique_ptr and the destructor frees what is left. A pointer from getVCO
 * is only borrowed.
 */
#include "VCOHost.h"

VCOHost::~VCOHost()
{
    for (juce::HashMap<juce::String, ViewContextObject*>::Iterator i (objects); i.next();)
        delete i.getValue();

    objects.clear();
}

void VCOHost::setVCO (const juce::String& key, std::unique_ptr<ViewContextObject> object)
{
    // Holds the old object until return, so it is deleted only after the map has stopped pointing
    // to it.
    std::unique_ptr<ViewContextObject> replaced (objects.contains (key) ? objects[key] : nullptr);

    if (object == nullptr)
        objects.remove (key);
    else
        objects.set (key, object.release());
}

ViewContextObject* VCOHost::getVCO (const juce::String& key) const
{
    return objects.contains (key) ? objects[key] : nullptr;
}

std::unique_ptr<ViewContextObject> VCOHost::releaseVCO (const juce::String& key)
{
    // An unknown key gives null here, and the removal then does nothing.
    std::unique_ptr<ViewContextObject> released (getVCO (key));
    objects.remove (key);
    return released;
}

int VCOHost::getNumVCOs() const
{
    return objects.size();
}

void VCOHost::forEachVCO (const std::function<void (const juce::String&, ViewContextObject&)>& f) const
{
    for (juce::HashMap<juce::String, ViewContextObject*>::Iterator i (objects); i.next();)
        f (i.getKey(), *i.getValue());
}
