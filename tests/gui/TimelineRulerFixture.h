/*
 * Sets up a ruler outside any timeline window, with helpers to move time on and to read the slider
 * in milliseconds. Tests change the transport or advance the clock, then call drain() to let the
 * queued updates reach the ruler.
 */
#pragma once

#include "GuiFixture.h"

#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineRuler.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineRulerComponent.h"
#include "GUI/Components/TimelineWindow/TimelineWindowController.h"
#include "Model/Model.h"

/** A ruler 800 px wide on the model's transport, which the manual clock drives. */
class TimelineRulerFixture : public GuiFixture
{
protected:
    /** Counts the transport's (re)starts: a seek while playing is one. */
    struct Starts : GlobalTransport::Listener
    {
        using GlobalTransport::Listener::Listener;
        /* Detaches while count still exists, so no late callback can touch a destroyed member. */
        ~Starts() override { detachFromTransport(); }
        void playStateChanged (bool playing, bool) override { if (playing) ++count; }
        std::atomic<int> count { 0 };
    };

    TimelineRulerFixture()
    {
        ruler = std::make_unique<TimelineRuler> (&controller, &windowController);
        ruler->setBounds (0, 0, 800, 30);
        drain();
    }

    ~TimelineRulerFixture() override { ruler.reset(); }

    GlobalTransport& transport() { return *model->getGlobalTransport(); }
    TimelineRulerComponent& content() { return *ruler->getRulerComponent(); }
    juce::Slider& slider() { return content().getSlider(); }
    /* The slider holds seconds. Rounding, not truncating, keeps a floating-point product just
       under a whole millisecond from losing one. */
    juce::int64 sliderMs() { return (juce::int64) std::llround (slider().getValue() * 1000.0); }
    void ticks (int n) { clock.advance (n * GlobalTransport::timerIntervalMs); }

    /* Declared before the ruler, which is given its address, so that it is built first and
       destroyed last. */
    TimelineWindowController windowController { &controller, nullptr };
    std::unique_ptr<TimelineRuler> ruler;
};
