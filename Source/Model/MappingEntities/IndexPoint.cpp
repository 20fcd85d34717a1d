/*
 * Keeps a matrix cell's weight and script in juce::Values and mirrors the weight and the script
 * switch in atomics, so that the matrix can read them without touching a Value. A write goes to
 * the Value first; its notification reaches valueChanged, which refreshes the atomics and then
 * tells the cell's listeners. The references to both ends are weak and changing them marks the
 * controller's routes as changed. Attaching and detaching the Values must stay paired between the
 * constructors and the destructor.
 */
#include "IndexPoint.h"
#include "../AddressInstance.h"
#include "../TypeTagInstance.h"
#include "../TypeTagString.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Program/Controller.h"
#include "../../Program/Evaluator.h"
#include "../../Program/ModelChecker.h"
#include "../ZombieContainerInterface.h"

// Reads as the formula the matrix uses for a cell without a script, (message + offset) * weight.
// With offset 1, message 3 and cell 0.5 it comes to 2.
const char* const IndexPoint::defaultCellExpression = "result = (offset+message) * cell;";

IndexPoint::IndexPoint (AddressInstance* source, TypeTagInstance* sourceTag,
                        AddressInstance* destination, TypeTagInstance* destinationTag,
                        const juce::var& value, const juce::String& name, Controller* c)
    : Comp::Leaf (name, c),
      sourceInstance (source),
      destinationInstance (destination),
      sourceTypeTagInstance (sourceTag),
      destinationTypeTagInstance (destinationTag),
      cellValue (ScopedLockingValueSource::makeValue (value)),
      cellExpression (ScopedLockingValueSource::makeValue (defaultCellExpression)),
      useExpression (ScopedLockingValueSource::makeValue (false))
{
    masterReference.getSharedPointer (this);
    attachValues();
}

IndexPoint::IndexPoint (const juce::String& name, Controller* c)
    : IndexPoint (nullptr, nullptr, nullptr, nullptr, 0, name, c)
{
}

// The copy points to the same instances, but its Values get sources of their own, so editing one
// cell leaves the other alone. Listeners, the evaluator and the pending-removal flag are not taken
// over.
IndexPoint::IndexPoint (const IndexPoint& other)
    : juce::Value::Listener(),
      Comp::Leaf (other),
      sourceInstance (other.sourceInstance),
      destinationInstance (other.destinationInstance),
      sourceTypeTagInstance (other.sourceTypeTagInstance),
      destinationTypeTagInstance (other.destinationTypeTagInstance),
      cellValue (ScopedLockingValueSource::makeValue (other.cellValue.getValue())),
      cellExpression (ScopedLockingValueSource::makeValue (other.cellExpression.getValue())),
      useExpression (ScopedLockingValueSource::makeValue (other.useExpression.getValue()))
{
    masterReference.getSharedPointer (this);
    attachValues();
}

IndexPoint::~IndexPoint()
{
    // Must come first and from this destructor: listeners find out what is going by a dynamic_cast
    // to IndexPoint, which would fail once only the base class is left. The weak references and
    // the cell's listener list are still intact at this point too.
    notifyWillBeDeleted();
    masterReference.clear();
    detachValues();
    cellListeners.clear();
}

juce::XmlElement* IndexPoint::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* IndexPoint::clone() const              { return new IndexPoint (*this); }

void IndexPoint::attachValues()
{
    // The constructors set the Values before anyone listens, so no notification has filled the
    // atomics yet. Without this call a cell built with weight 0.5 would report 0.0 until its first
    // change.
    refreshCopies();
    getBoundValues().add (cellValue);
    ValueListeners::attach (cellValue, this);
    ValueListeners::attach (cellExpression, this);
    ValueListeners::attach (useExpression, this);
}

void IndexPoint::detachValues()
{
    ValueListeners::detach (cellValue, this);
    ValueListeners::detach (cellExpression, this);
    ValueListeners::detach (useExpression, this);
    getBoundValues().clear();
}

//==============================================================================
AddressInstance* IndexPoint::getSourceInstance() const               { return sourceInstance.get(); }
TypeTagInstance* IndexPoint::getSourceTypeTagInstance() const        { return sourceTypeTagInstance.get(); }
AddressInstance* IndexPoint::getDestinationInstance() const          { return destinationInstance.get(); }
TypeTagInstance* IndexPoint::getDestinationTypeTagInstance() const   { return destinationTypeTagInstance.get(); }

void IndexPoint::setReferences (AddressInstance* source, TypeTagInstance* sourceTag,
                                AddressInstance* destination, TypeTagInstance* destinationTag)
{
    sourceInstance = source;
    sourceTypeTagInstance = sourceTag;
    destinationInstance = destination;
    destinationTypeTagInstance = destinationTag;

    // Marked only after all four references are stored, so rows built for the new generation see
    // the complete set.
    if (auto* c = getController())
        c->markRoutesChanged();
}

bool IndexPoint::isComplete() const
{
    return getSourceInstance() != nullptr && getSourceTypeTagInstance() != nullptr
        && getDestinationInstance() != nullptr && getDestinationTypeTagInstance() != nullptr;
}

void IndexPoint::setCellValue (const juce::var& value)      { cellValue.setValue (value); }
void IndexPoint::setCellExpression (const juce::String& t)  { cellExpression.setValue (t); }
void IndexPoint::setUseExpression (bool use)                { useExpression.setValue (use); }

void IndexPoint::refreshCopies()
{
    // Relaxed order is enough for each number alone but ties the two together in no way: a reader
    // on another thread may see the new weight with the old switch.
    weight.store (static_cast<double> (cellValue.getValue()), std::memory_order_relaxed);
    expressionUsed.store (static_cast<bool> (useExpression.getValue()), std::memory_order_relaxed);
}

Evaluator* IndexPoint::getEvaluator()
{
    // Guards only the creation, so that two threads asking at once get the same evaluator. The
    // pointer is used after the lock is released and stays valid as long as the cell lives.
    const juce::SpinLock::ScopedLockType sl (evaluatorLock);

    if (evaluator == nullptr)
        evaluator = std::make_unique<Evaluator> (getController());

    return evaluator.get();
}

TypeTagString* IndexPoint::getTypeTagString (int) const
{
    // Asked each time: the built-in string is made again when the model OSC objects are.
    auto* c = getController();
    auto* checker = c != nullptr ? c->getModelChecker() : nullptr;
    auto* container = checker != nullptr ? checker->getZombieContainer() : nullptr;
    return container != nullptr ? container->getIndexPointTypeTagString() : nullptr;
}

//==============================================================================
void IndexPoint::addListener (Listener* listener)
{
    cellListeners.add (listener);
}

void IndexPoint::removeListener (Listener* listener)
{
    cellListeners.remove (listener);
}

void IndexPoint::valueChanged (juce::Value& value)
{
    Comp::Component::valueChanged (value);

    // Compared by source and not by address, because JUCE hands its listeners a temporary Value
    // that refers to the changed one.
    if (value.refersToSameSourceAs (cellValue) || value.refersToSameSourceAs (cellExpression)
        || value.refersToSameSourceAs (useExpression))
    {
        refreshCopies();
        cellListeners.call ([this] (Listener& l) { l.indexPointChanged (this); });
    }
}
