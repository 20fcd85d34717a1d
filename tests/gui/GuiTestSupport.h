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
