/*
 * Removes a take from its recorder by way of the take list, keeps it in held, and on restore adds
 * it again, corrects its position and then resets the current take.
 */
#include "DeleteRecorderTake.h"
#include "../../Model/MappingEntities/Recorder.h"

DeleteRecorderTake::DeleteRecorderTake (Controller* c, Recorder* r, RecorderTake* t)
    : UndoableOperation (c),
      recorder (r),
      take (t),
      formerCurrent (r != nullptr ? r->getCurrentTake() : nullptr)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteRecorderTake::~DeleteRecorderTake() = default;

bool DeleteRecorderTake::remove()
{
    auto* r = recorder.get();
    auto* t = take.get();
    auto* list = t != nullptr ? t->getParent() : nullptr;

    // A take that is not the recorder's (any more) is not this command's to hold.
    if (r == nullptr || list == nullptr || held != nullptr || list->getParent() != r || list->indexOfChild (t) < 0)
        return true;

    // Read before removeTake, since the take has no position in the list afterwards.
    index = list->indexOfChild (t);
    r->removeTake (t);
    held.reset (t);
    return true;
}

bool DeleteRecorderTake::restore()
{
    auto* r = recorder.get();

    if (r == nullptr || held == nullptr)
        return true;

    auto* t = held.release();
    r->addTake (t);

    // The count already includes the returned take: with four takes, former index 1 is moved into
    // place, while index 3 is the last place and needs no move.
    if (auto* list = t->getParent(); list != nullptr && index >= 0 && index < list->getNumChildren() - 1)
        list->moveChild (t, index);

    // Comes after the take is back, because the former current take may be this very one.
    r->setCurrentTake (formerCurrent.get());
    return true;
}
