/*
 * Works directly on the clip lane, without the controller: remove detaches the editing lane and
 * holds it, restore releases it to the same clip lane at the recorded index.
 */
#include "DeleteTtsEditingLane.h"
#include "../../Model/TimelineLanes/ClipLane.h"
#include "../../Model/TimelineLanes/TtsEditingLane.h"

DeleteTtsEditingLane::DeleteTtsEditingLane (Controller* c, TtsEditingLane* l)
    : UndoableOperation (c), lane (l)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteTtsEditingLane::~DeleteTtsEditingLane() = default;

bool DeleteTtsEditingLane::remove()
{
    auto* l = lane.get();

    if (l == nullptr || held != nullptr)
        return true;

    // Looked up on each perform rather than at construction, so a redo uses the clip lane the
    // editing lane belongs to by then.
    clipLane = l->getClipLane();
    auto* target = clipLane.get();
    auto* list = target != nullptr ? target->getChild (ClipLane::editingLanesList) : nullptr;
    const int position = list != nullptr ? list->indexOfChild (l) : -1;

    if (position < 0)
        return true;

    index = position;
    target->removeEditingLane (l);
    held.reset (l);
    return true;
}

bool DeleteTtsEditingLane::restore()
{
    // When the clip lane is gone nothing is released, and the editing lane stays with the command.
    if (auto* target = clipLane.get(); target != nullptr && held != nullptr)
        target->addEditingLane (held.release(), index);

    return true;
}
