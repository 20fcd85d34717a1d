/*
 * Moves one type-tag instance from the value it has at the start to a target value. start and
 * takeOver read the start value, setAnimationPoint works out the value for each step, and
 * setOnInstance posts it as a message that writes it later. The instance is held by weak reference
 * and listened to, so the pair can outlive it and asks for its own deletion when the instance is
 * removed. The mode picks the property, and reading and writing have to agree on it.
 */
#include "TtiPresetRunningPair.h"
#include "AiPresetTuple.h"
#include "../AddressInstance.h"
#include "../Node.h"
#include "../TypeTagInstance.h"
#include "../../Operations/ValueMessageWrapper.h"
#include "../../Program/Controller.h"

namespace
{
    /** Same type and same value: the model's notion of an unchanged write. */
    bool isSameValue (const juce::var& a, const juce::var& b)
    {
        return a.hasSameTypeAs (b) && a == b;
    }
}

TtiPresetRunningPair::TtiPresetRunningPair (const juce::String& name, TypeTagInstance* tti, const juce::var& targetValue,
                                            Controller* c, int continuityCode, int pairMode)
    : PresetRunningPairBase (name, c),
      instance (tti),
      target (targetValue),
      continuity (continuityCode),
      mode (pairMode)
{
    listenToInstance();
}

TtiPresetRunningPair::~TtiPresetRunningPair()
{
    notifyWillBeDeleted();
    stopListeningToInstance();
}

void TtiPresetRunningPair::listenToInstance()
{
    if (auto* tti = instance.get())
        tti->addListener (static_cast<Comp::Component::Listener*> (this));
}

void TtiPresetRunningPair::stopListeningToInstance()
{
    if (auto* tti = instance.get())
        tti->removeListener (static_cast<Comp::Component::Listener*> (this));
}

TypeTagInstance* TtiPresetRunningPair::getTypeTagInstance() const { return instance.get(); }

bool TtiPresetRunningPair::jumps (const juce::String& type)
{
    return type == "s" || type == "N" || type == "I" || type == "B" || type == "b" || type == "t";
}

juce::var TtiPresetRunningPair::readCurrentValue() const
{
    auto* tti = instance.get();

    if (tti == nullptr)
        return {};

    return mode == 1 ? tti->getValueObject().getValue() : tti->getMessageValue();
}

void TtiPresetRunningPair::start (juce::int64 runStart, juce::int64 newDuration, juce::int64 newOffset)
{
    setFinished (false);
    setOffset (newOffset);
    // The old elapsed time is passed through unchanged; the next step computes it anew from the
    // start time.
    setTiming (runStart, getElapsedTime(), newDuration);
    startValue = readCurrentValue();
}

bool TtiPresetRunningPair::hasSameTarget (const PresetRunningPairBase& other) const
{
    auto* pair = dynamic_cast<const TtiPresetRunningPair*> (&other);
    // The mode is not compared, so pairs that drive different properties of one instance count as
    // the same target. Two pairs whose instances are both gone also match.
    return pair != nullptr && pair->instance.get() == instance.get();
}

void TtiPresetRunningPair::takeOver (const PresetRunningPairBase& other)
{
    auto* pair = dynamic_cast<const TtiPresetRunningPair*> (&other);

    if (pair == nullptr)
        return;

    // Start time, elapsed time, duration, target and mode come from the other pair; the offset and
    // the continuity stay this pair's own.
    setTiming (pair->getStartTime(), pair->getElapsedTime(), pair->getDuration());
    target = pair->target;
    mode = pair->mode;
    startValue = readCurrentValue();
}

bool TtiPresetRunningPair::movesGradually() const
{
    auto* tti = instance.get();
    auto* tag = tti != nullptr ? tti->getTypeTag() : nullptr;
    // Without a type tag the type is empty, which jumps does not list, so duration and continuity
    // alone decide.
    const auto type = tag != nullptr ? tag->getType() : juce::String();
    return ! jumps (type) && getDuration() >= 1 && continuity != Node::discrete;
}

