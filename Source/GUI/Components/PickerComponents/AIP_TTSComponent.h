#pragma once

#include "PickBaseComponent.h"

#include "Model/Node.h"
#include "Model/TypeTagString.h"

class AIP_TTS;

/** The row of a type-tag string in the address-instance picker: its name and its type
    characters. It follows its node's notices (any thread) through its hop; the node's
    deletion (under the model lock) makes it let go. */
class AIP_TTSComponent : public PickBaseComponent,
                         private Comp::Component::Listener
{
public:
    AIP_TTSComponent (AIP_TTS* item, Controller* controller);
    ~AIP_TTSComponent() override;

    void resized() override;
    void refresh() override;
    Comp::Component* getModelComponent() override;

    /** The name and the type string shown. */
    juce::StringArray getShownTexts() const { return { nameText.getText(), typeText.getText() }; }

private:
    void idChanged (Comp::Component*, const juce::String&) override { refreshHop.set(); }
    void componentChanged (Comp::Component*) override                { refreshHop.set(); }
    void messageDirectionChanged (Comp::Component*) override         { refreshHop.set(); }
    void continuityChanged (Comp::Component*, int) override          { refreshHop.set(); }
    void willBeDeleted (Comp::Component* component) override;
    void stopListening();

    juce::Label nameCaption, typeCaption, nameText, typeText;
    juce::WeakReference<TypeTagString> typeTagString;
    juce::WeakReference<Node> node;
    int prefixWidth = 0, lineHeight = 0;
    bool listening = false;   // under the model lock
    ViewHop::Flag refreshHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AIP_TTSComponent)
};
