/*
 * Decides whether a message value falls into the bucket: two bounds, each with its own comparison
 * code, are tested against it according to its OSC type. The bucket also holds a node with a
 * type-tag string, whose tags rebuildTypeTags replaces with copies of a source instance's tags.
 * Bounds and codes are juce::Values this object listens to, so it attaches last in construction
 * and detaches in the destructor.
 */
#include "ExpanderBucket.h"
#include "ExpanderTypaTagTuple.h"
#include "../AddressInstance.h"
#include "../Node.h"
#include "../TypeTag.h"
#include "../TypeTagString.h"
#include "../../OSC/OscTypes.h"
#include "../../Patterns/Composite/Collection.h"
#include "../../Patterns/ValueListeners.h"

#include <limits>

namespace
{
    /** A double as the 32-bit float it is compared as; beyond the float range it is an
        infinity of its sign. */
    float narrow (const juce::var& value)
    {
        // Casting a double beyond the float range is undefined, so such values are replaced first:
        // 1e39 becomes infinity. Narrowing value and bounds alike lets a bound of 0.1 held as a
        // double equal a 0.1 that came as a float. NaN passes through and satisfies no comparison.
        const auto d = static_cast<double> (value);
        constexpr auto largest = static_cast<double> (std::numeric_limits<float>::max());

        if (d > largest)  return std::numeric_limits<float>::infinity();
        if (d < -largest) return -std::numeric_limits<float>::infinity();
        return static_cast<float> (d);
    }

    // An `equal` code decides alone, while the ordering codes count only as a pair. With low 5 and
    // high 10, greaterOrEqual and less accept the ints 5 to 9; equal and less accept 5 but not 7,
    // as lowerOk stays false. With equal on both sides, 5 and 10 match. A code a side does not
    // know leaves that side false.
    template <typename Number>
    bool inRange (Number x, Number low, Number high, int lowerCode, int upperCode)
    {
        bool result = false, lowerOk = false, upperOk = false;

        switch (lowerCode)
        {
            case ExpanderBucket::equal:           result = x == low; break;
            case ExpanderBucket::greaterOrEqual:  lowerOk = x >= low; break;
            case ExpanderBucket::greater:         lowerOk = x > low; break;
            default: break;
        }

        switch (upperCode)
        {
            case ExpanderBucket::equal:        result = result || x == high; break;
            case ExpanderBucket::lessOrEqual:  upperOk = x <= high; break;
            case ExpanderBucket::less:         upperOk = x < high; break;
            default: break;
        }

        return result || (lowerOk && upperOk);
    }
}

ExpanderBucket::ExpanderBucket (const juce::String& name, Controller* c, bool createCollections)
    : Comp::Composite (name, c),
      first (ScopedLockingValueSource::makeValue()),
      second (ScopedLockingValueSource::makeValue()),
      firstComparison (ScopedLockingValueSource::makeValue()),
      secondComparison (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);

    if (createCollections)
    {
        auto* list = addCollection ("Node_Container");
        list->setFlag (false);

        auto* node = new Node ("EB_Node", Node::continuous, 2, c, true);
        list->insertChild (node, -1, false);
        node->addTypeTagString (new TypeTagString (node->getName() + "_TTS", c, true));
    }

    // These defaults accept a value from the first bound to the second, both included.
    firstComparison.setValue (greaterOrEqual);
    secondComparison.setValue (lessOrEqual);
    attachValues();
}

// Each Value gets its own source, filled with the other's current value. Copying the juce::Value
// itself would share the source, and a change in one bucket would show in both. Bucket listeners
// are not copied.
ExpanderBucket::ExpanderBucket (const ExpanderBucket& other)
    : juce::Value::Listener(),
      Comp::Composite (other),
      first (ScopedLockingValueSource::makeValue (other.first.getValue())),
      second (ScopedLockingValueSource::makeValue (other.second.getValue())),
      firstComparison (ScopedLockingValueSource::makeValue (other.firstComparison.getValue())),
      secondComparison (ScopedLockingValueSource::makeValue (other.secondComparison.getValue()))
{
    masterReference.getSharedPointer (this);
    attachValues();
}

