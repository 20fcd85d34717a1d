#pragma once

#include "UndoableOperation.h"
#include "../../Patterns/Composite/Component.h"

/** Gives a text member of a model object a new text; undo restores the text it had when
    the command was made. Once the owner component is gone it does nothing. */
class SwapString final : public UndoableOperation
{
public:
    SwapString (Controller* controller, juce::String& target, juce::String newText, Comp::Component* owner);
    ~SwapString() override;

private:
    bool assign (const juce::String& text);

    juce::String* target;
    juce::String newText, oldText;
    juce::WeakReference<Comp::Component> owner;
};
