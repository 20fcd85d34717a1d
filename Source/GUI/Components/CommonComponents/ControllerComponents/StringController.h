#pragma once

#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "GUI/Components/CommonComponents/StringValueComponent.h"
#include "Model/TypeTagInstance.h"

#include <memory>

class Controller;

/** The controller of one "s" type tag: an editable text field in a black frame with the
    letter "s" beside it. Bound to a type-tag instance it shows and edits the instance's
    "MessageValue" (binding 1) or "Value" (binding 2); unbound it shows nothing and edits
    nothing.

    The field's text Value refers to an AsyncValue mirror of the bound model Value: a model
    write on any thread reaches the field through the mirror's hop, and typed text is
    filed by the mirror as one undo step (binding files none). Message thread. */
class StringController : public StringValueComponent
{
public:
    explicit StringController (Controller* controller);
    ~StringController() override;

    void setTypeTagInstance (TypeTagInstance* instance, int bindingMode);

    juce::Label& getTypeLabel() noexcept { return typeLabel; }
    juce::Rectangle<float> getFrameBounds() const noexcept { return frameBounds; }

    void labelTextChanged (juce::Label*) override {}
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void unbind();

    Controller* controller;
    juce::Label typeLabel { "Type", "s" };
    float frameHeight;
    juce::Rectangle<float> frameBounds;
    juce::WeakReference<TypeTagInstance> typeTagInstance;
    std::unique_ptr<AsyncValue> boundValue;
    int bindingMode = 3;
    int cell, treeWidth, labelHeight;

    JUCE_DECLARE_NON_COPYABLE (StringController)
};
