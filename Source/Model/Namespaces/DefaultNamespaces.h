#pragma once

#include "DmxNodeRoot.h"
#include "MidiNodeRoot.h"

#include <memory>

class QelFactory;

/** Builders of the namespaces the program provides itself. Each returns a new root,
    marked built in, with its address-part flag cleared, not inserted anywhere; its nodes
    are given the factory's controller. */
namespace DefaultNamespaces
{
    inline constexpr int dmxSlotCount = 512;

    /** "DefaultMidiNamespace" (continuity 2): one node per message kind, in the order
        "Note", the three pedals, "Program Change", "Pitch Bend", "Aftertouch",
        "Channel Pressure", "CC" (no kind, no signature) with "CC_0" to "CC_127" below it,
        "AllNotesOff" and "AllSoundOff"; every node discrete, both directions, its values
        ranged 0 to 127, those of "Pitch Bend" 0 to 16383. */
    std::unique_ptr<MidiNodeRoot> buildMidiNamespace (const QelFactory& factory);

    /** The name of the default DMX namespace of a direction: "DefaultDestinationDmxNamespace"
        for 1, "DefaultSourceDmxNamespace" for 2, "DefaultBidirectionalDmxNamespace" for
        any other value. */
    juce::String dmxNamespaceName (int direction);

    /** The DMX namespace of that name: nodes "1" to "512" of that direction, each with the
        one tag "i" ranged 0 to 255, so that node n is channel n. A namespace is only
        good for the directions it was built with: a direction-1 namespace gives its
        addresses no receiving instances. */
    std::unique_ptr<DmxNodeRoot> buildDmxNamespace (const QelFactory& factory, int direction);
}
