#pragma once

#include "AddressInstancePickerSupport.h"
#include "PickerDialogSupport.h"
#include "ExpanderTreesFixture.h"
#include "PanelsFixture.h"

#include "GUI/Components/MappingEntitiesWindow/ExpanderWindow/ExpanderWindow.h"
#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesPanel.h"
#include "Operations/Commands/CommandManager.h"

#include <memory>

/** The expander of the trees fixture (sources In1 and In2) in its own window of
    800 x 400; dialogs are recorded. */
class ExpanderWindowFixture : public ExpanderTreesFixture
{
protected:
    ~ExpanderWindowFixture() override
    {
        window.reset();
        pickerDialogClosed();   // a dismissed dialog is deleted in a later message: let it run
        controller.getCommandManager().clear();
    }

    ExpanderWindow& makeWindow (int width = 800)
    {
        window = std::make_unique<ExpanderWindow> (&controller, &gui, expander);
        window->setLookAndFeel (&lookAndFeel);
        window->setSize (width, 400);
        settleWindow();
        return *window;
    }

    /** Until every hop has run and every source row is built. */
    void settleWindow()
    {
        MessageLoop::pumpUntil ([this]
        {
            drain();
            return controller.getGuiQueueSize() == 0
                   && (window == nullptr || (allRowsBuilt (window->getSourceTree())
                                             && allRowsBuilt (window->getBucketPanel().getTree())));
        });
        drain();
    }

    ExpAITreeViewAI* windowSource (int i)
    {
        return dynamic_cast<ExpAITreeViewAI*> (window->getSourceRoot().getSubItem (i));
    }

    /** The instances the window's source rows show, in order. */
    juce::Array<AddressInstance*> shownSources()
    {
        juce::Array<AddressInstance*> shown;
        auto& root = window->getSourceRoot();

        for (int i = 0; i < root.getNumSubItems(); ++i)
            if (auto* row = dynamic_cast<ExpAITreeViewAI*> (root.getSubItem (i)))
                shown.add (row->getInstance());

        return shown;
    }

    /** Selects the window's row of source i and lets the selection reach the window. */
    void selectSource (int i)
    {
        windowSource (i)->setSelected (true, true);
        settleWindow();
    }

    bool showsTuple (ExpanderTypaTagTuple* t)
    {
        auto& buckets = window->getBucketPanel();
        return buckets.isVisible() && buckets.getTuple() == t && window->getToggle().isVisible();
    }

    int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }

    RecordingDialogs dialogs;
    std::unique_ptr<ExpanderWindow> window;
};
