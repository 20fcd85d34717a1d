/*
 * Undoable creation of one matrix cell. The first create asks the matrix for the cell and only
 * watches it through a weak reference; remove moves ownership into held and notes the index, and
 * the next create hands both back. With the matrix gone, either step does nothing and still
 * returns true.
 */
#include "CreateIndexPoint.h"
#include "../../Model/MappingEntities/MatrixME.h"

CreateIndexPoint::CreateIndexPoint (Controller* c, AddressInstance* s, TypeTagInstance* st,
                                    AddressInstance* d, TypeTagInstance* dt, MatrixME* me)
    : UndoableOperation (c),
      source (s),
      destination (d),
      sourceTag (st),
      destinationTag (dt),
      matrix (me)
{
    setFunctions ([this] { return create(); }, [this] { return remove(); });
}

CreateIndexPoint::~CreateIndexPoint() = default;

IndexPoint* CreateIndexPoint::getIndexPoint() const { return made.get(); }

bool CreateIndexPoint::create()
{
    auto* me = matrix.get();

    if (me == nullptr)
        return true;

    if (made != nullptr)
    {
        // Back only what this command took out; a cell owned elsewhere stays there.
        if (held != nullptr)
            me->insertCell (held.release(), index);

        return true;
    }

    // Also reached on a redo when the earlier cell has been destroyed, so a new one is made.
    made = me->addCell (source.get(), sourceTag.get(), destination.get(), destinationTag.get());
    return true;
}

bool CreateIndexPoint::remove()
{
    auto* me = matrix.get();
    auto* point = made.get();

    if (me == nullptr || point == nullptr || held != nullptr)
        return true;

    index = me->removeCell (point);

    if (index >= 0)
        held.reset (point);

    return true;
}
