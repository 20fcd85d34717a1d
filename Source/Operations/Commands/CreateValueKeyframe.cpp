/*
 * Undoable placing of a value keyframe on a lane. The constructor copies the values and fixes the
 * index, so later edits to the caller's values do not reach the keyframe.
 */
#include "CreateValueKeyframe.h"
#include "HeldKeyframes.h"
#include "../../Model/TimelineLanes/ValuesKeyframe.h"

CreateValueKeyframe::CreateValueKeyframe (Controller* c, juce::int64 time, const juce::OwnedArray<juce::Value>& values,
                                          TimelineLane* l)
    : UndoableOperation (c),
      held (std::make_unique<ValuesKeyframe> ("ValueKey", c)),
      keyframe (held.get()),
      lane (l)
{
    held->getTimeValue() = juce::var (time);
    held->listenToTime();

    // A null entry becomes a void value instead of being skipped, so positions hold: three entries
    // with a null second still give three values.
    for (auto* value : values)
        snapshot.add (new juce::Value (value != nullptr ? value->getValue().clone() : juce::var()));

    // Cloned a second time, so arrays or objects are not shared between snapshot and keyframe.
    for (auto* value : snapshot)
        held->addValue (value->getValue().clone());

    index = l != nullptr ? l->getIndexOfNextKeyframe (time) : -1;
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

CreateValueKeyframe::~CreateValueKeyframe() = default;

ValuesKeyframe* CreateValueKeyframe::getKeyframe() const { return dynamic_cast<ValuesKeyframe*> (keyframe.get()); }

bool CreateValueKeyframe::add()
{
    HeldKeyframes::putOnLane (lane.get(), held, index);
    return true;
}

bool CreateValueKeyframe::remove()
{
    HeldKeyframes::takeOffLane (lane.get(), getKeyframe(), held);
    return true;
}
