/*
 * Keeps a preset's tuples in its first child list and reaches them through the virtual
 * getNumTuples and getTuple. The loops that remove tuples gather them into an array first, since
 * taking one out of the list shifts the indices of those behind it. Tuples leave in two ways:
 * invalid ones are detached and deleted on the spot, while deleteAllTuples asks each tuple to
 * request its own deletion.
 */
#include "PresetBase.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Program/Controller.h"

PresetBase::PresetBase (const juce::String& name, Controller* c, bool createCollections)
    : Comp::Composite (name, c)
{
    masterReference.getSharedPointer (this);

    // The order matters: getTupleList takes child 0, so "Tuples" has to be added before
    // "RunningPairs".
    if (createCollections)
    {
        addComposite ("Tuples");
        addComposite ("RunningPairs");
    }
}

PresetBase::~PresetBase()
{
    notifyWillBeDeleted();
    masterReference.clear();
}

juce::XmlElement* PresetBase::accept (Visitor& visitor) { return visitor.visit (*this); }

bool PresetBase::isUndoRedoInProgress() const
{
    auto* c = getController();
    return c != nullptr && c->getCommandManager().isUndoRedoInProgress();
}

int PresetBase::getNumTuples() const
{
    auto* list = getTupleList();
    return list != nullptr ? list->getNumChildren() : 0;
}

PresetBase* PresetBase::getTuple (int index) const
{
    auto* list = getTupleList();
    return list != nullptr ? dynamic_cast<PresetBase*> (list->getChild (index)) : nullptr;
}

void PresetBase::removeInvalidTuples()
{
    juce::Array<PresetBase*> invalid;

    for (int i = 0; i < getNumTuples(); ++i)
    {
        if (auto* tuple = getTuple (i))
        {
            if (tuple->isValid())
                tuple->removeInvalidTuples();
            else
                invalid.add (tuple);
        }
    }

    for (auto* tuple : invalid)
    {
        // removeTuple only detaches, so the delete that follows is what frees the tuple. Detaching
        // first keeps the list from holding a pointer to a deleted child.
        removeTuple (tuple);
        delete tuple;
    }
}

void PresetBase::addTuple (PresetBase* tuple)
{
    if (auto* list = getTupleList(); list != nullptr && tuple != nullptr)
        list->insertChild (tuple, -1, true);
}

void PresetBase::removeTuple (PresetBase* tuple)
{
    if (auto* list = getTupleList(); list != nullptr && tuple != nullptr)
        list->removeChild (tuple, false, true);
}

void PresetBase::moveTuple (PresetBase* tuple, int index)
{
    if (auto* list = getTupleList(); list != nullptr && tuple != nullptr)
        list->moveChild (tuple, index);
}

void PresetBase::deleteAllTuples()
{
    if (isUndoRedoInProgress())
        return;

    juce::Array<PresetBase*> tuples;

    for (int i = 0; i < getNumTuples(); ++i)
        if (auto* tuple = getTuple (i))
            tuples.add (tuple);

    for (auto* tuple : tuples)
        tuple->requestDeletion();
}
