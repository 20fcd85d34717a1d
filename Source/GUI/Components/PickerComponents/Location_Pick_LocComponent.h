#pragma once

#include "PickBaseComponent.h"

#include "GUI/Components/SceneDefinitionWindow/LocationRowTexts.h"
#include "Model/Location.h"

class LocationPickLoc;

/** The row of one location in a location pick tree: the location tree's texts (name,
    kind, and the OSC or MIDI settings), read when the row is made and again after the
    Selector's last selected object changed (hopped to the message thread). */
class Location_Pick_LocComponent : public PickBaseComponent
{
public:
    Location_Pick_LocComponent (LocationPickLoc* item, Controller* controller);

    void resized() override;
    void refresh() override;
    Comp::Component* getModelComponent() override { return location.get(); }

    /** The texts the row shows, in order: captions and values of the kind, the type last. */
    juce::StringArray getShownTexts() const { return texts.getShownTexts (*this); }

private:
    juce::WeakReference<Location> location;
    LocationRowTexts texts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Location_Pick_LocComponent)
};
