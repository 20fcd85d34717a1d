#pragma once

#include "../Node.h"

/** A node of a MIDI namespace: it stands for one kind of MIDI message and the channel it
    answers on. Its type-tag string, which follows from the kind, gives the values the
    message carries.

    The channel settings decide matching (MidiNodeRoot::findMatchingNodes): with the input
    override off a message must come on the location's channel, with it on on the node's
    own input channel. The output override and channel are read by the MIDI location when
    it sends for the node. */
class MidiNode : public Node
{
public:
    /** Message kinds as stored in the kind Value. */
    enum MessageKind
    {
        noKind = -1,
        note = 0,
        sustainPedal = 1,      // controller 64
        sostenutoPedal = 2,    // controller 66
        softPedal = 3,         // controller 67
        programChange = 4,
        pitchBend = 5,
        aftertouch = 6,        // polyphonic
        channelPressure = 7,
        allNotesOff = 8,       // controller 123
        allSoundOff = 9,       // controller 120
        firstControlChange = 1000,   // + the controller number
        lastControlChange = 1127
    };

    /** Kind 0, both overrides off, both channels void; no type-tag string: whoever makes
        the node for a kind calls setMessageType or resetTypeTagStrings. */
    MidiNode (const juce::String& name, int continuity, int direction, Controller* controller, bool createChildren);
    MidiNode (const MidiNode& other);
    ~MidiNode() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    int getNamespaceType() const override { return midiNamespace; }

    juce::Value& getMessageTypeValue() noexcept { return messageType; }
    int getMessageType() const;

    /** Stores the kind; with rebuild the type-tag strings are replaced by the kind's.
        Storing the current kind does nothing, rebuild or not. */
    void setMessageType (int kind, bool rebuild);

    /** Removes every type-tag string through the controller (deleting them) and installs
        the one that belongs to the current kind, so that the address instances follow.
        Kind -1, and kinds that have no signature, leave the node without one. */
    void resetTypeTagStrings();

    void setInputOverride (bool on)    { inputOverride.setValue (on); }
    void setInputChannel (int channel) { inputChannel.setValue (channel); }
    void setOutputOverride (bool on)   { outputOverride.setValue (on); }
    void setOutputChannel (int channel){ outputChannel.setValue (channel); }

    juce::Value& getInputOverrideValue() noexcept  { return inputOverride; }
    juce::Value& getInputChannelValue() noexcept   { return inputChannel; }
    juce::Value& getOutputOverrideValue() noexcept { return outputOverride; }
    juce::Value& getOutputChannelValue() noexcept  { return outputChannel; }

    /** Whether a message of this kind on this channel is the node's, the location
        listening on locationChannel. */
    bool matches (int kind, int channel, int locationChannel) const;

private:
    juce::Value messageType, inputOverride, inputChannel, outputOverride, outputChannel;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MidiNode)
    MidiNode& operator= (const MidiNode&) = delete;
};
