#pragma once

#include "GuiTestSupport.h"
#include "support/EngineFixture.h"

#include "GUI/GuiFactory.h"
#include "GUI/XandrelLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The engine without its threads, with a GUI factory on the embedded icons and the
    program's look and feel, for widgets painted headless. */
class GuiFixture : public EngineFixture
{
protected:
    GuiFixture() { gui.setController (&controller); }

    /** The component at its size, painted in the look and feel. */
    juce::Image paint (juce::Component& component)
    {
        component.setLookAndFeel (&lookAndFeel);
        auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
        component.setLookAndFeel (nullptr);
        return image;
    }

    /** A left-button mouse event at the position, for calling a component's handlers. */
    static juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                                 juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                                 &component, &component, now, position, now, 1, dragged);
    }

    static void writeScreenshot (const juce::Image& image, const juce::String& name)
    {
        writeScreenshotImage (image, name);
    }

    GuiFactory gui;
    XandrelLookAndFeel lookAndFeel { &controller, &gui };
};
