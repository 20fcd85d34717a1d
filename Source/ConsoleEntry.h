#pragma once

#include <juce_core/juce_core.h>

/** One line of the event console. */
struct ConsoleEntry
{
    enum Kind { warning = 1, error = 2, notification = 3 };

    int kind = notification;
    juce::String message;
    juce::String time;

    /** An entry stamped with the current local time of day (24-hour clock, seconds). */
    static ConsoleEntry now (int kind, const juce::String& message);

    /** The text the console shows before the message: "Warning:", "Error:", "Notification:". */
    static juce::String getKindText (int kind);
};
