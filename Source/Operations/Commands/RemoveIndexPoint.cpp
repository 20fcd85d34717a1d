/*
 * Moves a matrix cell out to the command on perform and back on undo, with held telling which side
 * owns it.
 */
#include "RemoveIndexPoint.h"
#include "../../Model/MappingEntities/MatrixME.h"

RemoveIndexPoint::RemoveIndexPoint (Controller* c, IndexPoint* ip, MatrixME* me)
    : UndoableOperation (c),
      cell (ip),
      matrix (me)
{
    if (ip != nullptr)
        ip->setRemovalPending (true);

    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

RemoveIndexPoint::~RemoveIndexPoint() = default;

bool RemoveIndexPoint::remove()
{
    auto* me = matrix.get();
    auto* ip = cell.get();

    if (me == nullptr || ip == nullptr)
        return true;

    // A negative index means the matrix did not have the cell, so owning it here would lead to a
    // second deletion.
    index = me->removeCell (ip);

    // Held only when this removal took it out of the matrix that owned it.
    if (index >= 0)
        held.reset (ip);

    return true;
}

bool RemoveIndexPoint::restore()
{
    auto* me = matrix.get();

    if (me == nullptr || held == nullptr)
        return true;

    // Ownership ends before the matrix takes the cell, and the pending mark is cleared so that it
    // can be removed again later.
    auto* ip = held.release();
    ip->setRemovalPending (false);
    me->insertCell (ip, index);
    return true;
}
