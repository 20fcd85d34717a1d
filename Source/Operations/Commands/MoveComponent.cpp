/*
 * Moves an item to a new index or parent and back, picking the controller call from the item's
 * class at compile time. move records owner, index and name before each perform, and moveBack
 * replays them through the same moveTo. The item is tracked by weak reference because some moves
 * replace it with a copy, so pointers have to be read again after every moveTo.
 */
#include "MoveComponent.h"
#include "../../Model/Address.h"
#include "../../Model/Location.h"
#include "../../Model/MappingEntity.h"
#include "../../Model/Namespaces/MidiNode.h"
#include "../../Model/Node.h"
#include "../../Model/Presets/PresetBase.h"
#include "../../Model/TimelineLanes/ClipLane.h"
#include "../../Model/TimelineLanes/MessageClip.h"
#include "../../Model/TypeTag.h"
#include "../../Model/TypeTagString.h"
#include "../../Program/Controller.h"

#include <type_traits>

namespace
{
    /** The object that owns the list holding a component, when it is of the class. */
    template <typename Type>
    Type* ownerOf (Comp::Component& c)
    {
        // A component's direct parent is a list, so its owner is one level further up. Null also
        // stands for an item whose owner is of another class, such as one at the top level.
        auto* list = c.getParent();
        return list != nullptr ? dynamic_cast<Type*> (static_cast<Comp::Component*> (list->getParent())) : nullptr;
    }

    int indexInList (Comp::Component& c)
    {
        auto* list = c.getParent();
        return list != nullptr ? list->indexOfChild (&c) : -1;
    }

    /** Locations, presets, clip lanes and clips are only reordered: a parent given is ignored. */
    template <typename T>
    constexpr bool takesParent = ! (std::is_base_of_v<Location, T> || std::is_base_of_v<PresetBase, T>
                                    || std::is_base_of_v<ClipLane, T> || std::is_base_of_v<MessageClip, T>);

    /** Reorders within the list that holds the item, then tells the listeners. */
    template <typename Notify>
    void reorder (Controller& controller, Comp::Component& item, int index, Notify&& notify)
    {
        // move and moveBack already hold this lock; a JUCE CriticalSection is re-entrant, so the
        // same thread can take it again.
        const juce::ScopedLock ml (controller.getModelLock());
        controller.markDocumentChanged();

        if (auto* list = item.getParent())
            list->moveChild (&item, index);

        // Taken second, inside the model lock: other code needing both must keep this order, or
        // two threads could block each other.
        const juce::ScopedLock ll (controller.getListenerLock());
        controller.callListeners (notify);
    }
}

// newParentGiven separates a parent deleted before the move, which cancels it, from no parent at
// all, which is a valid request. For the kinds that are only reordered it stays false.
template <typename T, typename Parent>
MoveComponent<T, Parent>::MoveComponent (Controller* c, T* movedItem, Parent* parent, int index)
    : UndoableOperation (c),
      item (movedItem),
      newParent (parent),
      newParentGiven (parent != nullptr && takesParent<T>),
      newIndex (index)
{
    setFunctions ([this] { return move(); }, [this] { return moveBack(); });
}

