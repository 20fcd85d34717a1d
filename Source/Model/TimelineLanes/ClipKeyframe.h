#pragma once

#include "KeyframeBase.h"
#include "../../Patterns/Composite/Component.h"

class MessageClip;

/** A message clip placed on a clip lane: it covers [time, time + duration) and plays the
    clip from "StartInRecording" on. The clip is held weakly; a removed clip leaves the
    keyframe without one, undoably. */
class ClipKeyframe final : public KeyframeBase,
                           public Comp::Component::Listener
{
public:
    static constexpr int defaultDuration = 3000;

    ClipKeyframe (const juce::String& name, Controller* controller);
    ~ClipKeyframe() override;

    juce::XmlElement* accept (Visitor& visitor) override;

    void setMessageClip (MessageClip* clip);
    MessageClip* getMessageClip() const;

    juce::Value& getStartInRecordingValue() noexcept { return startInRecording; }
    juce::Value& getDurationValue() noexcept         { return duration; }
    juce::int64 getStartInRecording() const;
    juce::int64 getDuration() const;

    /** True strictly inside the keyframe: both ends excluded. */
    bool contains (juce::int64 t) const;

    void willBeDeleted (Comp::Component* component) override;
    juce::Value* getValue (int index) override;

private:
    juce::Value startInRecording, duration, auxiliary;
    juce::WeakReference<MessageClip> clip;
};
