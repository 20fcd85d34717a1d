#pragma once

#include "ControllerTVItem.h"

/** The hidden root of a controller window's address tree: one ControllerTVA per address
    that gets a strip, made when it opens and deleted when it closes; the window rebuilds
    the strips by closing and opening it. Drops of its own rows change nothing in the
    model. Message thread. */
class ControllerTVRoot : public ControllerTVItem,
                         public juce::ComponentListener
{
public:
    ControllerTVRoot (ControllerME* controllerME, Controller* controller);
    ~ControllerTVRoot() override;

    juce::String getUniqueName() const override { return "RootItem"; }
    void itemOpennessChanged (bool isNowOpen) override;
    /** Every strip's width, then the tree is told. */
    void setItemWidth (int width) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;
    /** Only the tree's own rows, and none while dragging is switched off. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerTVRoot)
};
