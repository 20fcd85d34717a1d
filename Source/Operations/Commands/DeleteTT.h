#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class TypeTag;
class TypeTagString;

/** Takes a type tag out of its type-tag string and holds it while the removal stands;
    undo puts the same tag back at its former position in the string. */
class DeleteTT final : public UndoableOperation
{
public:
    DeleteTT (Controller* controller, TypeTag* tag);
    ~DeleteTT() override;

    int getIndex() const noexcept { return index; }

private:
    bool remove();
    bool restore();

    juce::WeakReference<TypeTag> tag;
    juce::WeakReference<TypeTagString> tts;
    std::unique_ptr<TypeTag> held;
    int index = -1;
};
