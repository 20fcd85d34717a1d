/*
 * Gives a preset a tuple made by the caller and takes it back on undo, with held owning it in
 * between.
 */
#include "AddPresetTuple.h"
#include "../../Model/Presets/PresetBase.h"

// The tuple reference is taken from held because t is empty after the move.
AddPresetTuple::AddPresetTuple (Controller* c, std::unique_ptr<PresetBase> t, PresetBase* p)
    : UndoableOperation (c),
      held (std::move (t)),
      tuple (held.get()),
      preset (p)
{
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

AddPresetTuple::~AddPresetTuple() = default;

PresetBase* AddPresetTuple::getTuple() const { return tuple.get(); }

bool AddPresetTuple::add()
{
    auto* receiver = preset.get();

    if (receiver != nullptr && held != nullptr)
        receiver->addTuple (held.release());

    return true;
}

bool AddPresetTuple::remove()
{
    auto* receiver = preset.get();
    auto* added = tuple.get();

    // With the preset or tuple gone, or the tuple still held, there is nothing to take back, which
    // counts as success.
    if (receiver == nullptr || added == nullptr || held != nullptr)
        return true;

    receiver->removeTuple (added);
    held.reset (added);
    return true;
}
