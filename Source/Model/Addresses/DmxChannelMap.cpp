/*
 * Keeps two lookups in step, from a node's type tag to its channel and from a channel back to its
 * type tag, both written by add and read by the const methods.
 */
#include "DmxChannelMap.h"
#include "../Node.h"

void DmxChannelMap::add (Node& node, int typeTagIndex, juce::int64 channel, juce::int64 firstChannel, int channelCount)
{
    channels[{ &node, typeTagIndex }] = channel;

    if (channel < 1 || channel > maxChannel)
        return;

    auto& slot = slots[(size_t) channel];

    // channelCount doubles as the in-use mark, so a second type tag on channel 5 replaces the
    // first without raising mappedSlots.
    if (slot.channelCount == 0)
        ++mappedSlots;

    slot.node = &node;
    slot.typeTagIndex = typeTagIndex;
    slot.firstChannel = firstChannel;
    slot.channelCount = channelCount;
}

juce::int64 DmxChannelMap::channelOf (const Node* node, int typeTagIndex) const
{
    const auto found = channels.find ({ node, typeTagIndex });
    return found != channels.end() ? found->second : 0;
}

const DmxChannelMap::Slot* DmxChannelMap::slotOf (juce::int64 channel) const
{
    if (channel < 1 || channel > maxChannel)
        return nullptr;

    const auto& slot = slots[(size_t) channel];
    return slot.channelCount > 0 ? &slot : nullptr;
}

std::shared_ptr<const DmxChannelMap> DmxChannelMap::empty()
{
    static const auto none = std::make_shared<const DmxChannelMap>();
    return none;
}
