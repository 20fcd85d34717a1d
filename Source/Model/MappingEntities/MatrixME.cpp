/*
 * Routes values from source type-tag instances to destination type-tag instances through weighted
 * cells. An incoming message runs one row for each type tag; each entry of a row with a weight
 * other than zero either copies the value across or has the destination computed again as the sum
 * of its whole column. Rows and columns are cached and rebuilt when the controller's route
 * generation moves on, which can happen in the middle of a walk. Changes to a cell or a
 * destination script recompute destinations through recomputeWithoutWaiting. Removals are pushed
 * as commands, and the cells themselves are registered with the matrix only while they are in its
 * list.
 */
#include "MatrixME.h"
#include "../Address.h"
#include "../Node.h"
#include "../../OSC/OscTypes.h"
#include "../../Platform/Threads/ScopedOuterLock.h"
#include "../../Program/Threading/RunUnderModelLock.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/RemoveAddressInstance.h"
#include "../../Operations/Commands/RemoveIndexPoint.h"
#include "../../Program/Controller.h"
#include "../../Program/Evaluator.h"
#include "../../Program/ModelChecker.h"

namespace
{
    // Counted from 0: "Cells" must be the third child, since the list is looked up by position and
    // not by name.
    constexpr int cellListIndex = 2;

    double spanOf (const TypeTag& tag) noexcept
    {
        // Signed: a range from 10 to 0 gives -10, which turns the direction of a scaled
        // contribution round. Equal ends give 0, and computeDestination then leaves the scaling
        // out, which also avoids a division by zero.
        return tag.getRangeTo() - tag.getRangeFrom();
    }

    /** A tag that any conversion knows (its type one of "sifNIBbt"). */
    bool isKnownType (juce::juce_wchar type) noexcept
    {
        switch (type)
        {
            case 's': case 'i': case 'f': case 'N': case 'I': case 'B': case 'b': case 't': return true;
            default: return false;
        }
    }

    /** The same text, most often the same pooled one. */
    bool isSameText (const juce::String& a, const juce::String& b) noexcept
    {
        // JUCE strings that share their text have the same character pointer, so the usual case
        // costs one comparison and the characters are read only when the pointers differ.
        return a.getCharPointer() == b.getCharPointer() || a == b;
    }
}

MatrixME::MatrixME (const juce::String& name, Controller* c, bool createCollections)
    : MappingEntity (name, c, createCollections)
{
    masterReference.getSharedPointer (this);

    if (createCollections)
        addComposite ("Cells")->setFlag (false);
}

MatrixME::MatrixME (const MatrixME& other)
    : juce::Value::Listener(),
      MappingEntity (other),
      IndexPoint::Listener()
{
    masterReference.getSharedPointer (this);
}

MatrixME::~MatrixME()
{
    // The cells outlive this part of the entity: they must not call back into it.
    for (int i = 0; i < getNumCells(); ++i)
        if (auto* cell = getCell (i))
            stopListeningToCell (cell);

    masterReference.clear();
}

juce::XmlElement* MatrixME::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* MatrixME::clone() const              { return new MatrixME (*this); }

//==============================================================================
Comp::Component* MatrixME::getCellList() const
{
    return getNumChildren() > cellListIndex ? getChild (cellListIndex) : nullptr;
}

int MatrixME::getNumCells() const
{
    auto* list = getCellList();
    return list != nullptr ? list->getNumChildren() : 0;
}

IndexPoint* MatrixME::getCell (int index) const
{
    auto* list = getCellList();
    return list != nullptr ? dynamic_cast<IndexPoint*> (list->getChild (index)) : nullptr;
}

void MatrixME::listenToCell (IndexPoint* cell)
{
    // The casts choose between overloads, as the matrix is a listener of both kinds: the first
    // registration brings changes of the cell's values, the second brings willBeDeleted.
    cell->addListener (static_cast<IndexPoint::Listener*> (this));
    cell->addListener (static_cast<Comp::Component::Listener*> (this));
}

