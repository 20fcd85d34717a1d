#pragma once

#include "PresetRunningPairBase.h"

class AddressInstance;
class AiPresetTuple;
class TypeTagInstance;

/** Drives one type-tag instance: its "Value" in mode 1, its "MessageValue" otherwise
    (which lets the address instance send). Numbers on a "Continuous" node move along
    the ease curve; texts, blobs, flags and the like, and every value of a "Discreet"
    node, jump to the target at the end of the run.

    A step never touches the instance itself: it reads the current value and posts the
    new one to the controller thread, which sets it under the model lock. */
class TtiPresetRunningPair final : public PresetRunningPairBase,
                                   public Comp::Component::Listener
{
public:
    TtiPresetRunningPair (const juce::String& name, TypeTagInstance* instance, const juce::var& target,
                          Controller* controller, int continuity, int mode);
    ~TtiPresetRunningPair() override;

    void start (juce::int64 startTime, juce::int64 duration, juce::int64 offset) override;
    bool hasSameTarget (const PresetRunningPairBase& other) const override;
    void takeOver (const PresetRunningPairBase& other) override;
    void setAnimationPoint (double fraction, bool flag, bool final) override;
    const void* getTargetKey() const override { return instance.get(); }

    void willBeDeleted (Comp::Component* component) override;

    TypeTagInstance* getTypeTagInstance() const;
    const juce::var& getTarget() const noexcept     { return target; }
    const juce::var& getStartValue() const noexcept { return startValue; }
    /** Set after start by a glide between recorded values. */
    void setStartValue (const juce::var& value)     { startValue = value; }
    void setTarget (const juce::var& value)         { target = value; }
    int getMode() const noexcept                    { return mode; }
    int getContinuity() const noexcept              { return continuity; }

    /** Whether values of this type character jump instead of moving. */
    static bool jumps (const juce::String& type);

private:
    juce::var readCurrentValue() const;
    void setOnInstance (const juce::var& value);
    bool movesGradually() const;
    void listenToInstance();
    void stopListeningToInstance();

    juce::WeakReference<TypeTagInstance> instance;
    juce::var target, startValue;
    int continuity;
    int mode;
};

/** One pair per value the tuple holds for the instance, in type-tag order, with the
    continuity of the instance's node; none without a tuple. */
PresetRunningPairBase::List createTtiRunningPairs (AddressInstance* instance, AiPresetTuple* tuple,
                                                   Controller* controller, int mode);
