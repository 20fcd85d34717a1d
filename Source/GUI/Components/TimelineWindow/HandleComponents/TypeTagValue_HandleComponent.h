#pragma once

#include "KeyframeHandleComponent.h"

#include "GUI/Components/CommonComponents/StringValueComponent.h"
#include "GUI/Components/TimelineWindow/TimelineValueComponent.h"
#include "Model/TypeTag.h"

#include <memory>

class ClipKeyframe;
class GuiFactory;
class ModelValueWatch;
class TimelineLane;
class TypeTagEditingLane;
class ValuesKeyframe;

/** The handle of one value keyframe on a type-tag value lane, bound to the keyframe's
    value for the lane's type tag. A vertical drag changes the value through the lane's
    dragger (one undo step); a double-click flips a bool at once (one step), opens the
    number editor or the text editor, and does nothing for impulses and unknown types.
    Type-tag changes arrive on any thread and only hop. */
class TypeTagValue_HandleComponent : public KeyframeHandleComponent,
                                     private TypeTag::Listener,
                                     private StringValueComponent::Listener
{
public:
    TypeTagValue_HandleComponent (Controller* controller, GuiFactory* guiFactory, ValuesKeyframe* keyframe,
                                  ClipKeyframe* clipKeyframe, TimelineLane* valueLane, TypeTagEditingLane* editingLane,
                                  TimelinesDragger* dragger, TimelineWindowController* windowController,
                                  juce::Colour colour);
    ~TypeTagValue_HandleComponent() override;

    /** The kind, the editors and the bound value from the type tag as it is now. */
    void updateFromTypeTag();

    int getValueKind() const noexcept          { return valueKind; }
    int getFixedValueFlag() const noexcept     { return fixedValueFlag; }
    /** The bound value, or null (kind 1, a tag not in the string, a keyframe without it). */
    juce::Value* getBoundValue() const;
    TypeTag* getTypeTag() const                { return dynamic_cast<TypeTag*> (typeTag.get()); }
    TimelineValueComponent& getValueEditor() noexcept { return valueEditor; }
    StringValueComponent& getTextEditor() noexcept    { return textEditor; }

    void startListening() override;
    void stopListening() override;
    juce::int64 getTimeForX (int x, int width) override;
    int getXForTime (juce::int64 time) override;
    void autoScroll (juce::Point<int>) override {}
    TimelinesDragSettings getDragSettings() override;
    void setNarrowWidth (int) override;
    void setHandleWidth (int) override;

    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics&) override {}

private:
    struct TagWatch final : Comp::Component::Listener
    {
        explicit TagWatch (TypeTagValue_HandleComponent& h) : owner (h) {}
        void willBeDeleted (Comp::Component* component) override;
        TypeTagValue_HandleComponent& owner;
    };

    // TypeTag::Listener (any thread)
    void useRangesChanged (TypeTag*) override { typeTagHop.set(); }
    void typeChanged (TypeTag*) override      { typeTagHop.set(); }
    void rangeFromChanged (TypeTag*) override { typeTagHop.set(); }
    void rangeToChanged (TypeTag*) override   { typeTagHop.set(); }
    void editingFinished() override           { textEditor.setVisible (false); }
    void keyframeWillBeDeleted (KeyframeBase* dying) override;
    KeyframeLaneComponent* getOuterLane() const;
    void applyWidth (int w);
    void bindValue();
    void forgetTypeTag();

    juce::WeakReference<KeyframeBase> clipKeyframe;
    juce::WeakReference<Comp::Component> valueLane, typeTag, editingLane;
    GuiFactory* guiFactory;
    TimelineValueComponent valueEditor;
    StringValueComponent textEditor;
    int valueIndex = -1;
    int fixedValueFlag = 0, valueKind = 1;
    float rangeStart = 0.0f, rangeEnd = 0.0f;
    bool showTextEditor = false, showValueEditor = false;
    int fixedWidth;
    bool touch;
    std::atomic<bool> listeningToClip { false }, listeningToTag { false };
    TagWatch tagWatch { *this };
    std::unique_ptr<ModelValueWatch> boundWatch;
    ViewHop::Flag typeTagHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TypeTagValue_HandleComponent)
};
