#pragma once

#include "TimelineWindowController.h"
#include "TransportPanel.h"

#include "GUI/Components/CommonComponents/Zoomer.h"
#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Operations/ReceiverChangeMessage.h"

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
                       private juce::ScrollBar::Listener,
                       private juce::Slider::Listener,
                       private juce::Value::Listener,
                       private juce::Button::Listener,
                       private GlobalTransport::Listener,
                       private Zoomer::Listener
{
public:
    enum Kind { deleteKeyframesKind = 1, openClipWindowKind = 8, clearSelectionsKind = 23 };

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
    std::unique_ptr<juce::Button> leftButton, rightButton;
    juce::ScrollBar horizontalBar { false };
    Indicator indicator;
    TransportPanel transportPanel;
    juce::TextButton laneChoiceButton { "Current" };
    juce::TextButton deleteKeyframesButton { "Delete" };
    juce::TextButton createButton { "Create" }, clipsButton { "Clips..." };
    std::unique_ptr<ClipManagementWindow> clipWindow;
    int lanesRight = 0, lastHeight = 0;
    std::unique_ptr<juce::PropertyComponent> tempoRow, timeRow;

    std::atomic<int> pendingViewPosition { 0 }, pendingFormat;
    std::unique_ptr<ModelValueWatch> zoomWatch;
    ViewHop::Flag playHop, recordHop, viewPositionHop, formatHop, laneChoiceHop, currentTimeHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineWindow)
};
