#pragma once

#include "ControllerTVAddressItem.h"

class GuiFactory;

/** One address of the controller window's label tree: the strip's caption, path and
    switches, as thick as the address's strip in the address tree (both follow the
    address's strip state). A click selects the address, and echoes its instances when it
    was selected already; the row is dragged to reorder the controller's addresses.
    Hiding the strip tells the controller's observers (viewStateChanged), which rebuild.
    Message thread. */
class ControllerTVA_Label : public ControllerTVAddressItem
{
public:
    ControllerTVA_Label (ControllerME* controllerME, Address* address, Controller* controller, GuiFactory* guiFactory,
                         int rowStyle);

    /** Shares the address tree's view state of the address, without taking its openness. */
    void attachVCO() override;

    void itemClicked (const juce::MouseEvent& e) override;
    void itemSelectionChanged (bool isNowSelected) override;
    std::unique_ptr<juce::Component> createItemComponent() override;

    void heightChanged (CTVA_VCO& changed) override;
    void visibilityChanged (CTVA_VCO& changed) override;

private:
    GuiFactory* guiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerTVA_Label)
};
