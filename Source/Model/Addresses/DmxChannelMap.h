#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <map>
#include <memory>

class Node;

/** Which DMX channel each type tag of a DMX root's tree occupies, and which type tag each
    channel 1 to 512 carries. A map is filled once by its builder and never changed
    afterwards: the root publishes a new one after every remap, and readers on the sACN
    and sending threads keep the one they took for as long as they use it. Lookups leave
    the map as it is. */
class DmxChannelMap
{
public:
    static constexpr int maxChannel = 512;

    /** The node and type tag behind one channel, with the channels of that node's first
        type-tag string: they run from firstChannel, channelCount of them. */
    struct Slot
    {
        juce::WeakReference<Node> node;
        int typeTagIndex = 0;
        juce::int64 firstChannel = 0;
        int channelCount = 0;
    };

    /** Records one type tag of a node at a channel. Channels outside 1-512 get a type-tag
        entry (so that sends to them are known to be unmapped there) and no slot. */
    void add (Node& node, int typeTagIndex, juce::int64 channel, juce::int64 firstChannel, int channelCount);

    /** 0 when the type tag is not mapped; channels above 512 are answered as they are. */
    juce::int64 channelOf (const Node* node, int typeTagIndex) const;

    /** Null when the channel is outside 1-512 or carries no type tag. */
    const Slot* slotOf (juce::int64 channel) const;

    int getNumMappedTypeTags() const noexcept { return (int) channels.size(); }
    int getNumMappedSlots() const noexcept    { return mappedSlots; }

    /** The map every root starts with. */
    static std::shared_ptr<const DmxChannelMap> empty();

private:
    std::map<std::pair<const Node*, int>, juce::int64> channels;
    std::array<Slot, maxChannel + 1> slots {};
    int mappedSlots = 0;
};
