#pragma once

#include "TimelineLaneTree/ClipLaneTreeLabels/ClipLaneTVLabelRoot.h"
#include "TimelineLaneTree/ClipLaneTreeLanes/ClipLaneTVRoot.h"
#include "TimelineWindowController.h"
#include "TransportPanel.h"

#include "GUI/Components/CommonComponents/Zoomer.h"
#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class Controller;
class Address;
class ClipManagementWindow;
class GuiFactory;
class KeyframeLaneComponent;
class ModelValueWatch;
class StateTimelineBG;
class TimelineRuler;
class TitlePropertyComponent;

/** The Timelines panel: the ruler with the play position, the state lane's strip, the
    transport panel, the tempo and current-time rows, horizontal scrolling and zoom.
    Transport calls arrive on engine threads and only set hops; the window's deferred
    kinds of work are codes of its receiveChange. Message thread. */
class TimelineWindow : public juce::Component,
                       private juce::ComponentListener,
                       public ReceiverChangeMessage::Receiver,
                       private Controller::Listener,
                       private Selector::Listener,
                       private juce::ScrollBar::Listener,
                       private juce::Slider::Listener,
                       private juce::Value::Listener,
                       private juce::Button::Listener,
                       private GlobalTransport::Listener,
                       private Zoomer::Listener
{
public:
    /** The deferred kinds of work, posted as codes of receiveChange. */
    enum Kind
    {
        deleteKeyframesKind = 1,
        clipLaneAddedKind = 3, clipLaneWillGoKind = 4, clipLaneGoneKind = 5, clipLaneMovedKind = 6,
        clipLaneSelectedKind = 7, openClipWindowKind = 8,
        tagStringWillGoKind = 11, tagStringGoneKind = 12, tagWillGoKind = 13, tagGoneKind = 14,
        tagMovedKind = 15, tagMovedReopenKind = 16, nodeWillGoKind = 17, nodeGoneKind = 18,
        clearSelectionsKind = 23
    };

    TimelineWindow (Controller* controller, GuiFactory* guiFactory);
    ~TimelineWindow() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** Deletes the keyframes selected in the focused lane, then clears every selection. */
    void deleteSelection();
    /** One selected keyframe in the focused lane becomes the Selector's last selection,
        else the transport; without a focused lane the last selection is cleared and it
        returns true. */
    bool updateLastSelected();
    /** Enabled while the focused lane has a selection and the transport neither plays nor
        records. */
    void updateKeyframeDeleteButton();
    juce::Button& getDeleteKeyframesButton() noexcept { return deleteKeyframesButton; }
    juce::Button& getCreateButton() noexcept          { return createButton; }
    juce::Button& getDeleteLanesButton() noexcept     { return deleteLanesButton; }
    juce::TreeView& getLabelTree() noexcept           { return labelTree; }
    juce::TreeView& getLaneTree() noexcept            { return laneTree; }
    juce::ScrollBar& getVerticalBar() noexcept        { return verticalBar; }
    ClipLaneTVLabelRoot& getLabelRoot() noexcept      { return labelRoot; }
    ClipLaneTVRoot& getLaneRoot() noexcept            { return laneRoot; }
    bool hasSavedTreeOpenness() const noexcept { return savedLabelOpenness != nullptr || savedLaneOpenness != nullptr; }
    /** Clip-lane "Delete": every selected clip lane of the label tree, one step at the next commit. */
    void deleteSelectedClipLanes();
    juce::Button& getClipsButton() noexcept           { return clipsButton; }
    ClipManagementWindow* getClipWindow() const noexcept { return clipWindow.get(); }

    /** "Create": the address picker; "Pick" makes a clip lane for the selected address,
        "Recursive" one for it and each sub-address with instances, as one undo step. */
    void createClipLanes();
    void createClipLanesRecursively (Address* address);

    void receiveChange (juce::var& value, int code) override;

    TimelineRuler& getRuler() noexcept                 { return *ruler; }
    StateTimelineBG& getStateLaneBackground() noexcept { return *stateLaneBackground; }
    TransportPanel& getTransportPanel() noexcept       { return transportPanel; }
    juce::ScrollBar& getHorizontalBar() noexcept       { return horizontalBar; }
    juce::Component& getIndicator() noexcept           { return indicator; }
    juce::Button& getLaneChoiceButton() noexcept       { return laneChoiceButton; }
    juce::PropertyComponent* getTempoRow() const noexcept { return tempoRow.get(); }
    juce::PropertyComponent* getTimeRow() const noexcept  { return timeRow.get(); }
    TimelineWindowController& getWindowController() noexcept { return windowController; }
    using Zoomer::Listener::getZoomer;

    /** Places the indicator at the ruler's position; with follow-scroll while playing, a
        position outside the visible ruler first moves the view by it. */
    void updateIndicator();

private:
    class Indicator : public juce::Component
    {
    public:
        Indicator() { setInterceptsMouseClicks (false, false); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (XandrelColours::white)); }
    };

    void playStateChanged (bool, bool) override     { playHop.set(); }
    void recordingStateChanged (bool, bool) override { recordHop.set(); }
    void viewPositionChanged (int position) override;
    void timeFormatChanged (int format) override;
    void laneChoiceChanged (int) override           { laneChoiceHop.set(); }
    // Timer thread, transport lock: the row reads the position in the hop.
    void currentTimeChanged (juce::int64, juce::uint32) override { currentTimeHop.set(); }
    void zoomStepped (int step) override;

    void scrollBarMoved (juce::ScrollBar* bar, double start) override;
    void sliderValueChanged (juce::Slider*) override;
    void valueChanged (juce::Value& value) override;
    void buttonClicked (juce::Button* button) override;

    KeyframeLaneComponent* getFocusedKeyframeLane();
    void layoutTrees (int cs, int tw, int w, int h, int sb);
    void treeWork (int code);
    /** Both roots closed, then opened again: the rows are made afresh from the model. */
    void rebuildTrees();
    void openTrees (bool open);
    void saveTreeOpenness();
    void restoreTreeOpenness();
    void syncVerticalScroll();
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    // Controller::Listener and Selector::Listener (any thread): only codes are posted.
    void post (int kind)                                        { ViewHop::post (*controller, this, {}, kind); }
    void nodeWillBeRemoved (Node*) override                     { post (nodeWillGoKind); }
    void nodeRemoved (const juce::String&) override             { post (nodeGoneKind); }
    void typeTagStringWillBeRemoved (TypeTagString*, const juce::Array<AddressInstance*>&) override { post (tagStringWillGoKind); }
    void typeTagStringRemoved (const juce::String&, const juce::Array<AddressInstance*>&) override  { post (tagStringGoneKind); }
    void typeTagWillBeRemoved (TypeTag*, const juce::Array<AddressInstance*>&) override { post (tagWillGoKind); }
    void typeTagRemoved (const juce::String&, const juce::Array<AddressInstance*>&) override  { post (tagGoneKind); }
    void typeTagMoved (TypeTag*, int) override                  { post (tagMovedKind); }
    void clipLaneAdded (ClipLane* lane) override;
    void clipLaneWillBeRemoved (ClipLane*) override             { post (clipLaneWillGoKind); }
    void clipLaneRemoved (const juce::String&) override         { post (clipLaneGoneKind); }
    void clipLaneMoved (ClipLane*, int) override                { post (clipLaneMovedKind); }
    void clipLaneSelected (ClipLane*) override                  { post (clipLaneSelectedKind); }
    void openClipWindow();
    void closeClipWindow();
    void componentVisibilityChanged (juce::Component& component) override;
    /** Deletes the focused lane's selected keyframes as one undo step. */
    void deleteSelectedKeyframes();
    void applyViewPosition();
    void applyTimeFormat();
    void applyZoom();
    /** The zoomer's own Value: the user's zoom goes to the transport. */
    void sendZoomToTransport (const juce::Value& value);
    void updatePlayButton();
    void updateRecordButton();
    void recordingStateShown();
    void updateLaneChoiceButton();
    void createTimeComponents();
    void syncHorizontalScroll (juce::Component& content);
    void growWhileRecording();
    GlobalTransport* getTransport() const;

    Controller* controller;
    GuiFactory* guiFactory;
    int cellSize = 50, timeFormat;
    TimelineWindowController windowController;
    std::unique_ptr<TimelineRuler> ruler;
    std::unique_ptr<TitlePropertyComponent> title;
    juce::Label stateLaneLabel { "StateLaneLabel", "State Lane" };
    std::unique_ptr<StateTimelineBG> stateLaneBackground;
    juce::Label clipLaneLabel { "ClipLaneLabel", "Clip Lanes" };
    ClipLaneTVRoot laneRoot;
    ClipLaneTVLabelRoot labelRoot;
    juce::TreeView laneTree, labelTree;
    juce::ScrollBar verticalBar { true };
    std::unique_ptr<juce::XmlElement> savedLabelOpenness, savedLaneOpenness;
    std::unique_ptr<juce::Button> leftButton, rightButton;
    juce::ScrollBar horizontalBar { false };
    Indicator indicator;
    TransportPanel transportPanel;
    juce::TextButton laneChoiceButton { "Current" };
    juce::TextButton deleteKeyframesButton { "Delete" };
    juce::TextButton createButton { "Create" }, deleteLanesButton { "Delete" }, clipsButton { "Clips..." };
    std::unique_ptr<ClipManagementWindow> clipWindow;
    int lanesRight = 0, lastHeight = 0;
    std::unique_ptr<juce::PropertyComponent> tempoRow, timeRow;

    std::atomic<int> pendingViewPosition { 0 }, pendingFormat;
    std::unique_ptr<ModelValueWatch> zoomWatch;
    ViewHop::Flag playHop, recordHop, viewPositionHop, formatHop, laneChoiceHop, currentTimeHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineWindow)
};
