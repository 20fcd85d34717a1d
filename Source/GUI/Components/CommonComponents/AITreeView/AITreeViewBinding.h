#pragma once

#include "Model/TypeTag.h"
#include "Model/TypeTagInstance.h"

#include <juce_core/juce_core.h>

class ActivityLed;
class ValueComponent;

/** What the address-instance rows show of the argument they track. */
namespace AITreeViewBinding
{
    /** "f, Range: 0.0-1.0" or "i, Range: none" for "f" and "i", the type alone for any
        other; integer ranges without decimals when asked. */
    juce::String describeArgument (const juce::String& type, bool useRanges, double from, double to,
                                   bool integersWithoutDecimals);

    /** The value kind of the type (ModelChecker) as a row of that direction shows it: a
        source row shows integers as floats (3 → 2) and strings and booleans as bangs
        (4, 8 → 7). */
    int kindFor (const juce::String& type, int direction);

    /** Binds the widget (its changer's range, bar and kind) and the display (its kind) to
        the tag, either may be null; returns the information text. Message thread, under
        the model lock. */
    juce::String bind (TypeTag& tag, int direction, ValueComponent* widget, ActivityLed* display,
                       bool integersWithoutDecimals);

    /** A row as the listener of the argument it tracks: the argument's notices, its tag's
        and the deletion of either. */
    struct ArgumentListener
    {
        TypeTagInstance::Listener& argument;
        TypeTag::Listener& tag;
        Comp::Component::Listener& deletion;
    };

    /** Attaches the row to the argument and its tag (either may be null), or with
        listen false detaches it. Under the model lock. */
    void follow (TypeTagInstance* argument, TypeTag* tag, const ArgumentListener& row, bool listen);
}
