#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTreeLabels/TimelineLaneTVA_LabelItemComponent.h"
#include "Model/TypeTag.h"

#include <atomic>

class TypeTagEditingLane;

/** The label row of a type-tag editing lane: the tag's name over its type and range
    ("f, Range: 0.0-1.0", "i, Range: 0-127", "f, Range: none", "s").

    Message thread. The tag and the lane tell it of changes on any thread: it posts kinds.
    The deletion of the tag or the lane, noticed under the model lock, stops its listening
    there; the view state and the references are let go of in a hop. */
class TT_EditingLaneTV_LabelItemComponent : public TimelineLaneTVA_LabelItemComponent,
                                            public TypeTag::Listener
{
public:
    TT_EditingLaneTV_LabelItemComponent (Controller* controller, const juce::String& rowName, EditTreeBase* item,
                                         TypeTagEditingLane* lane);
    ~TT_EditingLaneTV_LabelItemComponent() override;

    /** The row with its view state and texts. */
    static std::unique_ptr<TT_EditingLaneTV_LabelItemComponent> create (Controller* controller, const juce::String& rowName,
                                                                        EditTreeBase* item, TypeTagEditingLane* lane);

    void resized() override;
    void receiveChange (juce::var& value, int code) override;
    /** The type label shows the tag's type and range, the name label its name; both stay
        as they are without a tag. */
    void refreshTexts();

    /** The text of the type label for a tag's type and range. */
    static juce::String describeType (const juce::String& type, bool useRanges, double from, double to);

    juce::Label& getNameLabel() noexcept { return nameLabel; }
    juce::Label& getTypeLabel() noexcept { return typeLabel; }

private:
    enum { textsKind = 10, nameKind = 11 };

    TypeTag* getTypeTag() const;
    void stopListeningToTypeTag();
    void forgetDeleted();

    // TypeTag::Listener, any thread
    void useRangesChanged (TypeTag*) override { post (textsKind); }
    void rangeFromChanged (TypeTag*) override { post (textsKind); }
    void rangeToChanged (TypeTag*) override   { post (textsKind); }
    void typeChanged (TypeTag*) override      { post (textsKind); }
    // Comp::Component::Listener, any thread
    void idChanged (Comp::Component* component, const juce::String&) override;
    void willBeDeleted (Comp::Component* component) override;

    Comp::Component* const laneIdentity;
    TypeTag* const tagIdentity;
    juce::WeakReference<TypeTag> typeTag;
    std::atomic<bool> laneDeleted { false }, tagDeleted { false };

    juce::Label nameLabel, typeLabel;
    ViewHop::Flag deletedHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TT_EditingLaneTV_LabelItemComponent)
};
