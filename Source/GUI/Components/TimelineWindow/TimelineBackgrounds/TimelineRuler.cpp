/*
 * Creates the ruler component and translates its slider value, held in seconds, into pixels for
 * the window and into milliseconds. The caller of createComponent owns the component; the
 * SafePointer kept here turns null once it is deleted, so the methods that use the slider test it
 * first.
 */
#include "TimelineRuler.h"

#include "TimelineRulerComponent.h"

#include "Model/Model.h"

TimelineRuler::TimelineRuler (Controller* c, TimelineWindowController* wc)
    : TimelineBase (c, wc), windowController (wc)
{
    showContent();
}

TimelineRuler::~TimelineRuler()
{
    if (auto* ruler = rulerComponent.getComponent())
        ruler->getSlider().removeListener (this);
}

std::unique_ptr<TimelineBaseComponent> TimelineRuler::createComponent()
{
    auto* model = controller->getModel();
    auto ruler = std::make_unique<TimelineRulerComponent> (controller, model != nullptr ? model->getGlobalTransport() : nullptr,
                                                          windowController);
    rulerComponent = ruler.get();
    ruler->getSlider().addListener (this);
    return ruler;
}

TimelineRulerComponent* TimelineRuler::getRulerComponent() const
{
    return rulerComponent.getComponent();
}

void TimelineRuler::updatePositionValue()
{
    auto* ruler = rulerComponent.getComponent();

    if (ruler == nullptr)
        return;

    auto& slider = ruler->getSlider();
    // Slider x less the scroll offset: x 500 with the view scrolled by 200 gives 300, and a
    // position scrolled off to the left is negative.
    position = (int) slider.getPositionOfValue (slider.getValue()) - getViewport().getViewPositionX();
}

juce::int64 TimelineRuler::getPositionMs() const
{
    auto* ruler = rulerComponent.getComponent();
    return ruler != nullptr ? (juce::int64) (ruler->getSlider().getValue() * 1000.0) : 0;
}
