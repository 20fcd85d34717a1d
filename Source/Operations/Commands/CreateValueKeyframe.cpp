#include "CreateValueKeyframe.h"
#include "../../Model/TimelineLanes/TimelineLane.h"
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

    for (auto* value : values)
        snapshot.add (new juce::Value (value != nullptr ? value->getValue().clone() : juce::var()));

    for (auto* value : snapshot)
        held->addValue (value->getValue().clone());

    index = l != nullptr ? l->getIndexOfNextKeyframe (time) : -1;
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

CreateValueKeyframe::~CreateValueKeyframe() = default;

ValuesKeyframe* CreateValueKeyframe::getKeyframe() const { return dynamic_cast<ValuesKeyframe*> (keyframe.get()); }

bool CreateValueKeyframe::add()
{
    if (auto* l = dynamic_cast<TimelineLane*> (lane.get()); l != nullptr && held != nullptr)
        l->addKeyframe (held.release(), index, false);

    return true;
}

bool CreateValueKeyframe::remove()
{
    auto* l = dynamic_cast<TimelineLane*> (lane.get());
    auto* k = getKeyframe();

    if (l != nullptr && k != nullptr && held == nullptr && l->indexOfKeyframe (k) >= 0)
    {
        l->removeKeyframe (k, false, true);
        held.reset (k);
    }

    return true;
}
