#pragma once

#include "../SelfCheck.h"

/** Self-check "Qel AddressInstance": an instance's address string follows a new name
    of a node it depends on, without the instance being made again. */
class QEL_AddressInstanceTests final : public SelfCheck
{
public:
    QEL_AddressInstanceTests() : SelfCheck ("Qel AddressInstance") {}

    void runTest() override;

private:
    void checkAddressPatternChange();
};
