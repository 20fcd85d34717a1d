/*
 * Builds, copies and tears down one captured message, whose fields are plain values except for a
 * weak link to its location.
 */
#include "RecorderMessage.h"
#include "../../Patterns/Visitor/Visitor.h"

RecorderMessage::RecorderMessage (const juce::String& name, Controller* c)
    : Comp::Leaf (name, c)
{
    // Creates the shared holder behind weak references up front, since JUCE otherwise makes it
    // lazily at the first WeakReference, which could then happen on any thread.
    masterReference.getSharedPointer (this);
}

RecorderMessage::RecorderMessage (const RecorderMessage& other)
    : juce::Value::Listener(),
      Comp::Leaf (other),
      values (other.values),
      typeTags (other.typeTags),
      addressIndex (other.addressIndex),
      messageTimeTag (other.messageTimeTag),
      recordingTime (other.recordingTime),
      location (other.location)
{
    masterReference.getSharedPointer (this);
}

RecorderMessage::~RecorderMessage()
{
    // Listeners are told first, while the location and values can still be read.
    notifyWillBeDeleted();
    location = nullptr;
    values.clear();
    masterReference.clear();
}

juce::XmlElement* RecorderMessage::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* RecorderMessage::clone() const              { return new RecorderMessage (*this); }

void RecorderMessage::setMessage (const juce::String& tags, const juce::Array<juce::var>& v,
                                  juce::int64 timeTag, juce::int64 time, int index, Location* l)
{
    typeTags = tags;
    values = v;
    messageTimeTag = timeTag;
    recordingTime = time;
    addressIndex = index;
    location = l;
}
