/*
 * Takes a preset from the controller into held on remove and releases it back at the recorded
 * index on restore.
 */
#include "DeletePreset.h"
#include "../../Model/Presets/PresetBase.h"
#include "../../Program/Controller.h"

// The unnamed flag has no effect: a removed preset is held either way.
DeletePreset::DeletePreset (Controller* c, PresetBase* p, bool)
    : UndoableOperation (c),
      preset (p)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeletePreset::~DeletePreset() = default;

bool DeletePreset::remove()
{
    auto* target = preset.get();
    auto* c = getController();

    if (target == nullptr || c == nullptr || held != nullptr)
        return true;

    // A preset the controller does not find sets index to a negative value and stays unheld, so
    // restore then does nothing.
    index = c->removePreset (target);

    if (index >= 0)
        held.reset (target);

    return true;
}

bool DeletePreset::restore()
{
    auto* c = getController();

    if (held == nullptr || c == nullptr)
        return true;

    c->addPreset (held.release(), index);
    return true;
}
