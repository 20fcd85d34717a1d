#pragma once

#include "../../SelfCheck.h"

/** Self-check "Qel OSC Address": OSC root addresses and a controller entity follow a
    root's namespace being set, cleared and exchanged. */
class QEL_OSC_AddressTests final : public SelfCheck
{
public:
    QEL_OSC_AddressTests() : SelfCheck ("Qel OSC Address") {}

    void runTest() override;

private:
    void checkRootNodeChanging();
    /** Expects destination instance index of the entity to exist with the address. */
    bool expectDestination (class MappingEntity& entity, int index, const juce::String& address);
};
