/*
 * Carries a type tag between its string and the command. The constructor finds the string, remove
 * checks that the tag is still in it before taking ownership, and restore adds the tag to that
 * same string.
 */
#include "DeleteTT.h"
#include "HeldObjects.h"
#include "../../Model/TypeTag.h"
#include "../../Model/TypeTagString.h"
#include "../../Program/Controller.h"

DeleteTT::DeleteTT (Controller* c, TypeTag* t)
    : UndoableOperation (c),
      tag (t)
{
    // A tag's parent is the list, and the list's parent is the string, hence two steps up. A tag
    // without a list leaves tts null, which turns remove into a no-op.
    auto* list = t != nullptr ? t->getParent() : nullptr;
    tts = list != nullptr ? dynamic_cast<TypeTagString*> (list->getParent()) : nullptr;
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteTT::~DeleteTT() = default;

bool DeleteTT::remove()
{
    auto* c = getController();
    auto* t = tag.get();
    auto* s = tts.get();

    if (c == nullptr || t == nullptr || s == nullptr || held != nullptr || s->indexOfTypeTag (t) < 0)
        return true;

    const int at = c->removeTypeTag (t, false);

    if (at < 0)
        return true;

    index = at;
    held.reset (t);
    return true;
}

bool DeleteTT::restore()
{
    auto* c = getController();
    auto* s = tts.get();

    // Without its string the tag has nowhere to go: it stays held and dies with the command.
    if (c == nullptr || s == nullptr || held == nullptr)
        return true;

    HeldObjects::putBack (held, [&] (TypeTag* t) { c->addTypeTag (t, s, index); });
    return true;
}
