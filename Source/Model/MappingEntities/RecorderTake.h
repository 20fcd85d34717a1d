#pragma once

#include "../../Patterns/Composite/Composite.h"
#include "../Location.h"
#include "RecorderMessage.h"

/** One recording of a recorder: the captured messages in "RecordedMessages", the
    locations they came from in "Locations", the table of their address patterns and
    the playback range (current, start, end, in milliseconds of recording time).

    The recorder fills and plays the take under its own lock (Recorder::getRecorderLock); the
    take's reaction to a deleted location takes the same lock. */
class RecorderTake final : public Comp::Composite,
                           public Comp::Component::Listener
{
public:
    RecorderTake (const juce::String& name, Controller* controller, bool createCollections);
    RecorderTake (const RecorderTake& other);
    ~RecorderTake() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    void addMessage (RecorderMessage* message);
    void addLocation (Location* location);
    int getNumMessages() const;
    RecorderMessage* getMessage (int index) const;
    int getNumLocations() const;
    Location* getLocation (int index) const;
    bool hasLocation (Location* location) const;

    /** Recording time of the last message minus that of the first; 0 without messages. */
    juce::int64 getDuration() const;

    juce::StringArray& getAddressTable() noexcept             { return addressTable; }
    const juce::StringArray& getAddressTable() const noexcept { return addressTable; }

    juce::Value& getCurrentValue() noexcept { return current; }
    juce::Value& getStartValue() noexcept   { return start; }
    juce::Value& getEndValue() noexcept     { return end; }
    juce::int64 getCurrent() const          { return (juce::int64) current.getValue(); }
    juce::int64 getStart() const            { return (juce::int64) start.getValue(); }
    juce::int64 getEnd() const              { return (juce::int64) end.getValue(); }

    const juce::String& getTimeOfRecording() const noexcept { return timeOfRecording; }
    void setTimeOfRecording (const juce::String& text)      { timeOfRecording = text; }

    void attachToLocations();
    void detachFromLocations();

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;

private:
    Comp::Component* messageList() const;
    Comp::Component* locationList() const;
    void removeMessagesOf (Location* location);

    juce::Value current, start, end;
    juce::String timeOfRecording;
    juce::StringArray addressTable;

    JUCE_DECLARE_WEAK_REFERENCEABLE (RecorderTake)
    RecorderTake& operator= (const RecorderTake&) = delete;
};
