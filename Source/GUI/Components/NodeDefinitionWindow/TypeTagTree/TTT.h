#pragma once

#include "TTBase.h"

class TypeTag;
class TypeTagString;

/** The item of one type tag of a string: no children, no drops, its view state on the tag
    under string ID + "_" + tag ID + "_EditTreeVCO_TTT" (kept as built). It duplicates and
    deletes tags. Message thread. */
class TTT : public TTBase
{
public:
    TTT (Controller* controller, Node* node, TypeTagString* tts, TypeTag* tag);
    ~TTT() override;

    TypeTagString* getTypeTagString() const { return tts.get(); }
    TypeTag* getTypeTag() const             { return tag.get(); }

    Comp::Component* getVCOHost() const override;
    juce::String getVCOKeySuffix() override           { return "_EditTreeVCO_TTT"; }
    Comp::Component* getSelectionComponent() override;
    void updateVCOKey() override;

    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemOpennessChanged (bool) override { clearSubItems(); }
    void itemSelectionChanged (bool isNowSelected) override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }

    bool canCopy() override { return true; }
    void duplicate() override;
    /** Deletes the selection set's tags in one undo step; other objects stay. */
    void deleteSelectionSet() override;
    void deleteItems() override { deleteSelectionSet(); }

protected:
    juce::String getDragKind() const override { return "TTT"; }

private:
    juce::WeakReference<TypeTagString> tts;
    juce::WeakReference<TypeTag> tag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTT)
};
