#pragma once

#include "GuiFixture.h"

#include "GUI/Components/TimelineWindow/TimelineBackgrounds/StateTimelineBG.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineBaseComponent.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineRuler.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineRulerComponent.h"
#include "GUI/Components/TimelineWindow/TimelineWindow.h"
#include "Model/Model.h"
#include "SettingsModel.h"

/** A timeline window 1400 × 600 on the model's transport, which the manual clock drives. */
class TimelineWindowFixture : public GuiFixture
{
protected:
    TimelineWindowFixture()
    {
        window = std::make_unique<TimelineWindow> (&controller, &gui);
        window->setBounds (0, 0, 1400, 600);
        drain();
    }

    ~TimelineWindowFixture() override { window.reset(); }

    GlobalTransport& transport() { return *model->getGlobalTransport(); }
    TimelineRuler& ruler() { return window->getRuler(); }
    juce::Slider& slider() { return ruler().getRulerComponent()->getSlider(); }
    juce::ScrollBar& bar() { return window->getHorizontalBar(); }
    int treeWidth() { return settings.getTreeWidth(); }
    void ticks (int n) { clock.advance (n * GlobalTransport::timerIntervalMs); }

    /** The indicator for a play position p px from the left of the visible ruler. */
    void placeAt (int p)
    {
        ruler().getPositionValue() = p;
        window->updateIndicator();
    }

    std::unique_ptr<TimelineWindow> window;
};
