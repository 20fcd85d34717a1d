#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The edit commands that keyframe lanes and handles take as first command target: Cut,
    Copy, Paste, Duplicate, Delete selection set and Select All, with their keys; clip
    handles add Split. */
struct TimelineEditCommands
{
    static void getAllCommands (juce::Array<juce::CommandID>& commands);
    static void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info);
    static juce::ApplicationCommandManager* getManager (class Controller* controller);
    /** The command manager's first target becomes the target (or the application). */
    static void makeFirstTarget (Controller* controller, juce::ApplicationCommandTarget* target);
    /** Hands the first target back to the application when it is the target. */
    static void releaseFirstTarget (Controller* controller, juce::ApplicationCommandTarget* target);
};
