/*
 * Builds console entries stamped with the time of the call and maps a kind to its label, an
 * unknown kind giving an empty string.
 */
#include "ConsoleEntry.h"

ConsoleEntry ConsoleEntry::now (int kind, const juce::String& message)
{
    return { kind, message, juce::Time::getCurrentTime().toString (false, true, true, true) };
}

juce::String ConsoleEntry::getKindText (int kind)
{
    switch (kind)
    {
        case warning:      return "Warning:";
        case error:        return "Error:";
        case notification: return "Notification:";
        default:           return {};
    }
}
