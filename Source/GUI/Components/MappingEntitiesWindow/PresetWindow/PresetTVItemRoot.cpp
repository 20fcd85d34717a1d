/*
 * Fills and empties the state list as its root opens and closes, so closing and opening it again
 * rebuilds the rows. Building reads the model and the selection under the model lock, and the
 * selected state's row is picked once the rows exist. A drop goes the other way: the row position
 * is turned into a position in the model's list and handed to the command manager.
 */
#include "PresetTVItemRoot.h"
#include "PresetScopeFilter.h"
#include "PresetTVItem.h"

#include "Model/Model.h"
#include "Model/Presets/PresetBase.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

PresetTVItemRoot::PresetTVItemRoot (Controller* c)
    : PresetTVItemBase (c)
{
    vcoKey = "RootItem";
}

PresetTVItem* PresetTVItemRoot::findRowOf (const PresetBase* preset) const
{
    // The null test sits in the loop condition so that a null state never matches a row whose own
    // state is gone.
    for (int i = 0; preset != nullptr && i < getNumSubItems(); ++i)
        if (auto* row = dynamic_cast<PresetTVItem*> (getSubItem (i)); row != nullptr && row->getPreset() == preset)
            return row;

    return nullptr;
}

bool PresetTVItemRoot::selectRowOfSelectedPreset()
{
    if (auto* row = findRowOf (controller->getSelector().getSelectedPreset()))
    {
        // Skipped when the row is already the only one selected, so a repeated call causes no new
        // selection change. With two rows selected it runs and deselects the other.
        if (! row->isSelected() || (getOwnerView() != nullptr && getOwnerView()->getNumSelectedItems() > 1))
            row->setSelected (true, true);

        return true;
    }

    return false;
}

void PresetTVItemRoot::buildRows()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* model = controller->getModel();
    auto& selector = controller->getSelector();
    const auto* address = selector.getSelectedAddress();
    const auto* entity = selector.getSelectedMappingEntity();
    // Without a model the count is -1, so the loop that uses the model does not run.
    const int numStates = model != nullptr ? model->getNumStates() : -1;

    for (int i = 0; i < numStates; ++i)
    {
        if (auto* preset = model->getState (i); preset != nullptr
                && PresetScopeFilter::isListed (*preset, scope, address, entity))
        {
            auto* row = new PresetTVItem (controller, preset);
            row->setOpen (false);
            addSubItem (row);
        }
    }
}

void PresetTVItemRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        clearSubItems();
        return;
    }

    // Opening a root that still has rows must not add them a second time.
    if (getNumSubItems() > 0)
        return;

    buildRows();
    selectRowOfSelectedPreset();
}

void PresetTVItemRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    auto* dropped = items.size() == 1 ? dynamic_cast<PresetTVItem*> (items.getFirst()) : nullptr;

    if (dropped == nullptr)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* model = controller->getModel();
    auto* preset = dropped->getPreset();

    if (model == nullptr || preset == nullptr || model->getNumStates() < 0)
        return;

    // The scope can hide states, so a row's position is not its place in "States". With rows for
    // the states 0, 3 and 5, a drop at row 1 means the place of state 3.
    juce::Array<int> listed;
    auto* states = model->getList (Model::statesList);

    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* row = dynamic_cast<PresetTVItem*> (getSubItem (i)); row != nullptr && row->getPreset() != nullptr)
            listed.add (states->indexOfChild (row->getPreset()));

    const auto index = PresetScopeFilter::toStatesIndex (listed, insertIndex, model->getNumStates());
    auto& commands = controller->getCommandManager();
    // Ends the step before, so that undoing the move takes back nothing else.
    commands.commit();
    commands.perform (std::make_unique<MoveComponent<PresetBase, PresetBase>> (controller, preset, nullptr, index));
    treeHasChanged();
}
