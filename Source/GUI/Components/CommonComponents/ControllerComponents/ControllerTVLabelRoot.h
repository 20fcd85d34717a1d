#pragma once

#include "ControllerTVItem.h"

class GuiFactory;

/** The hidden root of a controller window's label tree: one ControllerTVA_Label per
    address that gets a strip, made when it opens and deleted when it closes. A label row
    dropped on it moves its address within the controller's list; with strips hidden, a
    drop onto a row takes that row's address's place in the whole list. Message thread. */
class ControllerTVLabelRoot : public ControllerTVItem
{
public:
    ControllerTVLabelRoot (ControllerME* controllerME, Controller* controller, GuiFactory* guiFactory);
    ~ControllerTVLabelRoot() override;

    juce::String getUniqueName() const override { return "RootItem"; }
    void itemOpennessChanged (bool isNowOpen) override;
    /** Only the tree's own rows, and none while dragging is switched off. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

    /** Where the address of a label row dropped at the insert index goes in the controller's
        list of addresses. The drop point is the insert index while every address has a row;
        else the list position of the address of the row at that index (-1 when it is not
        listed), or the end below the last row. An address from above the drop point lands
        one place before it, as it leaves its own place first. */
    int targetIndexFor (Address* moved, int insertIndex) const;

private:
    GuiFactory* guiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerTVLabelRoot)
};
