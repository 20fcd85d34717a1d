#pragma once

#include "ControllerTVItem.h"
#include "CTVA_VCO.h"

class GuiFactory;

/** One address of the controller window's label tree: the strip's caption, path and
    switches, as thick as the address's strip in the address tree (both follow the
    address's strip state). A click selects the address, and echoes its instances when it
    was selected already; the row is dragged to reorder the controller's addresses.
    Hiding the strip tells the controller's observers (viewStateChanged), which rebuild.

    Message thread. The address and the controller are held weakly; their deletion (any
    thread, under the model lock) only makes the item let go. */
class ControllerTVA_Label : public ControllerTVItem,
                            public CTVA_VCO::Listener
{
public:
    ControllerTVA_Label (ControllerME* controllerME, Address* address, Controller* controller, GuiFactory* guiFactory,
                         int rowStyle);
    ~ControllerTVA_Label() override;

    Address* getAddress() const { return address.get(); }
    CTVA_VCO* getStripState() const { return stripState.get(); }

    Comp::Component* getVCOHost() const override;
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }
    void updateVCOKey() override;
    Comp::Component* getSelectionComponent() override;
    /** Shares the address tree's view state of the address, without taking its openness. */
    void attachVCO() override;
    void detachVCO() override;

    bool mightContainSubItems() override { return false; }
    void itemOpennessChanged (bool) override {}
    void itemClicked (const juce::MouseEvent& e) override;
    void itemSelectionChanged (bool isNowSelected) override;
    /** The address's ID; nothing while dragging is switched off. */
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }
    std::unique_ptr<juce::Component> createItemComponent() override;

    void heightChanged (CTVA_VCO& changed) override;
    void visibilityChanged (CTVA_VCO& changed) override;

private:
    void willBeDeleted (Comp::Component* component) override;
    void stopListening();

    juce::WeakReference<CTVA_VCO> stripState;
    GuiFactory* guiFactory;
    juce::WeakReference<Address> address;
    bool listening = false;   // under the model lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerTVA_Label)
};
