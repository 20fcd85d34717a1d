#pragma once

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/Components/CommonComponents/OpenCloseButton.h"
#include "GUI/Components/CommonComponents/XandrelIconButton.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTreeLabels/TimelineLaneTVA_LabelItemComponent.h"
#include "Model/TimelineLanes/ClipLane.h"

#include <atomic>

class Address;
class AddressInstancePicker;
class GuiFactory;
class Node;

/** The label row of one clip lane: the address it records (shortened to fit, in the
    address's palette colour), the arm switch, "Direct" (the address's echo), the add
    button for an editing lane (disabled while the transport records) and the open/close
    button of its editing lanes (shown while it has some).

    Message thread. The lane, its address and the transport tell it of changes on any
    thread: it posts kinds, and the deletion of the lane or the address, noticed under
    the model lock, is acted on in a hop. */
class ClipLaneTV_LabelItemComponent : public TimelineLaneTVA_LabelItemComponent,
                                      public ClipLane::Listener
{
public:
    ClipLaneTV_LabelItemComponent (Controller* controller, GuiFactory* guiFactory, const juce::String& rowName,
                                   EditTreeBase* item, ClipLane* lane);
    ~ClipLaneTV_LabelItemComponent() override;

    /** The row with its view state and children. */
    static std::unique_ptr<ClipLaneTV_LabelItemComponent> create (Controller* controller, GuiFactory* guiFactory,
                                                                  const juce::String& rowName, EditTreeBase* item,
                                                                  ClipLane* lane);

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void receiveChange (juce::var& value, int code) override;

    /** The open/close button shows it; the lane's EditTreeVCO takes it, telling only on a change. */
    void setOpenState (bool open) override;
    /** The add button is enabled exactly while the transport does not record. */
    void updateForRecording() override;
    /** The open/close button is shown while the lane has editing lanes. */
    void updateOpenButton();
    void refreshAddress();

    juce::Button& getArmSwitch() noexcept         { return armSwitch; }
    juce::Button& getDirectButton() noexcept      { return directButton; }
    juce::Button& getOpenCloseButton() noexcept   { return openCloseButton; }
    juce::Button& getAddButton() noexcept         { return *addButton; }
    juce::Label& getAddressLabel() noexcept       { return addressLabel; }

    /** The source picker the add button opened last (it keeps the prepared command); null
        before. */
    AddressInstancePicker* getSourcePicker() const noexcept { return sourcePicker.get(); }

private:
    ClipLane* getClipLane() const;
    Address* getAddress() const;
    void initialise();
    /** Opens a picker of the address's type-tag strings with a prepared CreateTtsEditingLane;
        it replaces the previous one. */
    void openSourcePicker();
    /** For a node: whether the key lane and the interpolated lane hold clip keyframes for it. */
    std::pair<bool, bool> sourceFilter (Node* node) const;
    void showEcho();
    void forgetDeleted();

    void editingLaneAdded (EditingLane*) override;
    void editingLaneWillBeRemoved (EditingLane*) override;
    void idChanged (Comp::Component* component, const juce::String&) override;
    void willBeDeleted (Comp::Component* component) override;

    GuiFactory* guiFactory;
    ClipLane* const laneIdentity;
    Comp::Component* const addressIdentity;
    juce::WeakReference<Comp::Component> clipLane, address;
    std::atomic<bool> laneDeleted { false }, addressDeleted { false };

    XandrelIconButton armSwitch;
    OpenCloseButton openCloseButton;
    juce::TextButton directButton { "Direct" };
    std::unique_ptr<juce::DrawableButton> addButton;
    juce::Label addressLabel;
    juce::Font addressFont { 10.0f };
    int addressWidth = 0;

    std::unique_ptr<AddressInstancePicker> sourcePicker;
    std::unique_ptr<ModelValueWatch> echoWatch;
    juce::Value echo;
    ViewHop::Flag deletedHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipLaneTV_LabelItemComponent)
};
