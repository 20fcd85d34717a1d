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
                              public GlobalTransport::Listener
{
public:
    KeyframePropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~KeyframePropertyPanel() override;

    void setKeyframe (KeyframeBase* keyframe);
    void refreshProperties() override;

    void timeFormatChanged (int format) override;

    int getTimeFormat() const noexcept { return timeFormat; }

private:
    void applyTimeFormat();
    void addTime (Rows& rows, juce::Value& value, const juce::String& name, int cellSize);

    juce::WeakReference<KeyframeBase> keyframe;
    int timeFormat;
    std::atomic<int> pendingFormat;
    ViewHop::Flag formatHop;

    JUCE_DECLARE_NON_COPYABLE (KeyframePropertyPanel)
};
