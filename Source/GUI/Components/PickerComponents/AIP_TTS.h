#pragma once

#include "PickBase.h"

#include "Model/Node.h"
#include "Model/TypeTagString.h"

/** One type-tag string of the selected node in the address-instance picker; it has no
    sub-items. */
class AIP_TTS : public PickBase
{
public:
    AIP_TTS (Controller* controller, TypeTagString* tts, Node* node);

    std::unique_ptr<juce::Component> createItemComponent() override;

    TypeTagString* getTypeTagString() const { return typeTagString.get(); }
    Node* getNode() const { return node.get(); }

private:
    juce::WeakReference<TypeTagString> typeTagString;
    juce::WeakReference<Node> node;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AIP_TTS)
};
