#pragma once

#include "ATBase.h"

class ATComponent;

/** One address of the address tree; its children are the address's sub-addresses, made
    when it opens and deleted when it closes. An OSC or OSC-root item takes drops and
    pastes of OSC addresses, a DMX or DMX-root item those of DMX addresses; Duplicate
    copies the address beside itself and Delete removes the selection set's addresses.
    Each such action is one undo step.

    Message thread. The address is held weakly and read under the model lock; its rename
    re-keys the item's view state. */
class AT : public ATBase
{
public:
    AT (Controller* controller, Address* address, int depth);
    ~AT() override;

    Address* getAddress() const override { return address.get(); }
    int getAddressDepth() const noexcept { return depth; }

    Comp::Component* getVCOHost() const override;
    juce::String getVCOKeySuffix() override { return "_AT_EditTreeVCO"; }
    void updateVCOKey() override;
    Comp::Component* getSelectionComponent() override;

    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemOpennessChanged (bool isNowOpen) override;
    void itemSelectionChanged (bool isNowSelected) override;

    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

    bool menuAllowed() override { return true; }
    bool canCopy() override     { return true; }
    bool canPaste() override;
    void paste() override;
    void duplicate() override;
    void deleteItems() override { deleteSelectionSet(); }
    void deleteSelectionSet() override;

private:
    /** The kind of address this item takes below it (0: none); under the model lock. */
    int acceptedSubAddressKind() const;

    juce::WeakReference<Address> address;
    juce::WeakReference<juce::Component> row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AT)
};
