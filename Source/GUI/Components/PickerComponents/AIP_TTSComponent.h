#pragma once

#include "PickBaseComponent.h"
#include "PickNodeWatch.h"

#include "Model/Node.h"
#include "Model/TypeTagString.h"

class AIP_TTS;

/** The row of a type-tag string in the address-instance picker: its name and its type
    characters, re-read after its node's notices (a PickNodeWatch). */
class AIP_TTSComponent : public PickBaseComponent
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
    juce::Label nameCaption, typeCaption, nameText, typeText;
    juce::WeakReference<TypeTagString> typeTagString;
    int prefixWidth = 0, lineHeight = 0;
    ViewHop::Flag refreshHop;
    PickNodeWatch watch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AIP_TTSComponent)
};
