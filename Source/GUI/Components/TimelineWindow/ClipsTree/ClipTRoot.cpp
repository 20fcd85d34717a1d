/*
 * Builds and empties the tree of clips on demand: opening the root reads the model's recordings
 * and adds a row for each clip that passes lists(), and closing it drops the rows. A paste runs
 * from the selector's clipboard through the command manager into the model and adds no rows
 * itself. Both paths hold the model lock while they work on the model.
 */
#include "ClipTRoot.h"
#include "ClipT.h"

#include "Model/Model.h"
#include "Model/Node.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "Program/Threading/ThreadChecks.h"

// filtered records that a filter was asked for, because the weak reference alone reads null both
// for no filter and for a deleted one.
ClipTRoot::ClipTRoot (Controller* c, LaneChoice kind, Node* filterNode)
    : ClipTBase (c, kind), filter (filterNode), filtered (filterNode != nullptr)
{
    vcoKey = "RootItem";
}

Node* ClipTRoot::getFilter() const
{
    return dynamic_cast<Node*> (filter.get());
}

bool ClipTRoot::lists (const MessageClip& clip) const
{
    if (clip.getLaneChoice() != clipKind)
        return false;

    if (! filtered)
        return true;

    // A filter node that is gone lists nothing.
    auto* node = getFilter();
    auto* preset = clip.getNodePreset();
    return node != nullptr && preset != nullptr && preset->getNode() == node;
}

ClipT* ClipTRoot::getRow (int index) const
{
    return dynamic_cast<ClipT*> (getSubItem (index));
}

void ClipTRoot::buildRows()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* model = controller->getModel();
    const int numClips = model != nullptr ? model->getNumRecordings() : 0;

    for (int i = 0; i < numClips; ++i)
    {
        if (auto* clip = model->getRecording (i); clip != nullptr && lists (*clip))
        {
            auto* row = new ClipT (controller, clip, clipKind);
            row->setOpen (false);
            addSubItem (row);
        }
    }
}

void ClipTRoot::itemOpennessChanged (bool isNowOpen)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! isNowOpen)
    {
        if (getNumSubItems() > 0)
        {
            clearSubItems();
            treeHasChanged();
        }

        return;
    }

    // Rows that already exist are kept, so opening twice adds no duplicates.
    if (getNumSubItems() == 0)
        buildRows();
}

juce::var ClipTRoot::getDragSourceDescription()
{
    if (controller->isMouseTouchEnabled())
        return {};

    return "ClipTRoot";
}

bool ClipTRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return details.description == juce::var ("MC");
}

bool ClipTRoot::canPaste()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    const auto clipboard = controller->getSelector().getClipboard();

    if (clipboard.isEmpty())
        return false;

    // A single entry of another type refuses the whole clipboard; nothing is pasted in part.
    for (auto* entry : clipboard)
        if (dynamic_cast<MessageClip*> (entry) == nullptr)
            return false;

    return true;
}

void ClipTRoot::paste()
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto& commands = controller->getCommandManager();

        // canPaste takes the model lock again, which works because juce::CriticalSection is
        // re-entrant.
        if (! canPaste() || commands.isUndoRedoInProgress())
            return;

        auto& selector = controller->getSelector();
        // Closes the step that was open, so the moves below do not join an earlier edit.
        commands.commit();

        for (auto* entry : selector.getClipboard())
        {
            auto* clip = dynamic_cast<MessageClip*> (entry);

            // A clip that has left the model since it was put on the clipboard is skipped, and the
            // others still move.
            if (isLiveInModel (clip))
                commands.perform (std::make_unique<MoveComponent<MessageClip, MessageClip>> (controller, clip, nullptr, -1));
        }

        if (selector.isClipboardCut())
            selector.setClipboard ({}, false);
    }

    controller->markDocumentChanged();
    treeHasChanged();
}
