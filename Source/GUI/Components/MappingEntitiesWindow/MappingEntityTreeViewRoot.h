#pragma once

#include "MappingEntityTreeViewItem.h"

/** The hidden root of the mapping-entity tree: one child per entity of the model's
    "Controllers", built when it opens and deleted when it closes. Entity rows dropped
    here go to the top level at the drop position. Message thread. */
class MappingEntityTreeViewRoot : public MappingEntityTreeViewItem
{
public:
    MappingEntityTreeViewRoot (Controller* controller, GuiFactory* factory, bool pickerMode);

    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }
    void itemOpennessChanged (bool isNowOpen) override;
    /** Selecting the root selects no entity. */
    void itemSelectionChanged (bool isNowSelected) override;

    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingEntityTreeViewRoot)
};
