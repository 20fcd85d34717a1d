/*
 * Moves one matrix cell from the value it has when the run begins to a target value. start or
 * takeOver fixes the timing and samples the start value, after which setAnimationPoint writes to
 * the cell for a given fraction. The cell is held weakly, so the steps do nothing once it is gone,
 * and its removal makes the pair request its own deletion.
 */
#include "IndexPointPresetRunningPair.h"
#include "../MappingEntities/IndexPoint.h"

IndexPointPresetRunningPair::IndexPointPresetRunningPair (const juce::String& name, IndexPoint* ip,
                                                          const juce::var& targetValue, Controller* c)
    : PresetRunningPairBase (name, c),
      cell (ip),
      target (targetValue)
{
    listenToCell();
}

IndexPointPresetRunningPair::~IndexPointPresetRunningPair()
{
    notifyWillBeDeleted();
    stopListeningToCell();
}

void IndexPointPresetRunningPair::listenToCell()
{
    if (auto* ip = cell.get())
        ip->addListener (static_cast<Comp::Component::Listener*> (this));
}

void IndexPointPresetRunningPair::stopListeningToCell()
{
    if (auto* ip = cell.get())
        ip->removeListener (static_cast<Comp::Component::Listener*> (this));
}

IndexPoint* IndexPointPresetRunningPair::getIndexPoint() const { return cell.get(); }

void IndexPointPresetRunningPair::start (juce::int64 runStart, juce::int64 newDuration, juce::int64 newOffset)
{
    setFinished (false);
    setOffset (newOffset);
    // The elapsed time is passed through unchanged; only the start time and the duration are new.
    setTiming (runStart, getElapsedTime(), newDuration);

    if (auto* ip = cell.get())
        startValue = ip->getCellValue().getValue();
}

bool IndexPointPresetRunningPair::hasSameTarget (const PresetRunningPairBase& other) const
{
    auto* pair = dynamic_cast<const IndexPointPresetRunningPair*> (&other);
    return pair != nullptr && pair->cell.get() == cell.get();
}

// Adopts the timing and target of the other pair but keeps its own cell. The start value is read
// afresh: if the cell stands at 4 when a target of 10 is taken over, the interpolation now runs
// from 4 to 10. A pair of another type changes nothing.
void IndexPointPresetRunningPair::takeOver (const PresetRunningPairBase& other)
{
    auto* pair = dynamic_cast<const IndexPointPresetRunningPair*> (&other);

    if (pair == nullptr)
        return;

    setTiming (pair->getStartTime(), pair->getElapsedTime(), pair->getDuration());
    target = pair->target;

    if (auto* ip = cell.get())
        startValue = ip->getCellValue().getValue();
}

void IndexPointPresetRunningPair::setAnimationPoint (double fraction, bool, bool)
{
    auto* ip = cell.get();

    if (ip == nullptr)
        return;

    // With a duration of 0 or less the target is written as it is, whatever the fraction, and
    // keeps its var type. A longer run converts both ends to double.
    if (getDuration() <= 0)
        ip->setCellValue (target);
    else
        ip->setCellValue (interpolate (static_cast<double> (startValue), static_cast<double> (target), fraction));
}

void IndexPointPresetRunningPair::willBeDeleted (Comp::Component* component)
{
    if (component == nullptr || component != static_cast<Comp::Component*> (cell.get()))
        return;

    // Only a removal can be undone; a target destroyed outright (its model torn down, a
    // read tree discarded) just leaves, and its weak reference empties by itself.
    if (! component->isDeleted())
        return;

    // A weak reference to itself, as the callbacks below may outlive this pair.
    juce::WeakReference<Comp::Component> self (this);
    const auto follow = [self] (bool listen)
    {
        if (auto* pair = dynamic_cast<IndexPointPresetRunningPair*> (self.get()))
        {
            if (listen)
                pair->listenToCell();
            else
                pair->stopListeningToCell();
        }
    };

    requestDeletion ([follow] { follow (false); }, [follow] { follow (true); });
}
