#pragma once

#include "support/EngineFixture.h"

#include "Operations/Commands/CommandManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Writes an image as build/screenshots/<name>.png. */
inline void writeScreenshotImage (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::File (QEL_SCREENSHOT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** Writes a component, painted without a desktop window, as build/screenshots/<name>.png. */
inline void writeScreenshot (juce::Component& component, const juce::String& name)
{
    writeScreenshotImage (component.createComponentSnapshot (component.getLocalBounds()), name);
}

/** The same on a ground of one colour, as the window under a component that leaves parts
    unpainted shows it. */
inline void writeScreenshotOn (juce::Component& component, juce::Colour ground, const juce::String& name)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (ground);
    g.drawImageAt (component.createComponentSnapshot (component.getLocalBounds()), 0, 0);
    writeScreenshotImage (image, name);
}

/** Clicks a button as a user does, with the mouse pressed and released on it: a toggling
    button toggles (a radio button only turns on), then the listeners are told. A disabled
    or hidden button ignores it, as it ignores the user. Message thread. */
inline void clickButton (juce::Button& button);

/** A mouse event on a component, at a position in its coordinates. */
inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                      int clicks = 1, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, clicks, dragged };
}

/** A mouse event of a press at down, the pointer now at position, both relative to the
    component; dragged when they differ. */
inline juce::MouseEvent dragEventOn (juce::Component& component, juce::Point<float> down, juce::Point<float> position,
                                     juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, down, now, 1, down != position };
}

/** The engine without threads, with the key commands that the document owner keeps. */
class CommandKeysFixture : public EngineFixture
{
protected:
    CommandKeysFixture()           { owner.applicationCommands = &commands; }
    ~CommandKeysFixture() override { owner.applicationCommands = nullptr; }

    /** The number of undo steps in the history. */
    int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }

    juce::ApplicationCommandManager commands;
};

inline void clickButton (juce::Button& button)
{
    const auto e = mouseEventOn (button, button.getLocalBounds().getCentre().toFloat());
    auto& component = static_cast<juce::Component&> (button); // the framework's entries
    component.mouseDown (e);
    component.mouseUp (e);
}
