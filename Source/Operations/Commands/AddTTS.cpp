/*
 * Moves a type-tag string between this command and a node, with ownership passing through held as
 * it does in AddTT. Both constructors end in the same state, so add and remove need not know where
 * the string came from.
 */
#include "AddTTS.h"
#include "AddTT.h"
#include "../../Model/Node.h"
#include "../../Model/TypeTag.h"
#include "../../Model/TypeTagString.h"
#include "../../Program/Controller.h"

AddTTS::AddTTS (Controller* c, Node* n, int namespaceType)
    : UndoableOperation (c),
      node (n),
      held (std::make_unique<TypeTagString> ("TTS", c, true))
{
    // The tag joins the string before the string reaches a node, so undo and redo carry both
    // together.
    held->addTypeTag (AddTT::makeTypeTag (c, namespaceType).release());
    tts = held.get();
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

AddTTS::AddTTS (Controller* c, Node* n, std::unique_ptr<TypeTagString> string)
    : UndoableOperation (c),
      node (n),
      held (std::move (string))
{
    // A null string leaves held and tts empty, and add and remove then do nothing.
    tts = held.get();
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

AddTTS::~AddTTS() = default;

TypeTagString* AddTTS::getTypeTagString() const { return tts.get(); }

bool AddTTS::add()
{
    if (held != nullptr && node.get() != nullptr)
        getController()->addTypeTagString (held.release(), node.get());

    return true;
}

bool AddTTS::remove()
{
    // Runs only after add gave the string away; held must not be reset to a pointer it still owns.
    if (auto* s = tts.get(); s != nullptr && held == nullptr)
    {
        getController()->removeTypeTagString (s, false);
        held.reset (s);
    }

    return true;
}
