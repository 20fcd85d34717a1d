/*
 * Keeps a type-tag string and its node for the row component it creates.
 */
#include "AIP_TTS.h"
#include "AIP_TTSComponent.h"

AIP_TTS::AIP_TTS (Controller* c, TypeTagString* tts, Node* n)
    : PickBase (c), typeTagString (tts), node (n)
{
}

std::unique_ptr<juce::Component> AIP_TTS::createItemComponent()
{
    return std::make_unique<AIP_TTSComponent> (this, controller);
}
