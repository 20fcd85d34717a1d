/*
 * Holds the root of a MIDI namespace and finds the nodes that an incoming message belongs to. The
 * search walks the whole tree below the root in tree order and leaves the decision on kind and
 * channel to each node's matches.
 */
#include "MidiNodeRoot.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Program/Controller.h"

#include <optional>

MidiNodeRoot::MidiNodeRoot (const juce::String& name, int continuityCode, Controller* c, bool createChildren)
    : juce::Value::Listener(),
      Node (name, continuityCode, 3, c, createChildren),
      addressPart (ScopedLockingValueSource::makeValue (juce::String()))
{
    masterReference.getSharedPointer (this);
    ValueListeners::attach (addressPart, this);
}

MidiNodeRoot::MidiNodeRoot (const Node& other)
    : juce::Value::Listener(),
      Node (other),
      addressPart (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);
    ValueListeners::attach (addressPart, this);
}

MidiNodeRoot::~MidiNodeRoot()
{
    masterReference.clear();
    notifyWillBeDeleted();
    ValueListeners::detach (addressPart, this);
}

juce::XmlElement* MidiNodeRoot::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* MidiNodeRoot::clone() const              { return new MidiNodeRoot (static_cast<const Node&> (*this)); }

juce::Array<MidiNode*> MidiNodeRoot::findMatchingNodes (int kind, int channel, int locationChannel) const
{
    // The optional lets the lock be taken conditionally yet last until the function returns. The
    // caller gets raw pointers, which are good only while those nodes stay in existence.
    std::optional<juce::ScopedLock> modelLock;

    if (auto* c = getController())
        modelLock.emplace (c->getModelLock());

    juce::Array<MidiNode*> found;

    // Pre-order without recursion: the sub-nodes of a node are pushed in reverse so
    // that the first comes off the stack first.
    juce::Array<Comp::Component*> pending;

    for (int i = getNumSubItems(); --i >= 0;)
        pending.add (getSubItem (i));

    // With children A and B, and A1 and A2 below A, the visiting order is A, A1, A2, B.
    while (! pending.isEmpty())
    {
        auto* item = pending.removeAndReturn (pending.size() - 1);

        if (item == nullptr)
            continue;

        if (auto* node = dynamic_cast<MidiNode*> (item); node != nullptr && node->matches (kind, channel, locationChannel))
            found.add (node);

        // Descends whether or not the item matched: the control-change nodes sit below "CC", which
        // itself has no kind.
        for (int i = item->getNumSubItems(); --i >= 0;)
            pending.add (item->getSubItem (i));
    }

    return found;
}
