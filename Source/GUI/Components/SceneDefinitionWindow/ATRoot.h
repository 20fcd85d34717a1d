#pragma once

#include "ATBase.h"

/** The invisible root of the address tree: its children are the model's top-level
    addresses. It takes drops of one top-level row (reordering) and pastes addresses of
    the top-level kinds. It is also the root of the address picker's tree. Message thread. */
class ATRoot : public ATBase
{
public:
    explicit ATRoot (Controller* controller);
    ~ATRoot() override;

    void itemOpennessChanged (bool isNowOpen) override;
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

    bool menuAllowed() override { return true; }
    bool canPaste() override;
    void copy() override {}
    void paste() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ATRoot)
};
