#pragma once

#include "ControllerTVItem.h"
#include "CTVA_VCO.h"

/** The item of one address in either strip tree: it follows the address and the
    controller, files its view state on the address under the address's ID (the same
    state in both trees, so openness and selection show in both) and listens to the
    address's strip state. Its rows are dragged by the address's ID.

    Message thread. The address and the controller are held weakly; their deletion (any
    thread, under the model lock) only makes the item let go. */
class ControllerTVAddressItem : public ControllerTVItem,
                                public CTVA_VCO::Listener
{
public:
    ControllerTVAddressItem (ControllerME* controllerME, Address* address, Controller* controller, int rowStyle);
    ~ControllerTVAddressItem() override;

    Address* getAddress() const { return address.get(); }
    CTVA_VCO* getStripState() const { return stripState.get(); }

    Comp::Component* getVCOHost() const override;
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }
    void updateVCOKey() override;
    Comp::Component* getSelectionComponent() override;

    bool mightContainSubItems() override { return false; }
    void itemOpennessChanged (bool) override {}
    /** The address's ID; nothing while dragging is switched off. */
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }

protected:
    /** Finds or makes the address's strip state and listens to it; a state made here gets
        the height given (none for 0). The item then takes the state's height. */
    void attachStripState (int heightWhenMade);

    juce::WeakReference<Address> address;
    juce::WeakReference<CTVA_VCO> stripState;

private:
    void willBeDeleted (Comp::Component* component) override;
    void stopListening();

    bool listening = false;   // under the model lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerTVAddressItem)
};
