#pragma once

#include "TTBase.h"

class TypeTagString;

/** The item of one type-tag string: its tags' rows, built at every opening, and its view
    state on the string ("_EditTreeVCO_TTTS"), which follows the string's ID. It takes
    dropped and pasted tags, duplicates and deletes strings. Message thread; the string's
    notices may come on any thread. */
class TTTS : public TTBase
{
public:
    TTTS (Controller* controller, Node* node, TypeTagString* tts);
    ~TTTS() override;

    TypeTagString* getTypeTagString() const { return tts.get(); }

    Comp::Component* getVCOHost() const override;
    juce::String getVCOKeySuffix() override           { return "_EditTreeVCO_TTTS"; }
    Comp::Component* getSelectionComponent() override;
    void updateVCOKey() override;

    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemOpennessChanged (bool isNowOpen) override;
    void itemSelectionChanged (bool isNowSelected) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;

    bool canCopy() override { return true; }
    bool canPaste() override;
    /** Appends the clipboard's tags to the string: moved after a cut, copied after a copy. */
    void paste() override;
    void duplicate() override;
    /** Deletes the selection set's strings in one undo step; other objects stay. */
    void deleteSelectionSet() override;
    void deleteItems() override { deleteSelectionSet(); }

protected:
    juce::String getDragKind() const override { return "TTTS"; }
    /** The string is going (any thread, under the model lock). */
    void willBeDeleted (Comp::Component* component) override;

private:
    void addTagItems();
    void stopListeningToString();

    juce::WeakReference<TypeTagString> tts;
    bool listening = false;   // under the model lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTTS)
};
