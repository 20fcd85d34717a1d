#pragma once

#include "GuiFixture.h"

#include "GUI/Components/TimelineWindow/TimelineBackgrounds/StateTimelineBG.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineBaseComponent.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineRuler.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineRulerComponent.h"
#include "GUI/Components/TimelineWindow/TimelineWindow.h"
#include "Model/Model.h"
#include "Operations/Commands/CommandManager.h"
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

    /** Drains until the hops posted by hops have run too. */
    void settle()
    {
        for (int i = 0; i < 6; ++i)
            drain();
    }

    CommandManager& commands() { return controller.getCommandManager(); }
    juce::UndoManager& undoManager() { return commands().getUndoManager(); }
    int undoSteps() { commands().commit(); return undoManager().getUndoDescriptions().size(); }

    /** The operation pushed as one user action, its views settled. */
    void pushAsUserAction (std::unique_ptr<UndoableOperation> operation)
    {
        commands().commit();
        commands().push (std::move (operation));
        commands().commit();
        settle();
    }

    static juce::MouseEvent eventOn (juce::Component& c, juce::Point<float> down, juce::Point<float> at,
                                     juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        return dragEventOn (c, down, at, mods);
    }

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
