#pragma once

#include "../../SelfCheck.h"

#include <array>

class DmxLocation;
class DmxNodeRoot;
class Node;

/** Self-check "Qel DMX Address": DMX channel numbers follow the order of the nodes of
    a DMX namespace, end to end from a received universe through a matrix entity to
    the levels of an outgoing universe.

    The check runs its locations on an offline sACN network: the universes it feeds and
    sends never reach the network (nothing it sends can reach a rig) and no other
    sender on the network can disturb its levels. */
class QEL_DMX_AddressTests final : public SelfCheck
{
public:
    QEL_DMX_AddressTests() : SelfCheck ("Qel DMX Address") {}

    void runTest() override;

private:
    void checkNumberMatching();

    /** Node/root_one/{one, first}, each leaf with "TTS" of three "i" tags ranged 0-255,
        put together through the controller and appended to the model's namespaces. */
    DmxNodeRoot* createTestNamespace();
    /** The same, renamed Node2/root_qel/{qel, second}. */
    DmxNodeRoot* createRelabelledTestNamespace();
    DmxNodeRoot* createNamespace (const juce::String& root, const juce::String& middle,
                                  const juce::String& firstLeaf, const juce::String& secondLeaf);
    /** Moves the first leaf under the namespace's first node behind its second. */
    void moveFirstLeaf (Node& namespaceRoot);

    /** Hands the level buffer to the location as its receive thread would. */
    void feed (DmxLocation& location);
    void expectSendLevels (const DmxLocation& location, std::array<int, 6> expected);

    std::array<juce::uint8, 512> levels {};
};
