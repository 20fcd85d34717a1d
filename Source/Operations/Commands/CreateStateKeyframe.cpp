/*
 * Undoable placing of a state keyframe on a timeline lane. The constructor builds the keyframe,
 * stamps its time and fixes its index; add and remove then pass ownership between held and the
 * lane through the HeldKeyframes helpers.
 */
#include "CreateStateKeyframe.h"
#include "HeldKeyframes.h"
#include "../../Model/Presets/PresetBase.h"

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
    // Worked out once from the lane as it is now, and -1 without a lane. A redo uses this stored
    // index again.
    index = l != nullptr ? l->getIndexOfNextKeyframe (time) : -1;
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

CreateStateKeyframe::~CreateStateKeyframe() = default;

StateKeyframe* CreateStateKeyframe::getKeyframe() const { return dynamic_cast<StateKeyframe*> (keyframe.get()); }

bool CreateStateKeyframe::add()
{
    // The set-up reads the weak references when it is called, so a preset or target destroyed
    // since construction is set as null.
    HeldKeyframes::putOnLane (lane.get(), held, index, [this] (StateKeyframe& k)
    {
        k.getTimeValue() = juce::var (time);
        k.setTargetMode (scope);
        k.setPreset (dynamic_cast<PresetBase*> (preset.get()));
        k.setTarget (target.get());
        k.setActionOnEnd (actionOnEnd);
    });

    return true;
}

bool CreateStateKeyframe::remove()
{
    HeldKeyframes::takeOffLane (lane.get(), getKeyframe(), held);
    return true;
}
