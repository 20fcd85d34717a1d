#pragma once

#include "TTBaseComponent.h"

#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "Model/TypeTag.h"

class Node;
class TypeTagString;

/** The row of a type tag: its name, type and range under their captions; nothing to
    open. The tag's notices arrive on any thread and only set the row's refresh hop; its
    type reaches the row through a mirror. Make it on the message thread. */
class TTTComponent : public TTBaseComponent,
                     private TypeTag::Listener,
                     private AsyncValue::Listener,
                     private Comp::Component::Listener
{
public:
    TTTComponent (EditTreeBase* item, const juce::String& name, Node* node, TypeTagString* tts, TypeTag* tag,
                  Controller* controller);
    ~TTTComponent() override;

    void refresh() override;
    void resized() override;
    Comp::Component* getSelectionComponent() override { return tag.get(); }
    juce::String getVCOKeySuffix() override           { return "_EditTreeVCO_TTT"; }

    /** "From <start> to <end>" while the tag is ranged, else "none". */
    static juce::String rangeText (const TypeTag& tag);

    const juce::Label& getNameLabel() const noexcept  { return nameValue; }
    const juce::Label& getTypeLabel() const noexcept  { return typeValue; }
    const juce::Label& getRangeLabel() const noexcept { return rangeValue; }

protected:
    Comp::Component* getVCOHost() const override { return tag.get(); }
    void typeTagSelected (TypeTag* selected) override { selectionReported (selected); }

private:
    // Notices; any thread, but for the mirror's (message thread).
    void useRangesChanged (TypeTag*) override { refreshHop.set(); }
    void rangeFromChanged (TypeTag*) override { refreshHop.set(); }
    void defaultChanged (TypeTag*) override   { refreshHop.set(); }
    void rangeToChanged (TypeTag*) override   { refreshHop.set(); }
    void asyncValueChanged (AsyncValue*, juce::var) override { refreshHop.set(); }
    void idChanged (Comp::Component*, const juce::String&) override          { refreshHop.set(); }
    void descriptionChanged (Comp::Component*, const juce::String&) override { refreshHop.set(); }
    /** Under the model lock. */
    void willBeDeleted (Comp::Component*) override { stopListening(); }

    void readTexts();
    void stopListening();

    juce::WeakReference<Node> node;
    juce::WeakReference<TypeTagString> tts;
    juce::WeakReference<TypeTag> tag;
    juce::Label nameCaption, typeCaption, rangeCaption, nameValue, typeValue, rangeValue;
    std::unique_ptr<AsyncValue> typeMirror;
    int captionWidth = 0, textHeight = 0;
    bool listening = false;   // under the model lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTTComponent)
};
