#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Node;
class TypeTagString;

/** Takes a type-tag string out of its node and holds it while the removal stands. The
    instances that used it leave through follow-ups; undo reverts those first and then
    puts the same string back at its former position in the node. */
class DeleteTTS final : public UndoableOperation
{
public:
    DeleteTTS (Controller* controller, TypeTagString* tts);
    ~DeleteTTS() override;

    int getIndex() const noexcept { return index; }

private:
    bool remove();
    bool restore();

    juce::WeakReference<TypeTagString> tts;
    juce::WeakReference<Node> node;
    std::unique_ptr<TypeTagString> held;
    int index = -1;
};
