#pragma once

#include "GUI/Components/CommonComponents/AddressPartLabel.h"
#include "GUI/Components/CommonComponents/OpenCloseButton.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTreeLabels/TimelineLaneTVA_LabelItemComponent.h"
#include "Model/TimelineLanes/TtsEditingLane.h"

#include <atomic>

class GuiFactory;

/** The label row of a type-tag-string editing lane: its source node (shortened to three
    cells), its type string, the remove button (one undo step; disabled while the transport
    records) and the open/close button of its type-tag lanes.

    Message thread. The lane, its string and the transport tell it of changes on any
    thread: it posts kinds. The lane's deletion, noticed under the model lock, stops its
    listening there; the view state and the lane are let go of in a hop. */
class TTS_EditingLaneTV_LabelItemComponent : public TimelineLaneTVA_LabelItemComponent,
                                             public TtsEditingLane::TTS_EL_Listener,
                                             public TypeTagString::Listener,
                                             public TimelineLane::Listener
{
public:
    TTS_EditingLaneTV_LabelItemComponent (Controller* controller, GuiFactory* guiFactory, const juce::String& rowName,
                                          EditTreeBase* item, TtsEditingLane* lane);
    ~TTS_EditingLaneTV_LabelItemComponent() override;

    /** The row with its view state and children. */
    static std::unique_ptr<TTS_EditingLaneTV_LabelItemComponent> create (Controller* controller, GuiFactory* guiFactory,
                                                                         const juce::String& rowName, EditTreeBase* item,
                                                                         TtsEditingLane* lane);

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void receiveChange (juce::var& value, int code) override;

    /** The open/close button shows it; the lane's EditTreeVCO takes it, telling only on a change. */
    void setOpenState (bool open) override;
    /** The remove button is enabled exactly while the transport does not record. */
    void updateForRecording() override;
    void refreshTypeString();
    void refreshSource();

    juce::Button& getOpenCloseButton() noexcept { return openCloseButton; }
    juce::Button& getRemoveButton() noexcept    { return *removeButton; }
    juce::Label& getTypeStringLabel() noexcept  { return typeStringLabel; }
    AddressPartLabel& getSourceLabel() noexcept { return sourceLabel; }

private:
    enum { typeStringKind = 10, sourceKind = 11 };

    TtsEditingLane* getTtsLane() const;
    void initialise();
    void stopListening();
    void forgetDeleted();

    // Any thread
    void typeTagsChanged() override                                       { post (sourceKind); }
    void typeTagStringChanged() override                                  { post (typeStringKind); }
    void typeTagAdded (TypeTag*) override                                 { post (typeStringKind); }
    void typeTagRemoved (TypeTagString*, const juce::String&, int) override { post (typeStringKind); }
    void typeTagMoved (TypeTag*, int, int) override                       { post (typeStringKind); }
    using Controller::Listener::typeTagAdded;
    using Controller::Listener::typeTagRemoved;
    using Controller::Listener::typeTagMoved;
    void subLaneAdded (TimelineLane*) override                            { post (reopenIfOpenKind); }
    void playStateChanged (bool, bool) override                           { post (recordingKind); }
    void idChanged (Comp::Component* component, const juce::String&) override;
    void willBeDeleted (Comp::Component* component) override;

    TtsEditingLane* const laneIdentity;
    juce::WeakReference<TypeTagString> typeTagString;
    std::atomic<bool> laneDeleted { false };

    OpenCloseButton openCloseButton;
    std::unique_ptr<juce::DrawableButton> removeButton;
    juce::Label typeStringLabel;
    AddressPartLabel sourceLabel;
    ViewHop::Flag deletedHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTS_EditingLaneTV_LabelItemComponent)
};
