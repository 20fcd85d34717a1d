/*
 * Remembers the value of one matrix cell and offers a running pair that leads back to it. The
 * owner sets the cell and the stored value separately; createRunningPair then compares that value
 * with what the cell holds now. The cell is held weakly and listened to, so that its removal makes
 * the tuple request its own deletion.
 */
#include "IndexPointPresetTuple.h"
#include "IndexPointPresetRunningPair.h"
#include "../MappingEntities/IndexPoint.h"

IndexPointPresetTuple::IndexPointPresetTuple (const juce::String& name, Controller* c, bool createCollections)
    : PresetBase (name, c, createCollections)
{
}

IndexPointPresetTuple::~IndexPointPresetTuple()
{
    notifyWillBeDeleted();
    stopListeningToCell();
}

juce::XmlElement* IndexPointPresetTuple::accept (Visitor& visitor) { return visitor.visit (*this); }

bool IndexPointPresetTuple::isValid() const { return cell.get() != nullptr; }

void IndexPointPresetTuple::listenToCell()
{
    if (auto* ip = cell.get())
        ip->addListener (static_cast<Comp::Component::Listener*> (this));
}

void IndexPointPresetTuple::stopListeningToCell()
{
    if (auto* ip = cell.get())
        ip->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void IndexPointPresetTuple::setIndexPoint (IndexPoint* newCell)
{
    // Unregistering has to come before the assignment, while the old cell can still be reached.
    stopListeningToCell();
    cell = newCell;
    listenToCell();
}

IndexPoint* IndexPointPresetTuple::getIndexPoint() const { return cell.get(); }

std::unique_ptr<IndexPointPresetRunningPair> IndexPointPresetTuple::createRunningPair()
{
    auto* ip = cell.get();

    // The var comparison goes by value across number types, so an int 1 equals a double 1.0 and
    // needs no run. A cell that is gone gives null as well, so callers must check the result.
    if (ip == nullptr || ip->getCellValue().getValue() == storedValue)
        return nullptr;

    // The pair takes the stored value into its own target and has no link back to this tuple.
    return std::make_unique<IndexPointPresetRunningPair> ("RP", ip, storedValue, getController());
}

void IndexPointPresetTuple::willBeDeleted (Comp::Component* component)
{
    if (component == nullptr || component != static_cast<Comp::Component*> (cell.get()))
        return;

    // Only a removal can be undone; a target destroyed outright (its model torn down, a
    // read tree discarded) just leaves, and its weak reference empties by itself.
    if (! component->isDeleted())
        return;

    // The callbacks may run after this tuple has gone; the weak reference then turns them into
    // no-ops.
    juce::WeakReference<PresetBase> self (this);
    const auto follow = [self] (bool listen)
    {
        if (auto* tuple = dynamic_cast<IndexPointPresetTuple*> (self.get()))
        {
            if (listen)
                tuple->listenToCell();
            else
                tuple->stopListeningToCell();
        }
    };

    requestDeletion ([follow] { follow (false); }, [follow] { follow (true); });
}
