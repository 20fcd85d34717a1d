/*
 * Undoable adding of an editing lane to a clip lane. The lane is built in the constructor but gets
 * its address, node and string only in add, so the target must be set before the command is
 * performed. Ownership alternates between held and the clip lane, while a weak reference keeps the
 * lane reachable.
 */
#include "CreateTtsEditingLane.h"
#include "../../Model/Model.h"
#include "../../Model/Node.h"
#include "../../Model/TimelineLanes/ClipLane.h"
#include "../../Model/TimelineLanes/TtsEditingLane.h"

CreateTtsEditingLane::CreateTtsEditingLane (Controller* c, ClipLane* l)
    : AssignAIBase (c, nullptr, nullptr, nullptr),
      clipLane (l)
{
    auto* model = c != nullptr ? c->getModel() : nullptr;
    held = std::make_unique<TtsEditingLane> ("TTS_Editing_Lane", c, model != nullptr ? model->getGlobalTransport() : nullptr, true);
    lane = held.get();
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

CreateTtsEditingLane::~CreateTtsEditingLane() = default;

TtsEditingLane* CreateTtsEditingLane::getLane() const { return lane.get(); }

bool CreateTtsEditingLane::add()
{
    auto* target = clipLane.get();

    if (target == nullptr || held == nullptr)
        return true;

    held->setAddress (address.get());

    // Deleting and making the sub-lanes again on a redo would orphan the commands that
    // restore them: only the first run makes them.
    if (! subLanesMade)
    {
        held->setTypeTagString (node.get(), typeTagString.get());
        subLanesMade = true;
    }
    else
    {
        // Redo path: binds the same node and string without making sub-lanes again.
        held->bindTypeTagString (node.get(), typeTagString.get());
    }

    target->addEditingLane (held.release(), -1);
    return true;
}

bool CreateTtsEditingLane::remove()
{
    auto* target = clipLane.get();
    auto* made = lane.get();

    auto* list = target != nullptr ? target->getChild (ClipLane::editingLanesList) : nullptr;

    // Takes the lane only if the clip lane's list still contains it; otherwise held could end up
    // owning a lane that belongs elsewhere.
    if (list == nullptr || made == nullptr || held != nullptr || list->indexOfChild (made) < 0)
        return true;

    target->removeEditingLane (made);
    held.reset (made);
    return true;
}
