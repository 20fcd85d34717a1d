#pragma once

#include <juce_core/juce_core.h>

/** The texts of one monitored OSC message, for the message monitor. */
struct OSCMessageStrings
{
    juce::String addressPattern;
    juce::String typeTags;
    juce::String values;   // the argument values as text, joined with ", "
    juce::String source;   // the name of the receiving or sending location
};
