#pragma once

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/Components/TimelineWindow/TL_TVA_VCO.h"
#include "Model/TimelineLanes/GlobalTransport.h"

/** The base row of the label tree: the row of one lane, sharing the lane's TL_TVA_VCO
    (row name + "_TL_TV_A") and EditTreeVCO (row name + "_EditTreeVCO") with the lane's
    items and lane row. It follows the transport; the concrete rows register its
    Comp::Component::Listener side with their lane (and address) as well, so its
    willBeDeleted hears of all of them and detaches from the transport only when the
    transport goes.

    Deferred work is posted as kinds to receiveChange, which runs on the message thread
    only while the row exists: 2 repaint, 4 close the lane's rows, 5 open them (4 then 5
    rebuilds them), 7 updateForRecording, 8 close and reopen them when they are open. */
class TimelineLaneTVA_LabelItemComponent : public EditTreeBaseComponent,
                                           public juce::Button::Listener,
                                           public juce::ComponentListener,
                                           public GlobalTransport::Listener
{
public:
    enum Kind { repaintKind = 2, closeKind = 4, openKind = 5, recordingKind = 7, reopenIfOpenKind = 8 };

    TimelineLaneTVA_LabelItemComponent (Controller* controller, const juce::String& rowName, EditTreeBase* item,
                                        Comp::Component* lane, GlobalTransport* transport);
    ~TimelineLaneTVA_LabelItemComponent() override;

    Comp::Component* getSelectionComponent() override { return lane.get(); }
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }

    virtual void setOpenState (bool) {}
    virtual void updateForRecording() {}

    /** Posts the kind to the row's receiveChange; any thread. */
    void post (int kind);
    void receiveChange (juce::var& value, int code) override;

    TL_TVA_VCO* getViewState() const noexcept { return viewState.get(); }

    void buttonClicked (juce::Button*) override {}

protected:
    Comp::Component* getVCOHost() const override { return lane.get(); }

    /** The model's transport, which the rows follow; null without a model. */
    static GlobalTransport* modelTransport (Controller* controller);
    /** The row as the component listener of its lane (and address). */
    Comp::Component::Listener* asComponentListener() noexcept { return static_cast<GlobalTransport::Listener*> (this); }

    /** Any thread: the recording state reaches updateForRecording through a post. */
    void recordingStateChanged (bool, bool) override { post (recordingKind); }
    /** Any thread, under the model lock: only the transport's deletion detaches it. */
    void willBeDeleted (Comp::Component* component) override;

    /** The row stops listening to the view state and forgets it. Message thread. */
    void forgetViewState();

    juce::WeakReference<Comp::Component> lane;
    juce::WeakReference<TL_TVA_VCO> viewState;
    int cellSize;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineLaneTVA_LabelItemComponent)
};
