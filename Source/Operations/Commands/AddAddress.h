#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Address;
class Location;
class Node;

/** Adds a new root address with the namespace root and the location it needs: a free
    root and the default OSC location when there are some, else new ones that the command
    adds with the address, in one undo step. An OSCQuery address (kind 5) is made as
    "OSCQueryAddress" with the query port "5678", the incoming port "1234" and a new
    namespace root "<name>Namespace" of its own, on an OSCQuery location of its own. The
    command holds what it made while it is not done. */
class AddAddress final : public UndoableOperation
{
public:
    /** Accepts the address types 1 (OSC root), 2 (MIDI), 3 (internal), 5 (OSCQuery) and
        6 (DMX root). */
    AddAddress (Controller* controller, int addressType);
    ~AddAddress() override;

    Address* getAddress() const;
    Location* getMadeLocation() const;
    Node* getMadeNodeRoot() const;

private:
    void makeOscRoot();
    void makeMidi();
    void makeInternal();
    void makeDmxRoot();
    void makeOscQueryAddress();
    void makeOwnNodeRoot (const juce::String& addressName);
    bool add();
    bool remove();

    int addressType;
    juce::WeakReference<Address> address;
    juce::WeakReference<Location> location;
    juce::WeakReference<Node> nodeRoot;
    std::unique_ptr<Address> heldAddress;
    std::unique_ptr<Location> heldLocation;
    std::unique_ptr<Node> heldNodeRoot;
    int addressIndex = -1, nodeRootIndex = -1, locationIndex = -1;
};
