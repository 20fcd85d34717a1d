/*
 * Stores one captured message as passive data: setMessage fills all fields in one go, and the
 * single setters replace one field each. None of them locks or notifies, so a caller changing a
 * message in a take that may be playing has to hold the recorder lock itself.
 */
#pragma once

#include "../../Patterns/Composite/Leaf.h"
#include "../Location.h"

/** One captured message of a take: its arguments, type tags, the index of its address
    pattern in the take's address table and its times. */
class RecorderMessage final : public Comp::Leaf
{
public:
    RecorderMessage (const juce::String& name, Controller* controller);
    RecorderMessage (const RecorderMessage& other);
    ~RecorderMessage() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    void setMessage (const juce::String& typeTags, const juce::Array<juce::var>& values,
                     juce::int64 messageTimeTag, juce::int64 recordingTime, int addressIndex, Location* location);

    const juce::String& getTypeTags() const noexcept            { return typeTags; }
    const juce::Array<juce::var>& getValues() const noexcept    { return values; }
    /* Only meaningful together with the take that holds the message, because the pattern text
       lives in that take's table. */
    int getAddressIndex() const noexcept                         { return addressIndex; }
    juce::int64 getMessageTimeTag() const noexcept               { return messageTimeTag; }
    juce::int64 getRecordingTime() const noexcept                { return recordingTime; }
    /* Null if no location was set or if the location has since been destroyed, so check it before
       use. */
    Location* getLocation() const                                { return location.get(); }
    void setLocation (Location* l)                               { location = l; }

    void setTypeTags (const juce::String& t)                    { typeTags = t; }
    void setValues (const juce::Array<juce::var>& v)             { values = v; }
    void setAddressIndex (int index)                             { addressIndex = index; }
    void setMessageTimeTag (juce::int64 t)                       { messageTimeTag = t; }
    void setRecordingTime (juce::int64 t)                        { recordingTime = t; }

private:
    juce::Array<juce::var> values;
    juce::String typeTags;
    int addressIndex = 0;
    /* Playback length is worked out from recordingTime differences between messages;
       messageTimeTag plays no part in that. */
    juce::int64 messageTimeTag = 0, recordingTime = 0;
    /* Weak because the message does not own its location and may outlive it. */
    juce::WeakReference<Location> location;

    JUCE_DECLARE_WEAK_REFERENCEABLE (RecorderMessage)
    RecorderMessage& operator= (const RecorderMessage&) = delete;
};
