/*
 * Carries a type-tag string between its node and the command, with the node looked up once at
 * construction. remove takes ownership after the controller reports an index; restore needs the
 * node to be alive still.
 */
#include "DeleteTTS.h"
#include "HeldObjects.h"
#include "../../Model/Node.h"
#include "../../Model/TypeTagString.h"
#include "../../Program/Controller.h"

DeleteTTS::DeleteTTS (Controller* c, TypeTagString* s)
    : UndoableOperation (c),
      tts (s)
{
    auto* list = s != nullptr ? s->getParent() : nullptr;
    // The node is two levels up, above the list. A string with no such owner leaves node null, and
    // remove then does nothing.
    node = list != nullptr ? dynamic_cast<Node*> (list->getParent()) : nullptr;
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteTTS::~DeleteTTS() = default;

bool DeleteTTS::remove()
{
    auto* c = getController();
    auto* s = tts.get();
    auto* n = node.get();

    if (c == nullptr || s == nullptr || n == nullptr || held != nullptr
        || n->getTypeTagStringList() == nullptr || n->getTypeTagStringList()->indexOfChild (s) < 0)
        return true;

    const int at = c->removeTypeTagString (s, false);

    if (at < 0)
        return true;

    index = at;
    held.reset (s);
    return true;
}

bool DeleteTTS::restore()
{
    auto* c = getController();
    auto* n = node.get();

    if (c == nullptr || n == nullptr || held == nullptr)
        return true;

    // If the node does not take the string back, putBack returns it to held, so the command still
    // owns it.
    HeldObjects::putBack (held, [&] (TypeTagString* s) { c->addTypeTagString (s, n, index); });
    return true;
}
