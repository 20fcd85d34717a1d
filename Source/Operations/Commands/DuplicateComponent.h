#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace Comp { class Component; }

/** Inserts a copy that the caller made (Duplicate, paste after Copy, drops that copy)
    through the controller's add operation of its kind, always at the end of its list,
    with a name unique among its new siblings; undo takes it out again through the
    matching remove operation. The command owns the copy whenever it is not in the model:
    from construction to the first perform and after undo, so a copy whose insertion is
    undone or never made goes with the command.

    Made for: Node, MidiNode and DmxNode under Node, TypeTagString under Node, TypeTag
    under TypeTagString, Address under an address (or the top level), and NodeRoot,
    MidiNodeRoot, DmxNodeRoot and Location, which take no parent. */
template <typename T, typename Parent>
class DuplicateComponent final : public UndoableOperation
{
public:
    /** The index is not used: the copy is appended. */
    DuplicateComponent (Controller* controller, T* copy, Parent* parent, int index);
    ~DuplicateComponent() override;

    T* getCopy() const;

private:
    bool insert();
    bool remove();

    juce::WeakReference<Comp::Component> copy;
    juce::WeakReference<Comp::Component> parent;
    bool parentGiven = false;
    std::unique_ptr<T> held;
    int index = -1;

    JUCE_DECLARE_NON_COPYABLE (DuplicateComponent)
};
