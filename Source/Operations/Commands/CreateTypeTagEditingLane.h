#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class GlobalTransport;
class TtsEditingLane;
class TypeTag;
class TypeTagEditingLane;

/** Adds the sub-lane for one type tag to a type-tag-string editing lane; undo takes it
    out again and holds it for redo. Pushed by the parent lane. */
class CreateTypeTagEditingLane final : public UndoableOperation
{
public:
    CreateTypeTagEditingLane (Controller* controller, TypeTag* tag, TtsEditingLane* parentLane, GlobalTransport* transport);
    ~CreateTypeTagEditingLane() override;

    TypeTagEditingLane* getLane() const;

private:
    bool add();
    bool remove();

    juce::WeakReference<TypeTag> typeTag;
    juce::WeakReference<TtsEditingLane> parent;
    std::unique_ptr<TypeTagEditingLane> held;
    juce::WeakReference<TypeTagEditingLane> lane;
};
