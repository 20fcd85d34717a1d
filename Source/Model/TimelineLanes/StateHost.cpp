/*
 * Keeps a preset, a target and a scope, and offers the first two in two ways: the stored getters
 * return even a component marked deleted, while getPreset and getTarget return null for it.
 */
#include "StateHost.h"
#include "../Presets/PresetBase.h"

StateHost::~StateHost() = default;

void StateHost::setPreset (PresetBase* p)         { preset = p; }
void StateHost::setTarget (Comp::Component* t)    { target = t; }
void StateHost::setTargetMode (int newScope)      { scope = newScope; }

PresetBase* StateHost::getStoredPreset() const      { return dynamic_cast<PresetBase*> (preset.get()); }
Comp::Component* StateHost::getStoredTarget() const { return target.get(); }

PresetBase* StateHost::getPreset() const
{
    auto* p = getStoredPreset();
    return p != nullptr && ! p->isDeleted() ? p : nullptr;
}

Comp::Component* StateHost::getTarget() const
{
    auto* t = getStoredTarget();
    return t != nullptr && ! t->isDeleted() ? t : nullptr;
}
