#pragma once

#include "../../Patterns/Composite/Composite.h"
#include "../../Patterns/LockedListenerList.h"

class AddressInstance;
class ExpanderTypaTagTuple;
class Node;

/** One value range of an expander tuple. It answers whether a selector value falls into
    the range, and it refers to its node ("EB_Node", owned by the tuple's node), whose path
    is the address of what the expander sends when the bucket matches. The node's single
    type-tag string mirrors the type tags of the tuple's source instance. */
class ExpanderBucket final : public Comp::Composite
{
public:
    /** Comparison codes: the first bounds the range from below, the second from above. */
    enum Comparison { equal = 1, greater = 2, less = 3, greaterOrEqual = 4, lessOrEqual = 5 };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void bucketChanged (ExpanderBucket*) = 0;
    };

    /** With createCollections it makes "Node_Container" with the bucket's node and the
        node's type-tag string; the node belongs to whoever hangs it into a namespace. */
    ExpanderBucket (const juce::String& name, Controller* controller, bool createCollections);
    ExpanderBucket (const ExpanderBucket& other);
    ~ExpanderBucket() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    Node* getNode() const;
    Comp::Component* getNodeList() const { return getChild (0); }

    void setFirstValue (const juce::var& value);
    void setSecondValue (const juce::var& value);
    void setFirstComparison (int code);
    void setSecondComparison (int code);
    juce::Value& getFirstValue() noexcept      { return first; }
    juce::Value& getSecondValue() noexcept     { return second; }
    juce::Value& getFirstComparison() noexcept  { return firstComparison; }
    juce::Value& getSecondComparison() noexcept { return secondComparison; }

    /** Whether the selector value, of the given type character, falls into the range:
        "i" as integers, "f" as 32-bit floats, "s" equal to the first bound (exact); any
        other type never matches. An empty bound counts as 0; an "=" on one side matches
        on that bound alone. */
    bool matches (const juce::var& value, const juce::String& type) const;

    /** Gives the node's type-tag string one tag per type-tag instance of the source, with
        the same type, range and range switch. */
    void rebuildTypeTags (AddressInstance* source);
    void rebuildTypeTags (ExpanderTypaTagTuple* tuple);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using Comp::Component::addListener;
    using Comp::Component::removeListener;

private:
    void attachValues();
    void detachValues();

    juce::Value first, second, firstComparison, secondComparison;

    LockedListenerList<Listener> bucketListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ExpanderBucket)
    ExpanderBucket& operator= (const ExpanderBucket&) = delete;
};