// Needs a non-null controller, which both callers check first. It may delete target and point item
// at a replacement, so target must not be used after the call.
template <typename T, typename Parent>
void MoveComponent<T, Parent>::moveTo (T& target, Parent* parent, int index)
{
    auto& c = *getController();

    if constexpr (std::is_base_of_v<Node, T>)
        c.moveNode (&target, parent, index);
    else if constexpr (std::is_base_of_v<Address, T>)
        c.moveAddress (&target, parent, index);
    else if constexpr (std::is_base_of_v<TypeTagString, T>)
        c.moveTypeTagString (&target, parent, index);
    else if constexpr (std::is_base_of_v<TypeTag, T>)
        c.moveTypeTag (&target, parent, index);
    else if constexpr (std::is_base_of_v<Location, T>)
        c.moveLocation (&target, index);
    else if constexpr (std::is_base_of_v<MappingEntity, T>)
        c.moveMappingEntity (&target, parent, index);
    else if constexpr (std::is_base_of_v<PresetBase, T>)
        reorder (c, target, index, [&target, index] (Controller::Listener& l) { l.presetMoved (&target, index); });
    else if constexpr (std::is_base_of_v<ClipLane, T>)
        reorder (c, target, index, [&target, index] (Controller::Listener& l) { l.clipLaneMoved (&target, index); });
    else if constexpr (std::is_base_of_v<MessageClip, T>)
        reorder (c, target, index, [&target, index] (Controller::Listener& l) { l.messageClipMoved (&target, index, target.getLaneChoice()); });
    else
        static_assert (std::is_void_v<T>, "no move operation for this class");

    // Signatures and tags that change their owner are moved as copies: follow the copy,
    // which the new owner appended, so that undo can bring it back.
    if (item.get() == nullptr && parent != nullptr)
    {
        // The appended copy is the last entry: if the parent now has three strings, it is the one
        // at index 2.
        if constexpr (std::is_base_of_v<TypeTagString, T>)
            item = parent->getTypeTagString (parent->getNumTypeTagStrings() - 1);
        else if constexpr (std::is_base_of_v<TypeTag, T>)
            item = parent->getTypeTag (parent->getNumTypeTags() - 1);
    }
}

template <typename T, typename Parent>
bool MoveComponent<T, Parent>::move()
{
    auto* target = dynamic_cast<T*> (item.get());
    auto* parent = dynamic_cast<Parent*> (newParent.get());

    if (target == nullptr || getController() == nullptr || (newParentGiven && parent == nullptr))
        return true;

    const juce::ScopedLock ml (getController()->getModelLock());
    // Recorded on every perform, so undo after a redo returns to where the item stood just before
    // that redo.
    auto* formerParent = ownerOf<Parent> (*target);
    oldParent = formerParent;
    oldParentFound = formerParent != nullptr;
    oldIndex = indexInList (*target);
    oldName = target->getName();

    moveTo (*target, parent, newIndex);

    // Read through item, since target may be gone. moveBack compares this name with the old one to
    // see whether the move renamed the item.
    if (auto* moved = dynamic_cast<T*> (item.get()))
        newName = moved->getName();

    return true;
}

template <typename T, typename Parent>
bool MoveComponent<T, Parent>::moveBack()
{
    auto* target = dynamic_cast<T*> (item.get());
    // oldParentFound distinguishes an owner that has been deleted, where undo does nothing, from
    // an item that had no such owner, where a null parent is passed on.
    auto* parent = dynamic_cast<Parent*> (oldParent.get());

    if (target == nullptr || getController() == nullptr || (oldParentFound && parent == nullptr))
        return true;

    const juce::ScopedLock ml (getController()->getModelLock());
    moveTo (*target, parent, oldIndex);

    // The move back may have made another copy, so the old pointer cannot be trusted here.
    target = dynamic_cast<T*> (item.get());

    if (target == nullptr)
        return true;

    // A move into another list appends: put the item back at its former place too.
    if (oldIndex >= 0 && indexInList (*target) != oldIndex && ownerOf<Parent> (*target) == parent)
    {
        // Example: an item from index 4 comes back appended at index 6; 6 differs from 4 and the
        // owner is right, so this second move within the list brings it to 4. With a null parent
        // the owner test compares null with null, so top-level items are corrected too.
        moveTo (*target, parent, oldIndex);
        target = dynamic_cast<T*> (item.get());
    }

    // Done last, on the object that finally stands in the list, so the name is not lost with a
    // replaced one.
    if (target != nullptr && oldName != newName)
        target->setName (oldName);

    return true;
}

// These are the pairs other source files can link against, as the templates are defined here. A
// new class needs a line here and a branch in moveTo.
template class MoveComponent<Node, Node>;
template class MoveComponent<MidiNode, Node>;
template class MoveComponent<Address, Address>;
template class MoveComponent<TypeTagString, Node>;
template class MoveComponent<TypeTag, TypeTagString>;
template class MoveComponent<Location, Location>;
template class MoveComponent<MappingEntity, MappingEntity>;
template class MoveComponent<PresetBase, PresetBase>;
template class MoveComponent<ClipLane, ClipLane>;
template class MoveComponent<MessageClip, MessageClip>;
