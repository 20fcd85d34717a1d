#pragma once

#include <juce_core/juce_core.h>

/** The description of one message (or one remote node) that address learning builds
    into the model. The builder only reads it. */
struct NewNodeMetadata
{
    juce::Array<juce::var> values;
    /** Entry k widens the range of type tag k (only while the builder applies ranges). */
    juce::Array<juce::var> rangeMinimums, rangeMaximums;
    /** The type tags to learn; exactly "N" (no arguments) selects the address hierarchy. */
    juce::String typeString;
    bool useRanges = false;
    int continuity = 1;
    bool clip = false;
    /** The description of new nodes. */
    juce::String text;
    int direction = 3;
    bool muted = false;
    int controlType = 1;

    /** What the OSC input learns from a received message: its values (which are also
        the range ends), its type-tag text and the defaults. */
    static NewNodeMetadata forReceivedMessage (const juce::Array<juce::var>& messageValues, const juce::String& typeTags)
    {
        NewNodeMetadata m;
        m.values = messageValues;
        m.rangeMinimums = messageValues;
        m.rangeMaximums = messageValues;
        m.typeString = typeTags;
        return m;
    }
};
