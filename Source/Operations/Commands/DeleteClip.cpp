/*
 * Undoable deletion of a message clip, which passes between the model and held together with its
 * index.
 */
#include "DeleteClip.h"
#include "../../Model/TimelineLanes/MessageClip.h"
#include "../../Program/Controller.h"

DeleteClip::DeleteClip (Controller* c, MessageClip* m, LaneChoice choice)
    : UndoableOperation (c), clip (m), laneChoice (choice)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteClip::~DeleteClip() = default;

bool DeleteClip::remove()
{
    auto* m = clip.get();

    if (m == nullptr || held != nullptr)
        return true;

    const int at = getController()->removeMessageClip (m, laneChoice);

    // A clip that is not in the model is not this command's to hold.
    if (at < 0)
        return true;

    // Done only once the model has given the clip up; a clip that stays in the model keeps
    // following.
    m->stopFollowingNode();
    index = at;
    held.reset (m);
    return true;
}

bool DeleteClip::restore()
{
    if (held == nullptr)
        return true;

    auto* m = held.release();
    getController()->addMessageClip (m, laneChoice, index);
    // Following resumes after the clip is back in the model.
    m->followState();
    return true;
}
