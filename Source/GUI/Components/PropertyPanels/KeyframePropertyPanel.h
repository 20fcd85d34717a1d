#pragma once

#include "QelPropertyPanel.h"

#include "GUI/ViewHop.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/KeyframeBase.h"

#include <atomic>

/** The panel of a state, value or clip keyframe: its times, in the transport's time
    format, and what it plays. A format change, on any thread, rebuilds it in a hop.
    Message thread. */
class KeyframePropertyPanel : public QelPropertyPanel,
                              private GlobalTransport::Listener
{
public:
    KeyframePropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~KeyframePropertyPanel() override;

    void setKeyframe (KeyframeBase* keyframe);

    int getTimeFormat() const noexcept { return timeFormat; }

private:
    void timeFormatChanged (int format) override;

    void applyTimeFormat();
    void addShownRows (Rows& rows, int cellSize) override;
    /** Under the model lock. */
    void addRowsOf (Rows& rows, KeyframeBase& keyframe, int cellSize);
    void addTime (Rows& rows, juce::Value& value, const juce::String& name, int cellSize);

    juce::WeakReference<KeyframeBase> keyframe;
    int timeFormat;
    std::atomic<int> pendingFormat;
    ViewHop::Flag formatHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyframePropertyPanel)
};