// The deletion notice goes out first, while the bucket is still whole; weak references and
// listeners are dropped after it.
ExpanderBucket::~ExpanderBucket()
{
    notifyWillBeDeleted();
    masterReference.clear();
    detachValues();
    bucketListeners.clear();
}

juce::XmlElement* ExpanderBucket::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* ExpanderBucket::clone() const              { return new ExpanderBucket (*this); }

void ExpanderBucket::attachValues()
{
    for (auto* v : { &first, &second, &firstComparison, &secondComparison })
        ValueListeners::attach (*v, this);
}

void ExpanderBucket::detachValues()
{
    for (auto* v : { &first, &second, &firstComparison, &secondComparison })
        ValueListeners::detach (*v, this);
}

Node* ExpanderBucket::getNode() const
{
    auto* list = getNodeList();
    return list != nullptr ? dynamic_cast<Node*> (list->getChild (0)) : nullptr;
}

void ExpanderBucket::setFirstValue (const juce::var& value)  { first.setValue (value); }
void ExpanderBucket::setSecondValue (const juce::var& value) { second.setValue (value); }
void ExpanderBucket::setFirstComparison (int code)           { firstComparison.setValue (code); }
void ExpanderBucket::setSecondComparison (int code)          { secondComparison.setValue (code); }

//==============================================================================
bool ExpanderBucket::matches (const juce::var& value, const juce::String& type) const
{
    // Bounds and codes are read once, so one call compares against one set. A string must equal
    // the first bound, case included; the second bound and both codes play no part. A type other
    // than i, f or s matches nothing.
    const auto low = first.getValue();
    const auto high = second.getValue();
    const int lowerCode = OscTypes::toInt (firstComparison.getValue());
    const int upperCode = OscTypes::toInt (secondComparison.getValue());

    if (type == "i")
        return inRange (OscTypes::toInt (value), OscTypes::toInt (low), OscTypes::toInt (high), lowerCode, upperCode);

    if (type == "f")
        return inRange (narrow (value), narrow (low), narrow (high), lowerCode, upperCode);

    if (type == "s")
        return value.toString() == low.toString();

    return false;
}

void ExpanderBucket::rebuildTypeTags (AddressInstance* source)
{
    auto* node = getNode();
    auto* tts = node != nullptr ? node->getTypeTagString (0) : nullptr;

    if (tts == nullptr || source == nullptr)
        return;

    // Takes the first tag each time, as the next one moves up, until none is left. Without a
    // source the method has already returned, so the old tags stay.
    while (auto* tag = tts->getTypeTag (0))
        tts->removeTypeTag (tag, true);

    for (int i = 0; i < source->getNumTypeTagInstances(); ++i)
    {
        // One on its way out (its tag was deleted) is left out.
        auto* tti = source->getTypeTagInstance (i);
        auto* from = tti != nullptr && ! tti->isDeleted() ? tti->getTypeTag() : nullptr;

        if (from == nullptr)
            continue;

        // A fresh tag with copied settings, so later changes to the source's tag do not reach the
        // bucket. From source tags i, f, s with f deleted, the node gets i, s.
        auto* tag = new TypeTag (0, node->getName() + "_TT", getController());
        tag->setType (from->getType());
        tag->setRangeFrom (static_cast<double> (from->getRangeFromValue().getValue()));
        tag->setRangeTo (static_cast<double> (from->getRangeToValue().getValue()));
        tag->setUseRanges (static_cast<bool> (from->getUseRangesValue().getValue()));
        tts->addTypeTag (tag);
    }
}

void ExpanderBucket::rebuildTypeTags (ExpanderTypaTagTuple* tuple)
{
    if (tuple != nullptr)
        rebuildTypeTags (tuple->getAddressInstance());
}

//==============================================================================
void ExpanderBucket::addListener (Listener* listener)
{
    bucketListeners.add (listener);
}

void ExpanderBucket::removeListener (Listener* listener)
{
    bucketListeners.remove (listener);
}
