/*
 * Undoable deletion of a clip lane, which moves between the controller's model and held.
 */
#include "DeleteClipLane.h"
#include "../../Model/TimelineLanes/ClipLane.h"

DeleteClipLane::DeleteClipLane (Controller* c, ClipLane* l)
    : UndoableOperation (c), lane (l)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteClipLane::~DeleteClipLane() = default;

bool DeleteClipLane::remove()
{
    // A negative result means the model did not give the lane up, so held must not own it.
    if (auto* l = lane.get(); l != nullptr && held == nullptr && getController()->removeClipLane (l) >= 0)
        held.reset (l);

    return true;
}

bool DeleteClipLane::restore()
{
    if (held != nullptr)
        getController()->addClipLane (held.release());

    return true;
}
