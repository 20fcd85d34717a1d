#pragma once

#include "PickBase.h"

#include "Patterns/Composite/Component.h"

/** The hidden root of a location pick tree: one row per location of a collection, made
    when it opens (the Selector's selected location selected) and removed when it closes.
    Message thread. */
class LocationPickRoot : public PickBase
{
public:
    /** The second collection is not read; the rows depend only on the first. */
    LocationPickRoot (Controller* controller, Comp::Component* locations, Comp::Component* second = nullptr);
    ~LocationPickRoot() override;

    juce::String getUniqueName() const override { return "RootItem"; }
    void itemOpennessChanged (bool isNowOpen) override;

private:
    juce::WeakReference<Comp::Component> locations;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocationPickRoot)
};