void MatrixME::stopListeningToCell (IndexPoint* cell)
{
    cell->removeListener (static_cast<IndexPoint::Listener*> (this));
    cell->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void MatrixME::listenToCells()
{
    for (int i = 0; i < getNumCells(); ++i)
        if (auto* cell = getCell (i))
            listenToCell (cell);
}

IndexPoint* MatrixME::addCell (AddressInstance* source, TypeTagInstance* sourceTag,
                               AddressInstance* destination, TypeTagInstance* destinationTag)
{
    auto* list = getCellList();

    if (list == nullptr)
        return nullptr;

    // A new cell has weight 0, so it has no effect on its destination until a weight is set. It is
    // also put into the list before the matrix listens to it, as in insertCell.
    auto* cell = new IndexPoint (source, sourceTag, destination, destinationTag, 0.0, "Cell", getController());
    list->insertChild (cell, -1, true);
    listenToCell (cell);
    return cell;
}

void MatrixME::insertCell (IndexPoint* cell, int index)
{
    auto* list = getCellList();

    // A cell already in the list is refused; otherwise it would be inserted a second time.
    if (cell == nullptr || list == nullptr || list->indexOfChild (cell) >= 0)
        return;

    list->insertChild (cell, index, true);
    listenToCell (cell);
}

int MatrixME::removeCell (IndexPoint* cell)
{
    auto* list = getCellList();
    const int index = list != nullptr && cell != nullptr ? list->indexOfChild (cell) : -1;

    if (index < 0)
        return -1;

    // Listening ends before the cell leaves the list, because the destructor reaches only cells
    // that are still in it. The cell is not deleted here: the caller holds it from now on and can
    // give it back to insertCell with the returned index.
    stopListeningToCell (cell);
    list->removeChild (cell, false, true);
    return index;
}

IndexPoint* MatrixME::findIndexPoint (AddressInstance* source, TypeTagInstance* sourceTag,
                                      AddressInstance* destination, TypeTagInstance* destinationTag) const
{
    // Compares pointers one cell at a time and returns the first match. A null argument matches a
    // cell whose reference is unset or has died.
    for (int i = 0; i < getNumCells(); ++i)
        if (auto* cell = getCell (i))
            if (cell->getSourceInstance() == source && cell->getSourceTypeTagInstance() == sourceTag
                && cell->getDestinationInstance() == destination && cell->getDestinationTypeTagInstance() == destinationTag)
                return cell;

    return nullptr;
}

//==============================================================================
bool MatrixME::handleMessage (const juce::String&, const juce::String& typeTags, const juce::Array<juce::var>& values,
                              Location*, AddressInstance* instance, juce::uint64 timeTag)
{
    return instance != nullptr && handleInstanceMessage (instance, typeTags, values, timeTag);
}

bool MatrixME::handleInstanceMessage (AddressInstance* instance, const juce::String& typeTags,
                                      const juce::Array<juce::var>&, juce::uint64 timeTag)
{
    auto* c = getController();

    if (c == nullptr || instance == nullptr)
        return false;

    // Nested in the router's hold on the message road.
    const ScopedOuterLock ml (c->getModelLock());

    // Turns away instances that are no source of this matrix before their route is asked for.
    if (! currentRows().hasSource (instance))
        return false;

    const auto& route = instance->getRoute();

    if (route.typeTagString == nullptr || ! isSameText (route.typeString, typeTags))
        return false;

    bool result = false;

    // The router has stored the values in the type-tag instances already. Each row may
    // change the model: the route is asked again for the next.
    for (int i = static_cast<int> (route.tags.size()); --i >= 0;)
    {
        // The loop took its start from the tags as they were. If the route had three tags and
        // running the row for index 2 leaves only one, index 1 is now out of range and runs with a
        // null tag, which does nothing.
        const auto& tags = instance->getRoute().tags;
        result = runRow (instance, i < static_cast<int> (tags.size()) ? tags[static_cast<size_t> (i)].instance : nullptr, timeTag);
    }

    return result;
}

// Returns the cached rows themselves, so a later call may rebuild them under a caller that still
// holds a row pointer or an index. Anything kept across a step that can change the model has to be
// looked up again.
const MatrixRows& MatrixME::currentRows()
{
    auto* c = getController();
    const auto generation = c != nullptr ? c->getRouteGeneration() : 0;

    // Without a controller nothing bumps a generation: read afresh every time.
    if (c == nullptr || ! rows.isCurrent (generation))
        rows.build (*this, generation);

    return rows;
}

bool MatrixME::rowsAreCurrent() const
{
    auto* c = getController();
    // False without a controller, in line with currentRows, which reads afresh in that case.
    return c != nullptr && rows.isCurrent (c->getRouteGeneration());
}

bool MatrixME::processSourceValue (AddressInstance* source, TypeTagInstance* sourceTag, juce::uint64 timeTag)
{
    auto* c = getController();

    if (c == nullptr || source == nullptr)
        return false;

    // The value must already be in the source tag: this only runs its row and stores nothing
    // there.
    const ScopedOuterLock ml (c->getModelLock());
    return runRow (source, sourceTag, timeTag);
}

bool MatrixME::runRow (AddressInstance* source, TypeTagInstance* sourceTag, juce::uint64 timeTag)
{
    // The row covers the entries from first up to first + count: with first 4 and count 3 these
    // are 4, 5 and 6. A null tag or a source without a row skips the loop and gives false.
    const auto* row = sourceTag != nullptr ? currentRows().findRow (source, sourceTag) : nullptr;
    bool handled = false;

    for (int i = row != nullptr ? row->first : 0; row != nullptr && i < row->first + row->count;)
    {
        // A copy: acting may change the model, and the rows with it.
        const auto entry = rows.getEntry (i);

        // A cell of weight 0 does not even cause a recalculation, so its destination keeps its
        // value and sends nothing on its account.
        if (entry.cell->getWeight() != 0.0)
        {
            if (entry.copies)
            {
                // The call stands before "|| handled" on purpose: the other way round, the copy
                // would be skipped as soon as an earlier entry had been handled.
                handled = copyValue (entry.destination, entry.destinationTag, sourceTag, entry.copiesValue, timeTag) || handled;
            }
            else
            {
                computeDestination (*entry.destination, *entry.destinationTag, entry.column, timeTag);
                handled = true;
            }
        }

        // While the rows still stand, the next index is simply the next entry. Once they are out
        // of date, neither the row pointer nor the index means anything, and the place is found
        // again below from the destination and tag indices of the copied entry.
        if (rowsAreCurrent())
        {
            ++i;
            continue;
        }

        // The walk goes on after the same place of the destinations as they are now.
        row = currentRows().findRow (source, sourceTag);

        // Resuming after the last served position keeps the walk from starting over with
        // destinations it has already dealt with. If the source has lost its row, row is null and
        // the loop ends.
        if (row != nullptr)
            i = rows.nextEntryAfter (*row, entry.destinationIndex, entry.tagIndex);
    }

    return handled;
}

bool MatrixME::copyValue (AddressInstance* destination, TypeTagInstance* destinationTag, TypeTagInstance* sourceTag,
                          bool intoValue, juce::uint64 timeTag)
{
    // Taken over as it is: weight, offset and ranges play no part, and other cells of the column
    // are not added.
    const auto value = sourceTag->getMessageValue();

    // One send for the copy, from the trigger below: setting the values with the trigger
    // on would also send on their own (the echo of the message value, a changed Value).
    const bool trigger = destinationTag->getTrigger();
    destinationTag->setTrigger (false);
    destinationTag->setMessageValue (value);

    if (intoValue)
        destinationTag->setValue (value, false);

    // The setting is put back before the decision to send. A destination whose trigger was off
    // thus ends up with the new value but sends nothing.
    destinationTag->setTrigger (trigger);

    if (trigger)
        destination->postTrigger (timeTag);

    return true;
}

void MatrixME::recomputeDestination (AddressInstance* destination, TypeTagInstance* destinationTag, juce::uint64 timeTag)
{
    auto* c = getController();

    if (c == nullptr || destination == nullptr || destinationTag == nullptr)
        return;

    const ScopedOuterLock ml (c->getModelLock());
    // The column is looked up under the lock and used at once, as its index holds only for the
    // rows it came from.
    computeDestination (*destination, *destinationTag, currentRows().findColumn (destination, destinationTag), timeTag);
}

void MatrixME::computeDestination (AddressInstance& destination, TypeTagInstance& destinationTag, int column, juce::uint64 timeTag)
{
    auto* destinationTypeTag = destinationTag.getTypeTag();

    if (destinationTypeTag == nullptr)
        return;

    // For a destination type outside the known ones no cell contributes, so without a script its
    // message value becomes 0.
    const bool takesNumbers = isKnownType (destinationTypeTag->getTypeChar());
    const double destinationSpan = spanOf (*destinationTypeTag);
    const bool destinationRanged = destinationTypeTag->usesRanges();
    // A member array whose storage is kept between calls, so it is shared by all calculations of
    // this matrix and relies on the model lock. It is not read again once the result is set, so a
    // send that leads back here does no harm to this calculation.
    contributions.clearQuick();

    // A negative column means that no cell leads here: the range is empty and the sum is 0.
    const int first = column >= 0 ? rows.getColumn (column).first : 0;
    const int end = column >= 0 ? first + rows.getColumn (column).count : 0;

    for (int i = first; i < end; ++i)
    {
        auto* cell = rows.getColumnCell (i);

        // Read live: a cell may have lost its references since the rows were built.
        if (cell->getDestinationInstance() != &destination || cell->getDestinationTypeTagInstance() != &destinationTag)
            continue;

        const double weight = cell->getWeight();
        auto* sourceTag = cell->getSourceTypeTagInstance();
        auto* sourceTypeTag = sourceTag != nullptr ? sourceTag->getTypeTag() : nullptr;

        // Skipped cells leave no gap in the contributions. With weights 1, 0 and 0.5 a script gets
        // two messages, and the second belongs to the third cell.
        if (weight == 0.0 || sourceTypeTag == nullptr)
            continue;

        const auto sourceType = sourceTypeTag->getTypeChar();

        // Only float and int sources are added up; sources of other types are passed over here
        // whatever their weight.
        if ((sourceType != 'f' && sourceType != 'i') || ! takesNumbers)
            continue;

        double q = contributionOf (*cell, *sourceTag, sourceType == 'f', weight);
        const double sourceSpan = spanOf (*sourceTypeTag);

        // Scales by the spans alone; the lower ends of the ranges are not taken into account.
        // Message 4 with offset 1 and weight 0.5 gives 2.5, and from a range of 0 to 10 into one
        // of 0 to 100 that becomes 2.5 / 10 * 100 = 25.
        if (destinationRanged && sourceTypeTag->usesRanges() && destinationSpan != 0.0 && sourceSpan != 0.0)
            q = q / sourceSpan * destinationSpan;

        contributions.add (q);
    }

    double sum = 0.0;

    for (auto q : contributions)
        sum += q;

    bool trigger = true;

    if (destination.isExpressionUsed())
    {
        // The script gets the contributions one by one, already weighted and scaled, along with
        // the position of the tag within its instance. Its result replaces the sum and is not
        // scaled any further.
        juce::Array<juce::var> messages;

        for (auto q : contributions)
            messages.add (q);

        auto* list = destination.getTypeTagInstanceList();
        auto* evaluator = destination.getEvaluator();
        evaluator->evaluateRouterScript (destination.getExpressionValue().toString(), messages,
                                         list != nullptr ? list->indexOfChild (&destinationTag) : 0);
        sum = static_cast<double> (evaluator->getResult (true));
        // The script can hold back the send below, though not the setting of the value.
        trigger = evaluator->getTrigger();
    }

    destinationTag.setMessageValue (sum);

    // With the echo on, setting the value has sent it already.
    auto* address = destination.getAddress();

    // Both the tag's own trigger setting and the script's must allow the send. If either refuses,
    // or the address is gone, the value stays set without being sent from here.
    if (address != nullptr && ! address->isEchoOn() && destinationTag.getTrigger() && trigger)
        destination.send (timeTag);
}

double MatrixME::contributionOf (IndexPoint& cell, TypeTagInstance& sourceTag, bool isFloat, double weight)
{
    // An int goes through OscTypes::toInt before the arithmetic, a float is converted directly.
    // The offset is added before weighting: message 3, offset 1 and weight 0.5 give (3 + 1) * 0.5
    // = 2.
    const auto raw = sourceTag.getMessageValue();
    const double message = isFloat ? static_cast<double> (raw) : static_cast<double> (OscTypes::toInt (raw));
    const double offset = sourceTag.getLocalValue();

    if (! cell.isExpressionUsed())
        return (message + offset) * weight;

    auto* evaluator = cell.getEvaluator();
    // The script gets offset, message and weight separately, and its result stands in place of the
    // whole product. The range scaling in computeDestination still follows.
    evaluator->evaluateCellScript (cell.getCellExpressionValue().toString(), offset, message, weight);
    return static_cast<double> (evaluator->getResult (false));
}

void MatrixME::recomputeWithoutWaiting (AddressInstance* destination, TypeTagInstance* destinationTag)
{
    auto* c = getController();

    if (c == nullptr || destination == nullptr || destinationTag == nullptr)
        return;

    // The work may run later, when the matrix, the instance or the tag is already deleted, so it
    // holds only weak references. A dead matrix ends it, and a dead instance or tag arrives as
    // null, which recomputeDestination turns away.
    const juce::WeakReference<MatrixME> self (this);
    const juce::WeakReference<AddressInstance> weakDestination (destination);
    const juce::WeakReference<TypeTagInstance> weakTag (destinationTag);

    runUnderModelLockOrPost (*c, LaterOn::controllerThread, [self, weakDestination, weakTag]
    {
        if (auto* matrix = self.get())
            matrix->recomputeDestination (weakDestination.get(), weakTag.get(), 1);
    });
}

//==============================================================================
void MatrixME::removeSource (AddressInstance* instance)      { removeInstance (instance, AddressInstance::sourceSide); }
void MatrixME::removeDestination (AddressInstance* instance) { removeInstance (instance, AddressInstance::destinationSide); }

void MatrixME::pushCellRemoval (IndexPoint* cell)
{
    // A cell whose removal is pending is passed over, since one cell can be reached through its
    // instance as well as through its tag.
    if (auto* c = getController(); c != nullptr && cell != nullptr && ! cell->isRemovalPending())
        c->getCommandManager().push (std::make_unique<RemoveIndexPoint> (c, cell, this));
}

void MatrixME::removeInstance (AddressInstance* instance, AiDirection direction)
{
    auto* c = getController();

    // During undo or redo nothing is pushed, so that replaying a command doesn't put new ones into
    // the history.
    if (c == nullptr || instance == nullptr || c->getCommandManager().isUndoRedoInProgress())
        return;

    const juce::ScopedLock ml (c->getModelLock());
    const bool source = direction == AddressInstance::sourceSide;

    if (! isBeingDestroyed())
    {
        // Collected first and pushed afterwards, because a removal may change the list that is
        // being walked. The cells go before the instance, while what they refer to is still in
        // place.
        juce::Array<IndexPoint*> cells;

        for (int i = 0; i < getNumCells(); ++i)
            if (auto* cell = getCell (i))
                if ((source ? cell->getSourceInstance() : cell->getDestinationInstance()) == instance)
                    cells.add (cell);

        for (auto* cell : cells)
            pushCellRemoval (cell);
    }

    c->getCommandManager().push (std::make_unique<RemoveAddressInstance> (c, instance, this, direction));
}

void MatrixME::removeAllInstances()
{
    auto* c = getController();

    if (c == nullptr)
        return;

    const juce::ScopedLock ml (c->getModelLock());
    auto& commands = c->getCommandManager();
    const bool replaying = commands.isUndoRedoInProgress();
    juce::Array<IndexPoint*> cells;

    const auto letGo = [&] (Comp::Component* list, AiDirection direction)
    {
        if (list == nullptr)
            return;

        // Runs backwards, so a removal that shortens the list doesn't make the walk skip an
        // instance.
        for (int i = list->getNumChildren(); --i >= 0;)
        {
            auto* instance = dynamic_cast<AddressInstance*> (list->getChild (i));

            if (instance == nullptr)
                continue;

            // The cells are matched before the removal of the instance is pushed, as their weak
            // references may be gone after it. A cell whose source and destination both go is
            // found in both passes, hence the check for duplicates.
            for (int j = 0; j < getNumCells(); ++j)
                if (auto* cell = getCell (j))
                    if ((direction == AddressInstance::sourceSide ? cell->getSourceInstance()
                                                                  : cell->getDestinationInstance()) == instance)
                        cells.addIfNotAlreadyThere (cell);

            if (! replaying)
                commands.push (std::make_unique<RemoveAddressInstance> (c, instance, this, direction));
        }
    };

    letGo (getSourceList(), AddressInstance::sourceSide);
    letGo (getDestinationList(), AddressInstance::destinationSide);

    if (! isBeingDestroyed() && ! replaying)
        for (auto* cell : cells)
            pushCellRemoval (cell);
}

void MatrixME::removeCellsForTypeTagInstance (TypeTagInstance* tti, AiDirection direction)
{
    auto* c = getController();

    if (c == nullptr || tti == nullptr || isBeingDestroyed() || c->getCommandManager().isUndoRedoInProgress())
        return;

    // Matches the tag and not its instance, so cells on other tags of the same instance stay.
    const juce::ScopedLock ml (c->getModelLock());
    juce::Array<IndexPoint*> cells;

    for (int i = 0; i < getNumCells(); ++i)
        if (auto* cell = getCell (i))
            if ((direction == AddressInstance::sourceSide ? cell->getSourceTypeTagInstance()
                                                          : cell->getDestinationTypeTagInstance()) == tti)
                cells.add (cell);

    for (auto* cell : cells)
        pushCellRemoval (cell);
}

//==============================================================================
void MatrixME::indexPointChanged (IndexPoint* cell)
{
    // The references are weak and may have died, so each step down to the type tag and the node is
    // checked before it is used.
    auto* destination = cell != nullptr ? cell->getDestinationInstance() : nullptr;
    auto* destinationTag = cell != nullptr ? cell->getDestinationTypeTagInstance() : nullptr;
    auto* destinationTypeTag = destinationTag != nullptr ? destinationTag->getTypeTag() : nullptr;
    auto* node = destination != nullptr ? destination->getNode() : nullptr;

    // A discreet destination takes the change with the next message.
    if (node == nullptr || destinationTypeTag == nullptr || node->getContinuity() != Node::continuous
        || destinationTypeTag->getType() == "s")
        return;

    // This runs on whichever thread wrote the cell's value, in the middle of the Value's
    // notification, so it doesn't insist on getting the model lock here.
    recomputeWithoutWaiting (destination, destinationTag);
}

void MatrixME::typeTagInstanceWillBeRemoved (TypeTagInstance* tti)
{
    if (tti == nullptr)
        return;

    // A copy of the name, as the tag itself may be gone by the time the listeners hear that it was
    // removed.
    const auto name = tti->getName();

    callEntityListeners ([&] (MappingEntity::Listener& l) { l.sourceInstanceWillBeRemoved (name, this); });
    // The tag's side is not looked up: both sides are searched, and the one where it isn't used
    // yields no cells. Each removal stands between its "will be removed" and "removed" calls, and
    // that order has to stay.
    removeCellsForTypeTagInstance (tti, AddressInstance::sourceSide);
    callEntityListeners ([&] (MappingEntity::Listener& l) { l.sourceInstanceRemoved (name, this); });
    callEntityListeners ([&] (MappingEntity::Listener& l) { l.destinationInstanceWillBeRemoved (name, this); });
    removeCellsForTypeTagInstance (tti, AddressInstance::destinationSide);
    callEntityListeners ([&] (MappingEntity::Listener& l) { l.destinationInstanceRemoved (name, this); });
}

void MatrixME::expressionChanged (AddressInstance* instance)
{
    // Only a destination's script enters the calculation, so a change on the source side needs no
    // work. The script runs separately for each type tag with that tag's position, which is why
    // all of them are computed again.
    if (instance == nullptr || instance->getDirection() != AddressInstance::destinationSide)
        return;

    for (int i = instance->getNumTypeTagInstances(); --i >= 0;)
        recomputeWithoutWaiting (instance, instance->getTypeTagInstance (i));
}

void MatrixME::willBeDeleted (Comp::Component* component)
{
    if (auto* instance = dynamic_cast<AddressInstance*> (component))
    {
        if (instance->getDirection() == AddressInstance::sourceSide)
            removeSource (instance);
        else if (instance->getDirection() == AddressInstance::destinationSide)
            removeDestination (instance);
    }
    else if (auto* cell = dynamic_cast<IndexPoint*> (component))
    {
        // A cell announces its deletion from its own destructor, before its listener list is
        // cleared, so this call still reaches a live list.
        cell->removeListener (static_cast<IndexPoint::Listener*> (this));
    }
}
