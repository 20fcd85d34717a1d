#pragma once

#include "ControllerTVAddressItem.h"

/** One address strip of the controller window's address tree: its row carries the
    address's live values. The strip's thickness is the address's strip state's height,
    which the label item of the address follows too; the value mode handed down is
    written into that state, where the strip's instance tree reads it. Message thread. */
class ControllerTVA : public ControllerTVAddressItem
{
public:
    ControllerTVA (ControllerME* controllerME, Address* address, Controller* controller, int rowStyle);

    void setSelectedValue (int value) override;
    void detachVCO() override;
    std::unique_ptr<juce::Component> createItemComponent() override;

    void heightChanged (CTVA_VCO& changed) override;

private:
    int cachedHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerTVA)
};
