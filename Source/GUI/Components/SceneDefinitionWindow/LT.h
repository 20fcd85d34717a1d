#pragma once

#include "LTBase.h"

class Location;

/** One location of the location tree (no children). Its row is dragged to reorder;
    Duplicate copies the location and Delete removes the selection set's locations, each
    one undo step. Message thread; the location is held weakly and read under the model
    lock, and its rename re-keys the item's view state. */
class LT : public LTBase
{
public:
    LT (Controller* controller, Location* location);
    ~LT() override;

    Location* getLocation() const { return location.get(); }

    Comp::Component* getVCOHost() const override;
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO_LT"; }
    void updateVCOKey() override;
    Comp::Component* getSelectionComponent() override;

    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemOpennessChanged (bool) override {}
    void itemSelectionChanged (bool isNowSelected) override;

    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }

    bool menuAllowed() override { return true; }
    bool canCopy() override     { return true; }
    void duplicate() override;
    void deleteItems() override { deleteSelectionSet(); }
    void deleteSelectionSet() override;

private:
    juce::WeakReference<Location> location;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LT)
};
