#pragma once

#include "EditingLane.h"

class TypeTag;
class TypeTagString;

/** The sub-lane of a type-tag-string editing lane for one of its type tags. Deleting the
    tag unbinds the sub-lane and deletes it, in the same undo step. */
class TypeTagEditingLane final : public EditingLane
{
public:
    TypeTagEditingLane (const juce::String& name, Controller* controller, GlobalTransport* transport, bool createChildren);
    ~TypeTagEditingLane() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    juce::String getEditedKindName() const override { return "TypeTag"; }

    void setTypeTag (TypeTagString* tts, TypeTag* tag);
    TypeTag* getTypeTag() const;
    TypeTagString* getTypeTagString() const;

    void startListeningToTypeTag();
    void stopListeningToTypeTag();

    void willBeDeleted (Comp::Component* component) override;
    void markDeleted() override;
    void unmarkDeleted() override;

private:
    juce::WeakReference<Comp::Component> typeTagString, typeTag;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TypeTagEditingLane)
};
