/*
 * Builds a finished type tag when the command is constructed, then moves that one object between
 * the command and a type-tag string. While held is set the command owns the tag; add passes
 * ownership on through the controller, and remove takes the same object back, so a redo restores
 * the very tag that was undone.
 */
#include "AddTT.h"
#include "../../Model/Node.h"
#include "../../Model/TypeTag.h"
#include "../../Model/TypeTagString.h"
#include "../../Program/Controller.h"

std::unique_ptr<TypeTag> AddTT::makeTypeTag (Controller* c, int namespaceType)
{
    auto made = std::make_unique<TypeTag> (juce::var (0), "TT", c);

    switch (namespaceType)
    {
        case Node::plainNamespace:
            made->setType ("f");
            made->setRangeFrom (0.0);
            made->setRangeTo (1.0);
            break;
        case Node::midiNamespace:
        case Node::dmxNamespace:
            made->setType ("i");
            made->setRangeFrom (0.0);
            made->setRangeTo (namespaceType == Node::midiNamespace ? 127.0 : 255.0);
            made->setClip (true);
            break;
        // Other namespace types keep the type and range the constructor gave the tag; only the
        // ranges are switched on below.
        default:
            break;
    }

    made->setUseRanges (true);
    return made;
}

AddTT::AddTT (Controller* c, TypeTagString* s, int namespaceType)
    : UndoableOperation (c),
      tts (s),
      held (makeTypeTag (c, namespaceType))
{
    // Taken before add can release held, as this weak reference is then the only way back to the
    // tag.
    tag = held.get();
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

AddTT::~AddTT() = default;

TypeTag* AddTT::getTypeTag() const { return tag.get(); }

bool AddTT::add()
{
    // With the string gone, the tag stays in held and is deleted with the command.
    if (held != nullptr && tts.get() != nullptr)
        getController()->addTypeTag (held.release(), tts.get());

    return true;
}

bool AddTT::remove()
{
    // An empty held shows that the tag was handed over. Without this test, resetting held to the
    // pointer it already owns would delete the tag and leave held dangling.
    if (auto* t = tag.get(); t != nullptr && held == nullptr)
    {
        getController()->removeTypeTag (t, false);
        held.reset (t);
    }

    return true;
}
