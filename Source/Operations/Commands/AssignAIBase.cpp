/*
 * Stores the weakly held inputs and result that AssignAI and similar commands work on; a deleted
 * object reads as null.
 */
#include "AssignAIBase.h"
#include "../../Model/Address.h"
#include "../../Model/AddressInstance.h"
#include "../../Model/Node.h"

AssignAIBase::AssignAIBase (Controller* c, Address* a, TypeTagString* tts, Node* n)
    : UndoableOperation (c),
      address (a),
      typeTagString (tts),
      node (n)
{
}

AssignAIBase::~AssignAIBase() = default;

void AssignAIBase::setTarget (Address* a, TypeTagString* tts, Node* n)
{
    // Leaves instance and held alone, so the target belongs before the first perform.
    address = a;
    typeTagString = tts;
    node = n;
}

AddressInstance* AssignAIBase::getInstance() const
{
    return instance.get();
}
