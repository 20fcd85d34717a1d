#pragma once

#include "TimelineLaneLink.h"

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/Components/TimelineWindow/TimelineWindowController.h"
#include "Model/TimelineLanes/GlobalTransport.h"

class ModelValueWatch;
class TimelineBase;

/** The row of one lane in the lane tree. It hosts the lane's time strip (its
    background), which zooms with the transport and scrolls to the transport's view
    position, and shares the lane's TL_TVA_VCO and EditTreeVCO with the lane's items and
    label row. A row without a strip stays empty.

    Message thread. The transport and the lane tell it of changes on any thread: the view
    position hops; the lane's deletion, noticed under the model lock, stops its listening
    there and lets go of the view state in a hop; only the transport's own deletion
    detaches it from the transport. */
class TimelineLaneTVItemLaneComponent : public EditTreeBaseComponent,
                                        public juce::ScrollBar::Listener,
                                        public juce::ComponentListener,
                                        public TL_TVA_VCO::Listener,
                                        public GlobalTransport::Listener,
                                        public TimelineWindowController::Listener
{
public:
    enum Kind { refreshKind = 1 };

    TimelineLaneTVItemLaneComponent (Controller* controller, const juce::String& rowName, EditTreeBase* item,
                                     Comp::Component* lane, TimelineWindowController* timelineController);
    ~TimelineLaneTVItemLaneComponent() override;

    /** The row with the strip (or none) and its view state. */
    static std::unique_ptr<TimelineLaneTVItemLaneComponent> create (Controller* controller, const juce::String& rowName,
                                                                    EditTreeBase* item, Comp::Component* lane,
                                                                    std::unique_ptr<TimelineBase> background,
                                                                    TimelineWindowController* timelineController);

    /** Replaces the strip; it follows the transport's zoom and is brought to the view
        position in a refresh. */
    void setBackground (std::unique_ptr<TimelineBase> background);
    TimelineBase* getBackground() const noexcept { return background.get(); }

    void resized() override;
    void paint (juce::Graphics&) override {}
    /** Brings the strip to the transport's view position. */
    void refresh() override;
    void receiveChange (juce::var& value, int code) override;

    Comp::Component* getSelectionComponent() override { return link.getLane(); }
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }
    TL_TVA_VCO* getViewState() const noexcept { return link.getViewState(); }

    void scrollBarMoved (juce::ScrollBar*, double) override {}
    void rowHeightChanged() override;

protected:
    Comp::Component* getVCOHost() const override { return link.getLane(); }

    /** Any thread. */
    void viewPositionChanged (int) override;
    /** Any thread, under the model lock. */
    void willBeDeleted (Comp::Component* component) override;

private:
    void syncViewPosition();
    void applyZoom();
    TimelineLaneLink link;
    std::unique_ptr<TimelineBase> background;
    std::unique_ptr<ModelValueWatch> zoomWatch;
    ViewHop::Flag viewPositionHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineLaneTVItemLaneComponent)
};
