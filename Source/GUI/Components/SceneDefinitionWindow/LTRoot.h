#pragma once

#include "LTBase.h"

/** The invisible root of the location tree: one flat level of the model's locations. It
    takes drops of location rows (reordering) and pastes locations; selecting it clears
    the Selector's location. Each action is one undo step. Message thread. */
class LTRoot : public LTBase
{
public:
    explicit LTRoot (Controller* controller);
    ~LTRoot() override;

    void itemOpennessChanged (bool isNowOpen) override;
    void itemSelectionChanged (bool isNowSelected) override;
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

    bool menuAllowed() override { return true; }
    /** Not empty, and only locations (of those still in the model). */
    bool canPaste() override;
    void copy() override {}
    void paste() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LTRoot)
};
