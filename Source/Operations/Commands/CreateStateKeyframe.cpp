#include "CreateStateKeyframe.h"
#include "../../Model/Presets/PresetBase.h"
#include "../../Model/TimelineLanes/TimelineLane.h"

CreateStateKeyframe::CreateStateKeyframe (Controller* c, juce::int64 t, PresetScope s, PresetBase* p,
                                          Comp::Component* targetComponent, StateKeyframe::ActionOnEnd action,
                                          TimelineLane* l)
    : UndoableOperation (c),
      held (std::make_unique<StateKeyframe> ("StateKey", c)),
      keyframe (held.get()),
      lane (l),
      preset (p),
      target (targetComponent),
      time (t),
      scope (s),
      actionOnEnd (action)
{
    held->getTimeValue() = juce::var (time);
    held->listenToTime();
    index = l != nullptr ? l->getIndexOfNextKeyframe (time) : -1;
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

CreateStateKeyframe::~CreateStateKeyframe() = default;

StateKeyframe* CreateStateKeyframe::getKeyframe() const { return dynamic_cast<StateKeyframe*> (keyframe.get()); }

bool CreateStateKeyframe::add()
{
    auto* l = dynamic_cast<TimelineLane*> (lane.get());

    if (l == nullptr || held == nullptr)
        return true;

    held->getTimeValue() = juce::var (time);
    held->setTargetMode (scope);
    held->setPreset (dynamic_cast<PresetBase*> (preset.get()));
    held->setTarget (target.get());
    held->setActionOnEnd (actionOnEnd);
    l->addKeyframe (held.release(), index, false);
    return true;
}

bool CreateStateKeyframe::remove()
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
