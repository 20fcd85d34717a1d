/*
 * Handles the lifetime of a DMX node, with its weak references and deletion notice, and makes
 * visiting and cloning act on the concrete type.
 */
#include "DmxNode.h"

DmxNode::DmxNode (const juce::String& name, int continuityCode, int direction, Controller* c, bool createChildren)
    : juce::Value::Listener(),
      Node (name, continuityCode, direction, c, createChildren)
{
    // Creates the weak-reference holder now instead of leaving it to the first WeakReference.
    masterReference.getSharedPointer (this);
}

DmxNode::DmxNode (const DmxNode& other)
    : juce::Value::Listener(),
      Node (other)
{
    masterReference.getSharedPointer (this);
}

// Listeners hear of the deletion while the object is still whole.
DmxNode::~DmxNode()
{
    notifyWillBeDeleted();
    masterReference.clear();
}

juce::XmlElement* DmxNode::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* DmxNode::clone() const              { return new DmxNode (*this); }
