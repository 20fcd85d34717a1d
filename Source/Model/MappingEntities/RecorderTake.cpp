/*
 * Keeps a take as two child lists, messages and the locations they refer to, and prunes it when
 * one of those locations is deleted. Adding a location also registers the take as its listener;
 * the deletion notice then runs through willBeDeleted to removeMessagesOf, under the recorder's
 * lock if the take sits in a recorder. The getters answer null or zero while a list is absent, so
 * a take built without collections can still be queried.
 */
#include "RecorderTake.h"
#include "Recorder.h"
#include "../../Patterns/ScopedLockingValueSource.h"
#include "../../Patterns/Visitor/Visitor.h"

namespace
{
    // These positions must match the order in which the constructor adds the two lists; swapping
    // either side would make messages be looked up among the locations.
    constexpr int messageListIndex = 0;
    constexpr int locationListIndex = 1;

    juce::Value makeRangeValue() { return ScopedLockingValueSource::makeValue (juce::var (juce::int64 (0))); }
}

RecorderTake::RecorderTake (const juce::String& name, Controller* c, bool createCollections)
    : Comp::Composite (name, c),
      current (makeRangeValue()),
      start (makeRangeValue()),
      end (makeRangeValue())
{
    masterReference.getSharedPointer (this);

    if (createCollections)
    {
        addComposite ("RecordedMessages");
        addCollection ("Locations");
        attachToLocations();
        timeOfRecording = juce::Time::getCurrentTime().formatted ("%d/%m/%Y %H:%M");
    }
}

// Each range value gets a new source holding the other take's number. Copying the juce::Value
// itself would share one source, and moving the range of one take would move the other's. The
// address table comes along because message indices point into it.
RecorderTake::RecorderTake (const RecorderTake& other)
    : juce::Value::Listener(),
      Comp::Composite (other),
      Comp::Component::Listener(),
      current (ScopedLockingValueSource::makeValue (other.current.getValue())),
      start (ScopedLockingValueSource::makeValue (other.start.getValue())),
      end (ScopedLockingValueSource::makeValue (other.end.getValue())),
      timeOfRecording (other.timeOfRecording),
      addressTable (other.addressTable)
{
    masterReference.getSharedPointer (this);
}

RecorderTake::~RecorderTake()
{
    notifyWillBeDeleted();

    // A take built without collections may have no location list to detach from.
    if (getNumChildren() > locationListIndex)
        detachFromLocations();

    masterReference.clear();
}

juce::XmlElement* RecorderTake::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* RecorderTake::clone() const              { return new RecorderTake (*this); }

//==============================================================================
Comp::Component* RecorderTake::messageList() const
{
    return getNumChildren() > messageListIndex ? getChild (messageListIndex) : nullptr;
}

Comp::Component* RecorderTake::locationList() const
{
    return getNumChildren() > locationListIndex ? getChild (locationListIndex) : nullptr;
}

void RecorderTake::addMessage (RecorderMessage* message)
{
    if (auto* list = messageList())
        list->insertChild (message, -1, true);
}

void RecorderTake::addLocation (Location* location)
{
    if (auto* list = locationList(); list != nullptr && location != nullptr)
    {
        list->insertChild (location, -1, false);
        // Heard of at once, so that its deletion takes its messages along.
        location->addListener (static_cast<Comp::Component::Listener*> (this));
    }
}

int RecorderTake::getNumMessages() const
{
    auto* list = messageList();
    return list != nullptr ? list->getNumChildren() : 0;
}

RecorderMessage* RecorderTake::getMessage (int index) const
{
    auto* list = messageList();
    return list != nullptr && juce::isPositiveAndBelow (index, list->getNumChildren())
               ? dynamic_cast<RecorderMessage*> (list->getChild (index)) : nullptr;
}

int RecorderTake::getNumLocations() const
{
    auto* list = locationList();
    return list != nullptr ? list->getNumChildren() : 0;
}

Location* RecorderTake::getLocation (int index) const
{
    auto* list = locationList();
    return list != nullptr && juce::isPositiveAndBelow (index, list->getNumChildren())
               ? dynamic_cast<Location*> (list->getChild (index)) : nullptr;
}

bool RecorderTake::hasLocation (Location* location) const
{
    auto* list = locationList();
    return list != nullptr && location != nullptr && list->indexOfChild (location) >= 0;
}

juce::int64 RecorderTake::getDuration() const
{
    const int n = getNumMessages();

    if (n == 0)
        return 0;

    auto* first = getMessage (0);
    auto* last = getMessage (n - 1);
    // The span between first and last message, which relies on the list being in time order:
    // recording times 1000, 1800 and 3500 give 2500. A single message gives 0.
    return first != nullptr && last != nullptr ? last->getRecordingTime() - first->getRecordingTime() : 0;
}

//==============================================================================
void RecorderTake::attachToLocations()
{
    for (int i = 0; i < getNumLocations(); ++i)
        if (auto* l = getLocation (i))
            l->addListener (static_cast<Comp::Component::Listener*> (this));
}

void RecorderTake::detachFromLocations()
{
    for (int i = 0; i < getNumLocations(); ++i)
        if (auto* l = getLocation (i))
            l->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void RecorderTake::willBeDeleted (Comp::Component* component)
{
    // Other kinds of component can announce their deletion here too; only locations matter to the
    // take.
    auto* location = dynamic_cast<Location*> (component);

    if (location == nullptr)
        return;

    location->removeListener (static_cast<Comp::Component::Listener*> (this));

    // The owning recorder may be playing this take on its thread.
    auto* list = getParent();
    // The recorder is two levels up, as the take's parent is the recorder's list of takes. A take
    // outside a recorder finds none and needs no lock.
    auto* recorder = list != nullptr ? dynamic_cast<Recorder*> (list->getParent()) : nullptr;

    if (recorder != nullptr)
    {
        // Held for the whole removal, so the playback thread cannot step through the message list
        // while entries vanish and later ones move down.
        const juce::ScopedLock sl (recorder->getRecorderLock());
        removeMessagesOf (location);
    }
    else
    {
        removeMessagesOf (location);
    }
}

void RecorderTake::removeMessagesOf (Location* location)
{
    if (auto* list = locationList(); list != nullptr && list->indexOfChild (location) >= 0)
        list->removeChild (location, false, false);

    // The address table stays as it is, so the other messages' indices stay valid.
    auto* messages = messageList();

    // The index advances only past a message that stays, since removal shifts the next one into
    // its place. With messages A, B and C, where A and B belong to the location, A and then B are
    // removed at index 0, and C is kept.
    for (int i = 0; messages != nullptr && i < messages->getNumChildren();)
    {
        auto* message = dynamic_cast<RecorderMessage*> (messages->getChild (i));

        // Matches by pointer, so this must run while the messages' weak references still resolve;
        // once they read null, nothing would match.
        if (message != nullptr && message->getLocation() == location)
            messages->removeChild (message, true, false);
        else
            ++i;
    }
}
