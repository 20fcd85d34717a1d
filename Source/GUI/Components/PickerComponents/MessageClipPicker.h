#pragma once

#include "GUI/Components/TimelineWindow/ClipsPanel.h"
#include "GUI/ViewHop.h"
#include "Model/ModelCodes.h"
#include "Program/Selector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ClipKeyframe;
class ClipLane;
class Controller;
class KeyframeBase;
class MessageClip;
class Node;

/** The content of the "Pick Clip" dialog: the clips of one kind (1 key values, 2
    interpolated values) recorded from one node, in a picker ClipsPanel, over "Pick Clip"
    and, in lane mode, "Create Empty Clip".

    Lane mode (a clip lane and a time): "Pick Clip" places the clip at the time on the
    lane's key or interpolated lane with the clip's duration; "Create Empty Clip" starts a
    recording there that stops at once. Keyframe mode: "Pick Clip" points the keyframe at
    the clip. Each is one undo step, then the dialog ends with 1234. The lane and the
    keyframe are held weakly: once gone (or held by an undo step) nothing is applied and
    the dialog stays open.

    Message thread. The Selector's notices (any thread) only set the button's hop. */
class MessageClipPicker : public juce::Component,
                          private juce::Button::Listener,
                          private Selector::Listener
{
public:
    /** Lane mode. */
    MessageClipPicker (Controller* controller, ClipLane* lane, juce::int64 time, LaneChoice clipKind);
    /** Keyframe mode. */
    MessageClipPicker (Controller* controller, ClipKeyframe* keyframe, LaneChoice clipKind);
    ~MessageClipPicker() override;

    LaneChoice getLaneChoice() const noexcept { return clipKind; }
    bool isKeyframeMode() const noexcept { return keyframeMode; }
    juce::TextButton& getPickButton() noexcept { return pickButton; }
    juce::TextButton& getCreateButton() noexcept { return createButton; }
    ClipsPanel& getClipsPanel() noexcept { return *clipsPanel; }

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** The node the clips of the keyframe's current clip were recorded from, or null. */
    static Node* nodeOfClip (const ClipKeyframe* keyframe);

private:
    MessageClipPicker (Controller* controller, LaneChoice clipKind, bool keyframeMode);
    void setUp (Node* filter);
    void updatePickButton();
    int buttonHeight() const;

    void buttonClicked (juce::Button* button) override;
    /** The clip of the panel's first selected row, selected in the Selector; or null. */
    MessageClip* takePickedClip();
    /** Lane mode: the lane while it is in the model, else null. */
    ClipLane* getLiveLane() const;
    /** Keyframe mode: the keyframe while it is on a lane of the model, else null. */
    ClipKeyframe* getLiveKeyframe() const;
    bool pick();
    bool createEmptyClip();

    void messageClipSelected (MessageClip*) override { pickHop.set(); }

    LaneChoice clipKind;
    juce::TextButton pickButton { "Pick Clip" }, createButton { "Create Empty Clip" };
    std::unique_ptr<ClipsPanel> clipsPanel;
    Controller* controller;
    juce::WeakReference<KeyframeBase> keyframe;
    juce::WeakReference<ClipLane> clipLane;
    juce::int64 time = 0;
    bool keyframeMode;
    ViewHop::Flag pickHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageClipPicker)
};
