/*
 * Ties a stretch of lane time to a message clip and keeps that tie valid when the clip goes away.
 * The keyframe listens to the clip it currently holds; setMessageClip moves that registration
 * along with the weak reference, and the destructor ends it. When the clip is removed from the
 * model, willBeDeleted pushes a command, so that the change can be undone.
 */
#include "ClipKeyframe.h"
#include "MessageClip.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/SetMessageClip.h"
#include "../../Patterns/ScopedLockingValueSource.h"
#include "../../Patterns/Visitor/Visitor.h"
#include "../../Program/Controller.h"

ClipKeyframe::ClipKeyframe (const juce::String& name, Controller* c)
    : KeyframeBase (name, c),
      startInRecording (ScopedLockingValueSource::makeValue (juce::int64 { 0 })),
      duration (ScopedLockingValueSource::makeValue (juce::int64 { defaultDuration })),
      auxiliary (ScopedLockingValueSource::makeValue())
{
}

ClipKeyframe::~ClipKeyframe()
{
    notifyWillBeDeleted();

    if (auto* m = clip.get())
        m->removeListener (static_cast<Comp::Component::Listener*> (this));
}

juce::XmlElement* ClipKeyframe::accept (Visitor& visitor) { return visitor.visit (*this); }

void ClipKeyframe::setMessageClip (MessageClip* newClip)
{
    // The old clip must be let go before the reference is overwritten, or the keyframe would stay
    // registered with a clip it can no longer reach.
    if (auto* old = clip.get())
        old->removeListener (static_cast<Comp::Component::Listener*> (this));

    clip = newClip;

    if (newClip != nullptr)
        newClip->addListener (static_cast<Comp::Component::Listener*> (this));

    // Sent after the swap, so a listener that asks for the clip gets the new one.
    callListeners ([] (KeyframeBase::Listener& l) { l.keyframeChanged(); });
}

MessageClip* ClipKeyframe::getMessageClip() const { return clip.get(); }

juce::int64 ClipKeyframe::getStartInRecording() const { return static_cast<juce::int64> (startInRecording.getValue()); }
juce::int64 ClipKeyframe::getDuration() const         { return static_cast<juce::int64> (duration.getValue()); }

bool ClipKeyframe::contains (juce::int64 t) const
{
    const auto start = getTime();
    // With time 1000 and duration 3000, 1001 to 3999 are inside, while 1000 and 4000 are not.
    return start < t && t < start + getDuration();
}

void ClipKeyframe::willBeDeleted (Comp::Component* component)
{
    auto* c = getController();
    auto* played = clip.get();

    // Only a removal of the clip can be undone; a clip destroyed outright takes nothing along.
    if (c == nullptr || played == nullptr || component != static_cast<Comp::Component*> (played)
        || ! played->isDeleted() || c->getCommandManager().isUndoRedoInProgress())
        return;

    c->getCommandManager().push (std::make_unique<SetMessageClip> (c, this));
}

juce::Value* ClipKeyframe::getValue (int) { return &auxiliary; }
