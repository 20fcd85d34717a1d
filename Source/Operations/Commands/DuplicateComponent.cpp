/*
 * Puts a ready-made copy into the model and takes it out again, choosing the controller call at
 * compile time from the copy's class. held doubles as the state: it is set while the command owns
 * the copy and null while the model does. Both directions change ownership under the model lock,
 * and the explicit instantiations at the end fix which class pairs exist.
 */
#include "DuplicateComponent.h"
#include "../../Model/Address.h"
#include "../../Model/Location.h"
#include "../../Model/Namespaces/DmxNode.h"
#include "../../Model/Namespaces/DmxNodeRoot.h"
#include "../../Model/Namespaces/MidiNode.h"
#include "../../Model/Namespaces/MidiNodeRoot.h"
#include "../../Model/Node.h"
#include "../../Model/TypeTag.h"
#include "../../Model/TypeTagString.h"
#include "../../Program/Controller.h"

#include <type_traits>

namespace
{
    /** Roots and locations live directly in the model; they take no parent. */
    template <typename T>
    constexpr bool isTopLevelKind = std::is_base_of_v<NodeRoot, T> || std::is_base_of_v<MidiNodeRoot, T>
                                    || std::is_base_of_v<DmxNodeRoot, T> || std::is_base_of_v<Location, T>;
}

// Ownership of the copy starts here, before any insertion. parentGiven records that a parent was
// asked for, because the weak reference alone cannot tell a parent deleted since from one that was
// never given. For the top-level kinds it stays false, so a target passed for them cannot block
// the insertion.
template <typename T, typename Parent>
DuplicateComponent<T, Parent>::DuplicateComponent (Controller* c, T* made, Parent* target, int)
    : UndoableOperation (c),
      copy (made),
      parent (target),
      parentGiven (target != nullptr && ! isTopLevelKind<T>),
      held (made)
{
    setFunctions ([this] { return insert(); }, [this] { return remove(); });
}

template <typename T, typename Parent>
DuplicateComponent<T, Parent>::~DuplicateComponent()
{
    // A copy out of the model dies under the model lock, like every deletion.
    if (held != nullptr && getController() != nullptr)
    {
        // held is emptied inside this block, while the lock is taken; left to the member's own
        // destructor, the copy would be deleted after the lock was released.
        const juce::ScopedLock ml (getController()->getModelLock());
        held.reset();
    }
}

template <typename T, typename Parent>
T* DuplicateComponent<T, Parent>::getCopy() const
{
    // The weak reference is to the component base class, so the cast recovers the real type; it
    // gives null once the copy is deleted.
    return dynamic_cast<T*> (copy.get());
}

template <typename T, typename Parent>
bool DuplicateComponent<T, Parent>::insert()
{
    // An address may go in with a null target, which places it at the top level, but not when a
    // parent was given and has since been deleted.
    auto* item = getCopy();
    auto* target = dynamic_cast<Parent*> (parent.get());
    auto* c = getController();

    // Only a copy the command holds goes in; a parent that went takes nothing.
    if (item == nullptr || c == nullptr || held.get() != item || (parentGiven && target == nullptr))
        return true;

    // Everything but the top-level kinds needs the parent it goes under.
    if constexpr (! isTopLevelKind<T>)
        if (target == nullptr && ! std::is_base_of_v<Address, T>)
            return true;

    const juce::ScopedLock ml (c->getModelLock());
    // Let go before the add call, so that the model and held do not both own the copy.
    held.release();

    // The root kinds are nodes as well, so their tests must come before the Node test, which would
    // otherwise catch them. index keeps its initial -1 throughout.
    if constexpr (std::is_base_of_v<NodeRoot, T>)
        c->addNodeRoot (item, index);
    else if constexpr (std::is_base_of_v<MidiNodeRoot, T>)
        c->addMidiNodeRoot (item, index);
    else if constexpr (std::is_base_of_v<DmxNodeRoot, T>)
        c->addDmxNodeRoot (item, index);
    else if constexpr (std::is_base_of_v<Location, T>)
        c->addLocation (item, index);
    else if constexpr (std::is_base_of_v<Node, T>)
        c->addNode (item, target, index);
    else if constexpr (std::is_base_of_v<TypeTagString, T>)
        c->addTypeTagString (item, target);
    else if constexpr (std::is_base_of_v<TypeTag, T>)
        c->addTypeTag (item, target);
    else if constexpr (std::is_base_of_v<Address, T>)
        c->addAddress (item, dynamic_cast<Address*> (static_cast<Comp::Component*> (target)), index);
    else
        static_assert (std::is_void_v<T>, "no insert operation for this class");

    return true;
}

template <typename T, typename Parent>
bool DuplicateComponent<T, Parent>::remove()
{
    auto* item = getCopy();
    auto* c = getController();

    // A copy that another command took out belongs to that one.
    if (item == nullptr || c == nullptr || held != nullptr || item->isDeleted())
        return true;

    const juce::ScopedLock ml (c->getModelLock());

    // One Node branch serves plain nodes and roots here, unlike in insert. The static_assert
    // depends on T, so it fires only for an instantiated class that matches no branch.
    if constexpr (std::is_base_of_v<Node, T>)
        c->removeNode (item);   // the roots too; the addresses it names are not needed
    else if constexpr (std::is_base_of_v<Location, T>)
        c->removeLocation (item);
    else if constexpr (std::is_base_of_v<TypeTagString, T>)
        c->removeTypeTagString (item, false);
    else if constexpr (std::is_base_of_v<TypeTag, T>)
        c->removeTypeTag (item, false);
    else if constexpr (std::is_base_of_v<Address, T>)
        c->removeAddress (item);
    else
        static_assert (std::is_void_v<T>, "no remove operation for this class");

    // Holding the copy again is what lets a later insert pass its ownership check.
    held.reset (item);
    return true;
}

// The member templates are defined in this source file, so other files can link only against the
// pairs listed here. A new kind needs a line here and a branch in both insert and remove.
template class DuplicateComponent<Node, Node>;
template class DuplicateComponent<MidiNode, Node>;
template class DuplicateComponent<DmxNode, Node>;
template class DuplicateComponent<TypeTagString, Node>;
template class DuplicateComponent<TypeTag, TypeTagString>;
template class DuplicateComponent<Address, Comp::Component>;
template class DuplicateComponent<NodeRoot, Comp::Component>;
template class DuplicateComponent<MidiNodeRoot, Comp::Component>;
template class DuplicateComponent<DmxNodeRoot, Comp::Component>;
template class DuplicateComponent<Location, Comp::Component>;
