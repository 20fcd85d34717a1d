#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Node;
class TypeTagString;

/** Appends a new type-tag string "TTS" with one tag (as AddTT makes it) to a node, or a
    string made beforehand (a MIDI kind's own). */
class AddTTS final : public UndoableOperation
{
public:
    AddTTS (Controller* controller, Node* node, int namespaceType);
    AddTTS (Controller* controller, Node* node, std::unique_ptr<TypeTagString> string);
    ~AddTTS() override;

    TypeTagString* getTypeTagString() const;

private:
    bool add();
    bool remove();

    juce::WeakReference<Node> node;
    juce::WeakReference<TypeTagString> tts;
    std::unique_ptr<TypeTagString> held;
};
