#include "SetMessageClip.h"
#include "../../Model/TimelineLanes/ClipKeyframe.h"
#include "../../Model/TimelineLanes/MessageClip.h"

SetMessageClip::SetMessageClip (Controller* c, ClipKeyframe* k)
    : UndoableOperation (c), keyframe (k)
{
    setFunctions ([this] { return takeOff(); }, [this] { return putBack(); });
}

SetMessageClip::~SetMessageClip() = default;

ClipKeyframe* SetMessageClip::getKeyframe() const { return dynamic_cast<ClipKeyframe*> (keyframe.get()); }

bool SetMessageClip::takeOff()
{
    if (auto* k = getKeyframe())
    {
        previous = k->getMessageClip();
        k->setMessageClip (nullptr);
    }

    return true;
}

bool SetMessageClip::putBack()
{
    if (auto* k = getKeyframe())
        k->setMessageClip (previous.get());

    return true;
}
