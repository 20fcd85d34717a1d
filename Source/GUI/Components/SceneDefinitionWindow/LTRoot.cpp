/*
 * Fills the location tree and carries out reordering and pasting. Opening the root makes one LT
 * per model location, and closing it deletes them. Selecting the root clears the Selector's
 * location. A drop or a paste may cover several locations but is handed over as one undo step; a
 * cut paste moves the existing locations, while a copy paste adds duplicates.
 */
#include "LTRoot.h"
#include "LT.h"
#include "SceneTreeEdits.h"

#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "Model/Location.h"
#include "Model/Model.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DuplicateComponent.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "QelFactory.h"

LTRoot::LTRoot (Controller* c) : LTBase (c)
{
    vcoKey = "RootItem";
}

LTRoot::~LTRoot()
{
    clearSubItems();
}

void LTRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        clearSubItems();

        if (getOwnerView() != nullptr)
            treeHasChanged();

        return;
    }

    // Keeps a repeated opening from adding a second row for each location.
    if (getNumSubItems() > 0)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* model = controller->getModel())
        for (int i = 0; i < model->getNumLocations(); ++i)
            if (auto* location = model->getLocation (i))
                addSubItem (new LT (controller, location));
}

void LTRoot::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    if (isNowSelected)
        controller->getSelector().selectLocation (nullptr);
}

juce::var LTRoot::getDragSourceDescription()
{
    if (controller->isMouseTouchEnabled())
        return {};

    return "LTRoot";
}

bool LTRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    // The text must stay the same as the one LT::getDragSourceDescription returns, or rows could
    // no longer be dropped here.
    return ! controller->isMouseTouchEnabled() && details.description.toString() == "LT";
}

void LTRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    // Worked out once for all rows before the first move, because each move can shift the
    // positions of the others.
    const auto indices = DropPlacement::indicesFor (*this, items, insertIndex);

    SceneTreeEdits::asOneStep (*controller, [&] (CommandManager& commands)
    {
        // Rows and indices are paired by i, so a skipped row does not disturb the rest: if the
        // location of items[0] is gone, items[1] still takes indices[1].
        for (int i = 0; i < items.size(); ++i)
            if (auto* row = dynamic_cast<LT*> (items[i]); row != nullptr && row->getLocation() != nullptr)
                commands.perform (std::make_unique<MoveComponent<Location, Location>> (controller, row->getLocation(),
                                                                                       nullptr, indices[i]));
    });

    treeHasChanged();
}

//==============================================================================
bool LTRoot::canPaste()
{
    const auto clipboard = SceneTreeEdits::liveClipboard (*controller);
    // The empty case needs its own test, since all_of is true for an empty range and would allow a
    // paste of nothing.
    return ! clipboard.isEmpty()
        && std::all_of (clipboard.begin(), clipboard.end(),
                        [] (Comp::Component* c) { return dynamic_cast<Location*> (c) != nullptr; });
}

void LTRoot::paste()
{
    if (! canPaste())
        return;

    auto& selector = controller->getSelector();
    // Read once before the step, so all entries are treated alike and the clean-up after it agrees
    // with what was done.
    const bool isCut = selector.isClipboardCut();

    SceneTreeEdits::asOneStep (*controller, [&] (CommandManager& commands)
    {
        for (auto* entry : SceneTreeEdits::liveClipboard (*controller))
        {
            auto* location = dynamic_cast<Location*> (entry);

            // A cut moves the location object itself, so it stays the same object; a copy makes a
            // new one at each paste, and an entry that the factory cannot duplicate is left out.
            if (isCut)
                commands.perform (std::make_unique<MoveComponent<Location, Location>> (controller, location, nullptr, -1));
            else if (auto copy = controller->getFactory()->duplicateLocation (*location))
                commands.perform (std::make_unique<DuplicateComponent<Location, Comp::Component>> (controller, copy.release(),
                                                                                                   nullptr, -1));
        }
    });

    // A cut can be pasted once, a copy repeatedly: two copied locations pasted twice give four new
    // ones, whereas after a cut the second paste finds an empty clipboard and stops at canPaste.
    if (isCut)
        selector.setClipboard ({}, false);

    treeHasChanged();
}
