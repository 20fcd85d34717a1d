#pragma once

#include "TTBase.h"

/** The hidden root of the type-tag tree: one closed row per type-tag string of its node,
    built at every opening, with the row of the Selector's selected string opened. It takes
    dropped and pasted strings; it keeps no view state. Message thread. */
class TTRoot : public TTBase
{
public:
    TTRoot (Controller* controller, Node* node);
    ~TTRoot() override;

    void itemOpennessChanged (bool isNowOpen) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }

    bool canPaste() override;
    /** Appends the clipboard's strings to the node: moved after a cut, copied after a copy. */
    void paste() override;
    void copy() override {}

protected:
    juce::String getDragKind() const override { return "TTRoot"; }

private:
    void addStringItems();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTRoot)
};
