#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

namespace Comp { class Component; }

/** Moves a model object to another position or parent (drag and drop, paste after Cut)
    through the controller's move operation of its kind; presets, clip lanes and clips are
    only reordered within their list. Every perform records where the item stands then,
    and undo puts it back there, with its former name when the move renamed it. An item
    or parent that no longer exists is left alone.

    Made for: Node and MidiNode under Node, Address under Address, TypeTagString under
    Node, TypeTag under TypeTagString, Location, MappingEntity under MappingEntity,
    PresetBase, ClipLane and MessageClip (the last four take no parent). */
template <typename T, typename Parent>
class MoveComponent final : public UndoableOperation
{
public:
    MoveComponent (Controller* controller, T* item, Parent* newParent, int newIndex);
    ~MoveComponent() override = default;

private:
    bool move();
    bool moveBack();
    void moveTo (T& item, Parent* parent, int index);

    juce::WeakReference<Comp::Component> item;
    juce::WeakReference<Comp::Component> oldParent;
    juce::WeakReference<Comp::Component> newParent;
    bool newParentGiven = false;
    bool oldParentFound = false;
    int newIndex = -1;
    int oldIndex = -1;
    juce::String oldName, newName;

    JUCE_DECLARE_NON_COPYABLE (MoveComponent)
};
