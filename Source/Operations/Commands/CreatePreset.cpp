/*
 * Builds a preset for one of three scopes and passes it to the caller through a second command
 * pushed from inside the first run. Ownership starts in held, is let go before that follow-up is
 * pushed, and is taken back by release on undo. Between those points this command only watches the
 * preset weakly.
 */
#include "CreatePreset.h"
#include "../../Program/Selector.h"
#include "CommandManager.h"
#include "../../Model/Address.h"
#include "../../Model/MappingEntity.h"
#include "../../Model/Presets/PresetBase.h"
#include "../../Program/Controller.h"
#include "../../QelFactory.h"

CreatePreset::CreatePreset (Controller* c, PresetScope s, Comp::Component* t, Created created, Removed removed,
                            AiDirection d, int selected)
    : UndoableOperation (c),
      scope (s), selectedValue (selected), direction (d), target (t),
      onCreated (std::move (created)), onRemoved (std::move (removed))
{
    setFunctions ([this] { return create(); }, [this] { return release(); });
}

CreatePreset::~CreatePreset() = default;

PresetBase* CreatePreset::getPreset() const { return preset.get(); }

std::unique_ptr<PresetBase> CreatePreset::makePreset() const
{
    auto* factory = getController()->getFactory();

    if (factory == nullptr)
        return {};

    switch (scope)
    {
        // A target of another type, or one already destroyed, reaches the factory as null.
        case 1:  return factory->createAddressPreset (dynamic_cast<Address*> (target.get()), direction, {}, selectedValue);
        case 2:  return factory->createEntityPreset (dynamic_cast<MappingEntity*> (target.get()), {}, selectedValue);
        case 3:  return factory->createGlobalPreset ({}, selectedValue);
        default: return {};
    }
}

bool CreatePreset::create()
{
    auto* c = getController();
    PresetBase* current = preset.get();

    // A redo with the preset still alive skips this and reuses the same object, so references to
    // it stay valid.
    if (! made || current == nullptr)
    {
        held = makePreset();
        preset = held.get();
        current = held.get();
        made = true;
    }

    // From here on whoever the created call-back gives it to owns it.
    held.release();

    // A redo must not push again: the follow-up of the first run already exists, and a second one
    // would report the same preset twice.
    if (c->getCommandManager().isUndoRedoInProgress())
        return true;

    // The lambdas run after this call and may outlive the preset or the target, so they capture
    // weak references and copies of the call-backs instead of this. If the preset is gone, the
    // call-back gets null for both preset and target.
    juce::WeakReference<PresetBase> weakPreset (current);
    juce::WeakReference<Comp::Component> weakTarget (target);
    const auto s = scope;
    auto created = onCreated;
    auto removed = onRemoved;

    c->getCommandManager().push (std::make_unique<UndoableOperation> (
        c,
        [c, weakPreset, weakTarget, s, created]
        {
            if (auto* p = weakPreset.get())
                c->getSelector().selectPreset (p);

            if (created != nullptr)
            {
                if (auto* p = weakPreset.get())
                    created (p, weakTarget.get(), s, true);
                else
                    created (nullptr, nullptr, s, true);
            }
            return true;
        },
        [weakPreset, weakTarget, s, removed]
        {
            if (removed != nullptr)
            {
                if (auto* p = weakPreset.get())
                    removed (p, weakTarget.get(), s);
                else
                    removed (nullptr, nullptr, s);
            }
            return true;
        }));

    return true;
}

bool CreatePreset::release()
{
    // Relies on the receiver having let go of the preset without deleting it, since held deletes
    // whatever it owns. If held is already filled, nothing changes.
    if (auto* p = preset.get(); p != nullptr && held == nullptr)
        held.reset (p);

    return true;
}
