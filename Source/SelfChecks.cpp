// The program's self-checks, registered in one translation unit so that they run in
// this order (the order of static construction across files is unspecified). These
// objects must be linked into the program itself: see cmake/QelSelfChecks.cmake.

#include "Model/Addresses/QEL_DMX_AddressTests.h"
#include "Model/Addresses/QEL_OSC_AddressTests.h"
#include "Model/QEL_AddressInstanceTests.h"
#include "Model/QEL_ModelTests.h"
#include "Model/TimelineLanes/QelGlobalTransportTests.h"
#include "Program/QEL_TreeBuilderTests.h"

static QEL_DMX_AddressTests dmxAddressTests;
static QEL_OSC_AddressTests oscAddressTests;
static QelGlobalTransportTests globalTransportTests;
static QEL_AddressInstanceTests addressInstanceTests;
static QEL_ModelTests modelTests;
static QEL_TreeBuilderTests treeBuilderTests;
