/*
 * Makes a clip lane on the model's global transport, or with a null transport when there is no
 * model, and passes its ownership between command and model.
 */
#include "AddClipLane.h"
#include "../../Model/Model.h"
#include "../../Model/TimelineLanes/ClipLane.h"

AddClipLane::AddClipLane (Controller* c, Address* address)
    : UndoableOperation (c)
{
    auto* model = c->getModel();
    held = std::make_unique<ClipLane> ("RecordingLane", c, model != nullptr ? model->getGlobalTransport() : nullptr,
                                       address, true);
    lane = held.get();
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

AddClipLane::~AddClipLane() = default;

ClipLane* AddClipLane::getLane() const { return lane.get(); }

bool AddClipLane::add()
{
    if (held != nullptr)
        getController()->addClipLane (held.release());

    return true;
}

bool AddClipLane::remove()
{
    // The lane is claimed back only when removeClipLane returns 0 or more; after a negative result
    // held stays empty.
    if (auto* l = lane.get(); l != nullptr && held == nullptr && getController()->removeClipLane (l) >= 0)
        held.reset (l);

    return true;
}
