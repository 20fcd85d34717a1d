#pragma once

#include "ControllerTVItem.h"
#include "CTVA_VCO.h"

/** One address strip of the controller window's address tree: its row carries the
    address's live values. The strip's thickness is the address's strip state's height,
    which the label item of the address follows too; the value mode handed down is
    written into that state, where the strip's instance tree reads it.

    Message thread. The address and the controller are held weakly; their deletion (any
    thread, under the model lock) only makes the item let go. */
class ControllerTVA : public ControllerTVItem,
                      public CTVA_VCO::Listener
{
public:
    ControllerTVA (ControllerME* controllerME, Address* address, Controller* controller, int rowStyle);
    ~ControllerTVA() override;

    Address* getAddress() const { return address.get(); }
    CTVA_VCO* getStripState() const { return stripState.get(); }

    Comp::Component* getVCOHost() const override;
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }
    void updateVCOKey() override;
    Comp::Component* getSelectionComponent() override;

    void setSelectedValue (int value) override;
    void detachVCO() override;

    bool mightContainSubItems() override { return false; }
    void itemOpennessChanged (bool) override {}
    /** The address's ID; nothing while dragging is switched off. */
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }
    std::unique_ptr<juce::Component> createItemComponent() override;

    void heightChanged (CTVA_VCO& changed) override;

private:
    void willBeDeleted (Comp::Component* component) override;
    void stopListening();

    juce::WeakReference<Address> address;
    juce::WeakReference<CTVA_VCO> stripState;
    int cachedHeight = 0;
    bool listening = false;   // under the model lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerTVA)
};
