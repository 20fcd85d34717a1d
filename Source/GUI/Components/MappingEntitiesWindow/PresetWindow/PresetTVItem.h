#pragma once

#include "PresetTVItemBase.h"

class PresetBase;

/** The row of one state: shows its name; a click or a selection selects the state in the
    Selector. Its view state lives in the state under the name + "_EditTreeVCO". Rows are
    dragged within the list ("TreeView Items", not in mouse-touch mode); nothing is
    dropped on a row.

    Message thread. The state may go on any thread under the model lock: the row holds it
    by a weak reference and lets go of it when told. */
class PresetTVItem : public PresetTVItemBase
{
public:
    PresetTVItem (Controller* controller, PresetBase* preset);
    ~PresetTVItem() override;

    PresetBase* getPreset() const;

    Comp::Component* getVCOHost() const override;
    Comp::Component* getSelectionComponent() override;
    juce::String getVCOKeySuffix() override { return suffix; }
    void updateVCOKey() override;

    bool mightContainSubItems() override { return false; }
    void itemOpennessChanged (bool) override {}
    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemClicked (const juce::MouseEvent& e) override;
    void itemSelectionChanged (bool isNowSelected) override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }

    static constexpr const char* suffix = "_EditTreeVCO";

private:
    void willBeDeleted (Comp::Component* component) override;

    juce::WeakReference<PresetBase> preset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetTVItem)
};
