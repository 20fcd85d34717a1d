#pragma once

#include "TimelineBase.h"

class GuiFactory;
class StateTimelineBGComponent;
class StateTimelineLane;

/** The strip of the state lane under the ruler: the time grid on the transport, with the
    ruler's width and zoom, over the lane of state handles. Message thread. */
class StateTimelineBG : public TimelineBase
{
public:
    StateTimelineBG (Controller* controller, GuiFactory* guiFactory, StateTimelineLane* lane,
                     TimelineWindowController* windowController);
    ~StateTimelineBG() override;

    StateTimelineBGComponent* getStateContent() const;

private:
    std::unique_ptr<TimelineBaseComponent> createComponent() override;

    GuiFactory* guiFactory;
    StateTimelineLane* lane;
    TimelineWindowController* windowController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateTimelineBG)
};
