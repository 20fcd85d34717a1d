/*
 * Builds the text row on an AsyncValue's mirror, which exists first because MirrorHolder is the
 * earlier base.
 */
#include "TextUndoablePropertyComponent.h"

TextUndoablePropertyComponent::TextUndoablePropertyComponent (const juce::String& name, Comp::Component* owner,
                                                              juce::Value* modelValue, Controller* controller,
                                                              bool multiLine)
    : TextRowDetail::MirrorHolder { std::make_unique<AsyncValue> (controller, owner, modelValue) },
      juce::TextPropertyComponent (asyncValue->getValueObject(), name, 0, multiLine, true)
{
    setPreferredHeight (multiLine ? 100 : 25);
}

TextUndoablePropertyComponent::~TextUndoablePropertyComponent()
{
    // This body runs before either base is destroyed, so the AsyncValue goes while the editor row
    // still exists.
    asyncValue.reset();
}
