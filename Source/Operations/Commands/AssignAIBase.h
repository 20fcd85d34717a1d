#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Address;
class AddressInstance;
class Node;
class TypeTagString;

/** The common part of the commands that connect an address instance: what the instance
    is made from (address, type-tag string, node), the instance connected and, while a
    command that made it is undone, the instance itself. Never performed on its own. */
class AssignAIBase : public UndoableOperation
{
public:
    AssignAIBase (Controller* controller, Address* address, TypeTagString* tts, Node* node);
    ~AssignAIBase() override;

    /** Replaces what the instance is made from (a picker fills in the user's choice). */
    virtual void setTarget (Address* address, TypeTagString* tts, Node* node);

    AddressInstance* getInstance() const;

protected:
    juce::WeakReference<Address> address;
    juce::WeakReference<TypeTagString> typeTagString;
    juce::WeakReference<Node> node;
    juce::WeakReference<AddressInstance> instance;
    std::unique_ptr<AddressInstance> held;
};
