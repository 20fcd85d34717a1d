#pragma once

#include "PickerPlaceholder.h"

#include "Model/ModelCodes.h"

#include <functional>

class GuiFactory;
class PresetBase;
namespace Comp { class Component; }

/** The picker of a state with its scope and target (not built yet); it hands each
    choice to its callback. */
class StatePicker : public PickerPlaceholder
{
public:
    using OnPicked = std::function<void (PresetBase*, Comp::Component*, PresetScope, bool)>;

    StatePicker (Controller* controller, GuiFactory* guiFactory, OnPicked onPicked);

    const OnPicked& getOnPicked() const noexcept { return onPicked; }

private:
    GuiFactory* guiFactory;
    OnPicked onPicked;
};
