#include "DeleteClipLane.h"
#include "HeldObjects.h"
#include "../../Model/TimelineLanes/ClipLane.h"

DeleteClipLane::DeleteClipLane (Controller* c, ClipLane* l)
    : UndoableOperation (c), lane (l)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteClipLane::~DeleteClipLane() = default;

bool DeleteClipLane::remove()
{
    auto* l = lane.get();

    if (l == nullptr || held != nullptr)
        return true;

    const int at = getController()->removeClipLane (l);

    if (at >= 0)
    {
        index = at;
        held.reset (l);
    }

    return true;
}

bool DeleteClipLane::restore()
{
    if (held != nullptr)
        HeldObjects::putBack (held, [this] (ClipLane* l) { getController()->addClipLane (l, index); });

    return true;
}
