#pragma once

#include "LabelPropertyComponent.h"

namespace Comp { class Component; }

/** A read-only text row: its text can be selected and copied, and any committed text is
    replaced by the model's text again; nothing is written. */
class NonEditablePropertyComponent : public LabelPropertyComponent
{
public:
    NonEditablePropertyComponent (juce::Value& modelValue, const juce::String& name, int characterLimit, int unused,
                                  Controller* controller, Comp::Component* owner);
    ~NonEditablePropertyComponent() override;

private:
    void commitText() override;

    juce::WeakReference<Comp::Component> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NonEditablePropertyComponent)
};
