#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class TypeTag;
class TypeTagString;

/** Appends a new type tag "TT" to a type-tag string, set up for the namespace type. */
class AddTT final : public UndoableOperation
{
public:
    AddTT (Controller* controller, TypeTagString* tts, int namespaceType);
    ~AddTT() override;

    TypeTag* getTypeTag() const;

    /** A new tag "TT" with default 0 and ranges on: OSC "f" 0..1; MIDI "i" 0..127 and DMX
        "i" 0..255, both clipped. */
    static std::unique_ptr<TypeTag> makeTypeTag (Controller* controller, int namespaceType);

private:
    bool add();
    bool remove();

    juce::WeakReference<TypeTagString> tts;
    juce::WeakReference<TypeTag> tag;
    std::unique_ptr<TypeTag> held;
};