void TtiPresetRunningPair::setAnimationPoint (double fraction, bool, bool final)
{
    if (instance.get() == nullptr)
        return;

    if (! movesGradually())
    {
        // A jumping value ignores every step before the last. The target is then posted even if
        // the instance already holds it, unlike the end of a gradual move.
        if (final)
        {
            startValue = target;
            setOnInstance (target);
        }

        return;
    }

    const auto current = readCurrentValue();

    // The end arrives as the target itself, so it keeps the target's type (an int stays an int).
    if (final)
    {
        // The type counts here as well: if the instance holds 1.0 and the target is the int 1, the
        // target is still posted.
        if (! isSameValue (current, target))
            setOnInstance (target);

        return;
    }

    // From 10 to 20, at a point where the curve's height is 0.25, this gives 12.5.
    const juce::var moved (interpolate (static_cast<double> (startValue), static_cast<double> (target), fraction));

    // Skips steps that would not change the value. This comparison ignores the numeric type, so
    // 5.0 is not posted over an int 5.
    if (! (moved == current))
        setOnInstance (moved);
}

void TtiPresetRunningPair::setOnInstance (const juce::var& value)
{
    auto* c = getController();

    if (c == nullptr)
        return;

    // The message may run after this pair is gone, since the runner deletes a pair right after its
    // final step. The callback therefore captures a weak reference and a copy of the mode, never
    // the pair itself.
    juce::WeakReference<TypeTagInstance> driven (instance);
    const int setMode = mode;

    c->postMessageAndNotify (new ValueMessageWrapper (c, value, [driven, setMode] (juce::var v, bool)
    {
        auto* tti = driven.get();

        // The instance may have been destroyed or marked deleted between posting and running; then
        // nothing is written.
        if (tti == nullptr || tti->isDeleted())
            return false;

        if (setMode == 1)
            tti->setValue (v, false);
        else
            tti->setMessageValue (v);

        return true;
    }));
}

void TtiPresetRunningPair::willBeDeleted (Comp::Component* component)
{
    if (component == nullptr || component != static_cast<Comp::Component*> (instance.get()))
        return;

    // Only a removal can be undone; a target destroyed outright (its model torn down, a
    // read tree discarded) just leaves, and its weak reference empties by itself.
    if (! component->isDeleted())
        return;

    // The callbacks may run when the pair no longer exists, so they reach it through a weak
    // reference and do nothing once that is empty.
    juce::WeakReference<Comp::Component> self (this);
    const auto follow = [self] (bool listen)
    {
        if (auto* pair = dynamic_cast<TtiPresetRunningPair*> (self.get()))
        {
            if (listen)
                pair->listenToInstance();
            else
                pair->stopListeningToInstance();
        }
    };

    // The two callbacks are opposites, as an undoable deletion needs: one stops listening to the
    // instance, the other takes it up again.
    requestDeletion ([follow] { follow (false); }, [follow] { follow (true); });
}

//==============================================================================
PresetRunningPairBase::List createTtiRunningPairs (AddressInstance* instance, AiPresetTuple* tuple,
                                                   Controller* controller, int mode)
{
    PresetRunningPairBase::List pairs;

    if (instance == nullptr)
        return pairs;

    auto* node = instance->getNode();
    const int continuity = node != nullptr ? node->getContinuity() : 0;

    if (tuple == nullptr)
        return pairs;

    const auto values = tuple->getValuesCopy();
    // The shorter side decides: three values for an instance with two type tags give two pairs,
    // and the third value is left out.
    const int count = juce::jmin (values.size(), instance->getNumTypeTagInstances());

    for (int i = 0; i < count; ++i)
        pairs.push_back (std::make_unique<TtiPresetRunningPair> ("RP", instance->getTypeTagInstance (i), values.getReference (i),
                                                                 controller, continuity, mode));

    return pairs;
}
