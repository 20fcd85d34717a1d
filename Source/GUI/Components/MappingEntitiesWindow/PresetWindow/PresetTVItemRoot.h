#pragma once

#include "PresetTVItemBase.h"

#include "Model/ModelCodes.h"

class PresetBase;
class PresetTVItem;

/** The hidden root of the state list: when opened it makes one row per state of the
    model's "States" that its scope lists (PresetScopeFilter), in the order of "States",
    and selects the row of the Selector's selected state; closed, it has none. A row
    dropped here moves its state in "States" as one undo step. Message thread. */
class PresetTVItemRoot : public PresetTVItemBase
{
public:
    explicit PresetTVItemRoot (Controller* controller);

    void setScope (PresetScope newScope) noexcept { scope = newScope; }
    PresetScope getScope() const noexcept { return scope; }

    /** The row showing the state, or null. */
    PresetTVItem* findRowOf (const PresetBase* preset) const;
    /** Selects the row of the Selector's selected state alone; false when none shows it. */
    bool selectRowOfSelectedPreset();

    void itemOpennessChanged (bool isNowOpen) override;
    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return true; }
    /** One state row only: it moves to the place in "States" of the row it was dropped
        before (the end past the last row). */
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

private:
    void buildRows();

    PresetScope scope = 2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetTVItemRoot)
};
