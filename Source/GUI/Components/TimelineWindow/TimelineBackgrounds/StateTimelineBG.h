#pragma once

#include "TimelineBase.h"

/** The strip of the state lane under the ruler: the time grid on the transport, with the
    ruler's width and zoom. Message thread. */
class StateTimelineBG : public TimelineBase
{
public:
    StateTimelineBG (Controller* controller, TimelineWindowController* windowController);
    ~StateTimelineBG() override;

private:
    std::unique_ptr<TimelineBaseComponent> createComponent() override;

    TimelineWindowController* windowController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateTimelineBG)
};
