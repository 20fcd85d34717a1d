/*
 * Perform and undo share assign, which writes the new text or the copy taken at construction.
 */
#include "SwapString.h"

SwapString::SwapString (Controller* c, juce::String& t, juce::String text, Comp::Component* o)
    : UndoableOperation (c),
      target (&t),
      newText (std::move (text)),
      oldText (t),
      owner (o)
{
    setFunctions ([this] { return assign (newText); }, [this] { return assign (oldText); });
}

SwapString::~SwapString() = default;

bool SwapString::assign (const juce::String& text)
{
    // target is a raw pointer, so owner must still exist.
    if (owner != nullptr)
        *target = text;

    return true;
}
