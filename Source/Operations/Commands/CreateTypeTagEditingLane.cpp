/*
 * Undoable adding of one type tag's sub-lane to its parent editing lane. The sub-lane is built and
 * bound in the constructor, so add and remove only move ownership between held and the parent, and
 * a redo brings back the same object.
 */
#include "CreateTypeTagEditingLane.h"
#include "../../Model/TimelineLanes/TtsEditingLane.h"
#include "../../Model/TimelineLanes/TypeTagEditingLane.h"

// In the class held is declared before lane, so it is already built when lane takes its pointer.
CreateTypeTagEditingLane::CreateTypeTagEditingLane (Controller* c, TypeTag* tag, TtsEditingLane* parentLane,
                                                    GlobalTransport* transport)
    : UndoableOperation (c),
      typeTag (tag),
      parent (parentLane),
      held (std::make_unique<TypeTagEditingLane> ("TT Editing Lane", c, transport, true)),
      lane (held.get())
{
    // Address and string are read from the parent at this moment; add does not read them again.
    if (parentLane != nullptr)
    {
        held->setAddress (parentLane->getAddress());
        held->setTypeTag (parentLane->getTypeTagString(), tag);
    }

    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

CreateTypeTagEditingLane::~CreateTypeTagEditingLane() = default;

TypeTagEditingLane* CreateTypeTagEditingLane::getLane() const { return lane.get(); }

bool CreateTypeTagEditingLane::add()
{
    if (auto* p = parent.get(); p != nullptr && held != nullptr)
        p->insertTypeTagEditingLane (held.release());

    return true;
}

bool CreateTypeTagEditingLane::remove()
{
    auto* p = parent.get();
    auto* made = lane.get();

    auto* list = p != nullptr ? p->getTypeTagEditingLaneList() : nullptr;

    if (list == nullptr || made == nullptr || held != nullptr || list->indexOfChild (made) < 0)
        return true;

    // The parent must let go first, so that held becomes the sole owner.
    p->removeTypeTagEditingLane (made);
    held.reset (made);
    return true;
}
