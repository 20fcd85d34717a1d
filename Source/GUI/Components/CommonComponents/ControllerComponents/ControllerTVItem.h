#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"
#include "Model/MappingEntities/ControllerME.h"

class Address;
class CTVA_VCO;

/** The base of every item of a controller window's two strip trees (the address tree
    and the label tree): the controller whose addresses they show and the value mode
    handed down by the window (0 current value, 1 offset). The row style given is the one
    the item's rows are drawn in; items made by a root take the root's. Message thread. */
class ControllerTVItem : public EditTreeBase
{
public:
    ControllerTVItem (ControllerME* controllerME, Controller* controller, int rowStyle);

    /** Stores the mode and hands it to every child item. */
    virtual void setSelectedValue (int value);
    int getSelectedValue() const noexcept { return selectedValue; }

    /** Sets the width, then that of every child item. */
    void setItemWidth (int width) override;
    /** Detaches every child item. */
    void detachVCO() override;

    juce::String getDisplayText() override { return {}; }
    ControllerME* getControllerME() const { return controllerME.get(); }

    /** The strip state of the address as the controller shows it, filed on the address
        under address ID + "_" + controller ID + "_C_TV_A"; made and filed there when
        missing (then still 25 pixels thick). Null without both. Message thread; takes the
        model lock. */
    static CTVA_VCO* findOrMakeStripState (Address* address, ControllerME* controllerME, Controller* controller);
    /** Whether the strip state was there already. */
    static bool hasStripState (Address* address, ControllerME* controllerME, Controller* controller);

protected:
    /** The controller's addresses that get a strip, in order: all of them while "ShowAll"
        is on, else those whose strip state is visible (made when missing). */
    juce::Array<Address*> addressesShown() const;
    /** A root's openness: closing deletes the strips (telling the tree when it shows
        them); opening an empty root adds, while it stays open, one strip per address
        shown, made by makeStrip, attached to its view state and opened. */
    void openStrips (bool isNowOpen, const std::function<EditTreeBase* (Address*)>& makeStrip);
    /** A root takes only drags of its own tree's rows, and none while dragging is off. */
    bool isOwnTreeDrag (const juce::DragAndDropTarget::SourceDetails& details) const;

    juce::WeakReference<ControllerME> controllerME;
    int selectedValue = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerTVItem)
};
