/*
 * Swaps the message clip of a keyframe and remembers the one it replaces.
 */
#include "SetMessageClip.h"
#include "../../Model/TimelineLanes/ClipKeyframe.h"
#include "../../Model/TimelineLanes/MessageClip.h"

SetMessageClip::SetMessageClip (Controller* c, ClipKeyframe* k, MessageClip* clip)
    : UndoableOperation (c), keyframe (k), assigned (clip)
{
    setFunctions ([this] { return assign(); }, [this] { return putBack(); });
}

SetMessageClip::~SetMessageClip() = default;

// Gives null once the keyframe is gone, which makes both directions do nothing.
ClipKeyframe* SetMessageClip::getKeyframe() const { return dynamic_cast<ClipKeyframe*> (keyframe.get()); }

bool SetMessageClip::assign()
{
    if (auto* k = getKeyframe())
    {
        // Read at each perform, so undo after a redo returns to the clip found at that redo.
        previous = k->getMessageClip();
        k->setMessageClip (assigned.get());
    }

    return true;
}

bool SetMessageClip::putBack()
{
    if (auto* k = getKeyframe())
        k->setMessageClip (previous.get());

    return true;
}
