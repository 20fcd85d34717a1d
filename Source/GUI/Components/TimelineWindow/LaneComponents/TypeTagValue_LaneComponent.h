#pragma once

#include "KeyframeLaneComponent.h"

#include "Model/TimelineLanes/KeyframeBase.h"
#include "Program/MultipointSplineInterpolator.h"

class ClipKeyframe;
class GuiFactory;
class ModelValueWatch;
class TypeTagEditingLane;

/** The values a clip holds for one type tag, inside the clip's bar on a type-tag editing
    row: a handle per value keyframe at its time in the clip (mapped by the editing lane two
    parents up), a graph through numeric values (steps on the key lane, an eased curve on
    the interpolated lane) with the tag's range as dashed lines, and each value as text by
    a dashed marker. Dragging a handle changes its value; handles come from the visible
    keyframes only. Nothing can be pasted here. */
class TypeTagValue_LaneComponent : public KeyframeLaneComponent
{
public:
    TypeTagValue_LaneComponent (Controller* controller, GuiFactory* guiFactory, TypeTagEditingLane* editingLane,
                                ClipKeyframe* clipKeyframe, TimelineLane* valueLane,
                                TimelineWindowController* windowController);
    ~TypeTagValue_LaneComponent() override;

    /** y of a value with hi at the top and lo at the bottom; the middle when lo == hi. */
    static float yForValue (double v, double lo, double hi, int height);
    /** Each value held to the next point, the last to the right edge. */
    static juce::Path buildStepPath (const juce::Array<juce::Point<float>>& points, float rightEdge);
    /** An eased curve of 63 inner points between each pair; none for a single point. */
    static juce::Path buildCurvePath (const juce::Array<juce::Point<float>>& points,
                                      const MultipointSplineInterpolator& ease);
    /** The text a marker shows for a value of the kind. */
    static juce::String markerText (int valueKind, const juce::var& value);

    std::unique_ptr<KeyframeHandleComponent> createHandle (KeyframeBase* keyframe) override;
    bool pasteKeyframe (Selectable*, juce::int64) override { return false; }
    KeyframeLaneComponent* getLaneComponent() override;
    void viewScrolled() override { rebuildHop.set(); }

    /** (smallest, largest) bound value of the handles; (0, 0) without any. */
    std::pair<double, double> getValueRange() const;
    juce::Colour getLaneColour() const noexcept { return laneColour; }
    int getGraphStyle() const noexcept          { return graphStyle; }
    TypeTagEditingLane* getEditingLane() const;
    juce::Path getGraphPath() const;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;

private:
    struct ClipWatch final : KeyframeBase::Listener
    {
        void keyframeWillBeDeleted (KeyframeBase*) override { attached = false; }
        std::atomic<bool> attached { false };
    };

    void keyframeAdded (KeyframeBase* keyframe) override;
    void paintGraph (juce::Graphics& g);
    void paintMarkers (juce::Graphics& g);

    GuiFactory* guiFactory;
    juce::WeakReference<Comp::Component> editingLane;
    juce::WeakReference<KeyframeBase> clipKeyframe;
    int graphStyle = 1;
    MultipointSplineInterpolator ease { 64.0f };
    juce::Colour laneColour;
    ClipWatch clipWatch;
    std::unique_ptr<ModelValueWatch> offsetWatch;
    ViewHop::Flag rebuildHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TypeTagValue_LaneComponent)
};
