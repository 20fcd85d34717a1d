#pragma once

#include "TTBaseComponent.h"

#include "Model/TypeTagString.h"

class Node;

/** The row of a type-tag string: its name and its type string under their captions, and
    the triangle that opens it, which also follows the string's view state. The string's
    notices arrive on any thread and only set the row's refresh hop; the texts are read
    again on the message thread. Make it on the message thread. */
class TTTSComponent : public TTBaseComponent,
                      private TypeTagString::Listener,
                      private Comp::Component::Listener
{
public:
    TTTSComponent (EditTreeBase* item, const juce::String& name, Node* node, TypeTagString* tts, Controller* controller);
    ~TTTSComponent() override;

    void refresh() override;
    void resized() override;
    Comp::Component* getSelectionComponent() override { return tts.get(); }
    juce::String getVCOKeySuffix() override           { return "_EditTreeVCO_TTTS"; }

    const juce::Label& getNameLabel() const noexcept       { return nameValue; }
    const juce::Label& getTypeStringLabel() const noexcept { return typeStringValue; }

protected:
    Comp::Component* getVCOHost() const override { return tts.get(); }
    void vcoOpenChanged (bool isOpen) override   { showOpen (isOpen); }
    void typeTagStringSelected (TypeTagString* selected) override { selectionReported (selected); }

private:
    // The controller's notices of the same names are the base's (nothing).
    using EditTreeBaseComponent::typeTagAdded;
    using EditTreeBaseComponent::typeTagMoved;
    using EditTreeBaseComponent::typeTagWillBeRemoved;

    // Notices; any thread.
    void typeTagAdded (TypeTag*) override                                   { refreshHop.set(); }
    void typeTagWillBeRemoved (TypeTagString*, const juce::String&, int) override { refreshHop.set(); }
    void typeTagMoved (TypeTag*, int, int) override                         { refreshHop.set(); }
    void typeTagStringChanged() override                                    { refreshHop.set(); }
    void typeTagTypeChanged (TypeTag*) override                             { refreshHop.set(); }
    void idChanged (Comp::Component*, const juce::String&) override          { refreshHop.set(); }
    /** Under the model lock. */
    void willBeDeleted (Comp::Component*) override { stopListening(); }

    void readTexts();
    void stopListening();

    juce::WeakReference<Node> node;
    juce::WeakReference<TypeTagString> tts;
    juce::Label nameCaption, typeStringCaption, nameValue, typeStringValue;
    juce::String nameText, typeStringText;
    int captionWidth = 0, textHeight = 0;
    bool listening = false;   // under the model lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTTSComponent)
};
