#pragma once

#include "MatrixGridFixture.h"
#include "PickerDialogSupport.h"
#include "PanelsFixture.h"

#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesPanel.h"
#include "GUI/Components/MappingEntitiesWindow/MatrixWindow/MatrixWindow.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeAssignAI.h"

/** The grid fixture's matrix in its own window: a grid of 4 x 4 cells (or 4 x 2 when
    made shorter) between the source tree and the turned destination tree. */
class MatrixWindowFixture : public MatrixGridFixture
{
protected:
    using Side = MatrixWindow::Side;
    static constexpr int width = 3 * cell + treeWidth + 4 * cell;   // a grid four cells wide
    static constexpr int heightFor (int rows) { return cell / 2 + treeWidth + cell + rows * cell; }

    MatrixWindowFixture()
    {
        // Only the window shows the matrix: the grid fixture's own trees would share its
        // rows' view states.
        panel.reset();
        sourceTree.setRootItem (nullptr);
        destinationTree.setRootItem (nullptr);
        sourceRoot.reset();
        destinationRoot.reset();
    }

    ~MatrixWindowFixture() override
    {
        window.reset();
        host.reset();
        pickerDialogClosed();   // a dismissed dialog is deleted in a later message: let it run
        controller.getCommandManager().clear();
    }

    MatrixWindow& makeWindow (int rows = 4)
    {
        window = std::make_unique<MatrixWindow> (&controller, &gui, matrix);
        window->setLookAndFeel (&lookAndFeel);
        window->setSize (width, heightFor (rows));
        settleWindow();
        return *window;
    }

    void settleWindow()
    {
        MessageLoop::pumpFor (10);   // the trees' own updates
        TreeRows::settle (controller, [this] { drain(); },
                          { &window->getTree (MatrixWindow::sourceSide), &window->getTree (MatrixWindow::destinationSide) });
    }

    /** One undo step, as a click performs it. */
    void perform (std::unique_ptr<juce::UndoableAction> action)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        controller.getCommandManager().commit();
        controller.getCommandManager().perform (std::move (action));
    }

    MatrixAITreeViewAI* windowItem (Side side, AddressInstance* instance)
    {
        auto& root = window->getRoot (side);

        for (int i = 0; i < root.getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<MatrixAITreeViewAI*> (root.getSubItem (i)); item->getInstance() == instance)
                return item;

        return nullptr;
    }

    juce::StringArray windowNames (Side side)
    {
        juce::StringArray names;
        auto& root = window->getRoot (side);

        for (int i = 0; i < root.getNumSubItems(); ++i)
            if (auto* instance = dynamic_cast<MatrixAITreeViewAI*> (root.getSubItem (i))->getInstance())
                names.add (instance->getName());

        return names;
    }

    int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }

    RecordingDialogs dialogs;
    std::unique_ptr<MatrixWindow> window;
    std::unique_ptr<MappingEntitiesPanel> host;
};
