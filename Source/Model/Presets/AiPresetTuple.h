#pragma once

#include "PresetBase.h"
#include "../TypeTagString.h"

#include <memory>

class AddressInstance;
class GlobalTransport;
class Node;
class TimelineLane;

/** The values of one address instance, one per type tag of its type-tag string, with the
    node and string they belong to; optionally bound to the instance itself. It also owns
    a key lane and an interpolated lane (not children) whose keyframes hold recorded
    values of the same signature.

    The values, the type string (one type character per value) and the keyframes follow
    later edits of the string: an added tag appends its default, a removed tag takes its
    value out, a moved tag moves its value and a changed type changes its character.
    Those edits and the recalls that read the values run under the model lock. The values
    and the type string are also read by the clip playback threads and written by
    recording: every access holds the tuple's lock (getLock, a leaf lock). */
class AiPresetTuple final : public PresetBase,
                            public Comp::Component::Listener,
                            public TypeTagString::Listener
{
public:
    /** The lanes are made (named after the tuple) when createCollections is set; the
        reader passes null references and false and sets them later. */
    AiPresetTuple (const juce::String& name, Controller* controller, Node* node, TypeTagString* tts,
                   GlobalTransport* transport, bool createCollections);
    ~AiPresetTuple() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    bool isValid() const override;
    int getPresetType() const override { return aiPresetTupleType; }

    /** A tuple "Node_P_T" with the instance's values ("Value" for selected value 1, else
        "MessageValue"), node, string and type string, and its lanes; not bound. */
    static std::unique_ptr<AiPresetTuple> createFromAddressInstance (AddressInstance* instance, Controller* controller,
                                                                     int selectedValue);

    /** Makes whichever lane is still missing, on the transport. */
    void createTimelineLanes (GlobalTransport* transport);

    void setAddressInstance (AddressInstance* instance);
    void setTypeTagString (TypeTagString* tts);
    void setNode (Node* node);

    Node* getNode() const;
    TypeTagString* getTypeTagString() const;
    using Comp::Composite::getTypeTagString;
    AddressInstance* getAddressInstance() const;

    using ValueArray = juce::OwnedArray<juce::var, juce::CriticalSection>;

    /** The array itself: hold getLock while reading it element by element. */
    ValueArray& getValues() noexcept             { return values; }
    const ValueArray& getValues() const noexcept { return values; }
    juce::Array<juce::var> getValuesCopy() const;
    void setValues (const juce::Array<juce::var>& newValues);
    juce::String getTypeString() const;
    void setTypeString (const juce::String& text);
    /** Guards the values and the type string; nothing is called while it is held. */
    const juce::CriticalSection& getLock() const noexcept { return values.getLock(); }

    TimelineLane* getKeyLane() const noexcept          { return keyLane.get(); }
    TimelineLane* getInterpolatedLane() const noexcept { return interpolatedLane.get(); }
    /** The interpolated lane for lane choice 2, else the key lane. */
    TimelineLane* getLane (int laneChoice) const noexcept;

    /** Undoably appends a copy of what value holds to every keyframe of the lane. */
    void addValueToKeyframes (TimelineLane* lane, juce::Value& value);

    // TypeTagString::Listener
    void typeTagAdded (TypeTag* tag) override;
    void typeTagWillBeRemoved (TypeTagString* tts, const juce::String& tagId, int index) override;
    void typeTagMoved (TypeTag* tag, int newIndex, int oldIndex) override;
    void typeTagTypeChanged (TypeTag* tag) override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;

    /** The text with the character at from moved to to. */
    static juce::String moveCharacter (const juce::String& text, int from, int to);

private:
    void listenToTypeTagString();
    void stopListeningToTypeTagString();
    void pushOperation (std::function<void()> doFunction, std::function<void()> undoFunction);

    juce::WeakReference<Node> node;
    juce::WeakReference<TypeTagString> typeTagString;
    juce::WeakReference<AddressInstance> addressInstance;
    ValueArray values;
    std::unique_ptr<TimelineLane> keyLane, interpolatedLane;
    juce::String typeString;

    AiPresetTuple& operator= (const AiPresetTuple&) = delete;
};

/** The first value tuple of the preset for the instance: its string is the given one and
    it is bound to the instance, or unbound with the instance's node and string. */
AiPresetTuple* findAiPresetTuple (AddressInstance* instance, TypeTagString* tts, PresetBase* preset);
