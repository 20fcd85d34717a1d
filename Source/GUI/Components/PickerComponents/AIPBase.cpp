/*
 * Stores the address, required direction and depth for node-tree items.
 */
#include "AIPBase.h"

AIPBase::AIPBase (Controller* c, Node_SelectionListener* p, Address* a, int required, int d)
    : PickBase (c), picker (p), address (a), requiredDirection (required), depth (d)
{
}
