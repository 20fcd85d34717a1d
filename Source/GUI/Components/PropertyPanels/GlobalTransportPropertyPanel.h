#pragma once

#include "QelPropertyPanel.h"

#include "GUI/ViewHop.h"
#include "Model/TimelineLanes/GlobalTransport.h"

#include <atomic>

class AsyncValue;

/** The transport's panel: play switch, loop and position times, time format, speed or
    tempo, follow and snap. Its time rows follow the time format and the panel rebuilds
    when the format changes. Transport calls arrive on any thread and only set hops.
    Message thread. */
class GlobalTransportPropertyPanel : public QelPropertyPanel,
                                     public GlobalTransport::Listener
{
public:
    GlobalTransportPropertyPanel (Controller* controller, GuiFactory* guiFactory);
    ~GlobalTransportPropertyPanel() override;

    void refreshProperties() override;

    void timeFormatChanged (int format) override;
    void currentTimeChanged (juce::int64 positionMs, juce::uint32 millisecondCounter) override;

    int getTimeFormat() const noexcept                      { return timeFormat; }
    juce::PropertyComponent* getCurrentTimeRow() noexcept   { return currentTimeRow; }

private:
    void applyTimeFormat();

    juce::PropertyComponent* currentTimeRow = nullptr;
    int timeFormat;
    std::atomic<int> pendingFormat;
    juce::StringArray formatNames { "Hrs::Mins::Secs::Msecs", "Bars::Beats::16ths::Ticks" };
    juce::Array<juce::var> formatValues { 1, 2 };
    std::unique_ptr<AsyncValue> formatRelay;
    ViewHop::Flag formatHop, currentTimeHop;

    JUCE_DECLARE_NON_COPYABLE (GlobalTransportPropertyPanel)
};
