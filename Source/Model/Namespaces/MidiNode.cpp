/*
 * Keeps a MIDI node's message kind and channel settings in Values and derives its signature from
 * the kind. Changing the kind can trigger a rebuild, which goes through the controller under the
 * model lock; matching only reads the Values.
 */
#include "MidiNode.h"
#include "../TypeTagString.h"
#include "../../Program/Controller.h"
#include "../../QelFactory.h"

MidiNode::MidiNode (const juce::String& name, int continuityCode, int direction, Controller* c, bool createChildren)
    : juce::Value::Listener(),
      Node (name, continuityCode, direction, c, createChildren),
      messageType (ScopedLockingValueSource::makeValue (static_cast<int> (note))),
      inputOverride (ScopedLockingValueSource::makeValue (false)),
      inputChannel (ScopedLockingValueSource::makeValue()),
      outputOverride (ScopedLockingValueSource::makeValue (false)),
      outputChannel (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);
}

MidiNode::MidiNode (const MidiNode& other)
    : juce::Value::Listener(),
      Node (other),
      messageType (ScopedLockingValueSource::makeValue (other.messageType.getValue())),
      inputOverride (ScopedLockingValueSource::makeValue (other.inputOverride.getValue())),
      inputChannel (ScopedLockingValueSource::makeValue (other.inputChannel.getValue())),
      outputOverride (ScopedLockingValueSource::makeValue (other.outputOverride.getValue())),
      outputChannel (ScopedLockingValueSource::makeValue (other.outputChannel.getValue()))
{
    masterReference.getSharedPointer (this);
}

MidiNode::~MidiNode()
{
    notifyWillBeDeleted();
    masterReference.clear();
}

juce::XmlElement* MidiNode::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* MidiNode::clone() const              { return new MidiNode (*this); }

int MidiNode::getMessageType() const
{
    return static_cast<int> (messageType.getValue());
}

void MidiNode::setMessageType (int kind, bool rebuild)
{
    // A new node already holds kind 0, so asking for note with rebuild on returns here and
    // installs nothing; resetTypeTagStrings has to be called directly for that.
    if (getMessageType() == kind)
        return;

    messageType.setValue (kind);

    if (rebuild)
        resetTypeTagStrings();
}

void MidiNode::resetTypeTagStrings()
{
    auto* c = getController();

    if (c == nullptr)
        return;

    // Held across removal and insertion, so other holders of the lock never see the node between
    // signatures.
    const juce::ScopedLock ml (c->getModelLock());
    const auto kind = getMessageType();

    // Takes the first string each time, since removal shifts the rest down; the loop relies on the
    // controller really shortening the list.
    while (getNumTypeTagStrings() > 0)
    {
        auto* tts = getTypeTagString (0);

        if (tts == nullptr)
            break;

        c->removeTypeTagString (tts, true);
    }

    // Tested after the removal, so that switching to noKind still clears the old signature.
    if (kind == noKind)
        return;

    if (auto* factory = c->getFactory())
        if (auto tts = factory->createMidiTypeTagString (kind))
            c->addTypeTagString (tts.release(), this);
}

bool MidiNode::matches (int kind, int channel, int locationChannel) const
{
    if (getMessageType() != kind)
        return false;

    // With the override on and input channel 5, a message on channel 5 matches whatever the
    // location's channel is. An override without a channel set compares as 0, because a void var
    // converts to 0.
    const bool ownChannel = static_cast<bool> (inputOverride.getValue());
    return (ownChannel ? static_cast<int> (inputChannel.getValue()) : locationChannel) == channel;
}
