#pragma once

#include "GUI/Components/TimelineWindow/TimelineWindowController.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class TimelineBaseComponent;

/** A time strip of the timeline window: a viewport without scroll bars over one content
    component, view width × zoom wide. A subclass creates the content and calls showContent
    from its constructor; the viewport owns it. Message thread. */
class TimelineBase : public juce::Component,
                     public TimelineWindowController::Listener
{
public:
    TimelineBase (Controller* controller, TimelineWindowController* windowController);
    ~TimelineBase() override;

    void resized() override;

    TimelineBaseComponent* getContent() const noexcept { return content; }
    juce::Viewport& getViewport() noexcept             { return viewport; }

protected:
    virtual std::unique_ptr<TimelineBaseComponent> createComponent() = 0;
    void showContent();

    Controller* controller;

private:
    juce::Viewport viewport;
    TimelineBaseComponent* content = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineBase)
};
