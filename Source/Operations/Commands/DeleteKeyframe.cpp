/*
 * Undoable deletion of a keyframe, which moves between its lane and held. The index is fixed in
 * the constructor from the keyframe's time and is not updated by remove.
 */
#include "DeleteKeyframe.h"
#include "../../Model/TimelineLanes/KeyframeBase.h"
#include "../../Model/TimelineLanes/TimelineLane.h"

DeleteKeyframe::DeleteKeyframe (Controller* c, KeyframeBase* k, TimelineLane* l)
    : UndoableOperation (c), keyframe (k), lane (l)
{
    if (k != nullptr && l != nullptr)
        index = l->getIndexOfNextKeyframe (k->getTime());

    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteKeyframe::~DeleteKeyframe() = default;

bool DeleteKeyframe::remove()
{
    auto* l = dynamic_cast<TimelineLane*> (lane.get());
    auto* k = keyframe.get();

    // A keyframe the lane does not list is left alone, since held would otherwise delete an object
    // owned elsewhere.
    if (l != nullptr && k != nullptr && held == nullptr && l->indexOfKeyframe (k) >= 0)
    {
        l->removeKeyframe (k, false, true);
        held.reset (k);
    }

    return true;
}

bool DeleteKeyframe::restore()
{
    if (auto* l = dynamic_cast<TimelineLane*> (lane.get()); l != nullptr && held != nullptr)
        l->addKeyframe (held.release(), index, false);

    return true;
}
