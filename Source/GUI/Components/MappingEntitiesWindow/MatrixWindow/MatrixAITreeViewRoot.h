#pragma once

#include "MatrixEntry.h"

#include "GUI/Components/CommonComponents/AITreeView/AITreeViewRoot.h"

class GuiFactory;
class MatrixME;

/** The root of one of a matrix's two instance trees: its sources (direction 2, tree
    number 1, at the left) or its destinations (direction 1, tree number 2, turned along
    the top). It has no row of its own. Opened without rows it lists the matrix's current
    instances; closed, it deletes them, so a close and reopen rebuilds the tree.
    Message thread. */
class MatrixAITreeViewRoot : public AITreeViewRoot
{
public:
    MatrixAITreeViewRoot (MatrixME* matrix, int direction, Controller* controller, GuiFactory* factory,
                          int treeNumber);
    ~MatrixAITreeViewRoot() override;

    /** The matrix, or null once it is gone; read it under the model lock. */
    MatrixME* getMatrix() const;
    GuiFactory* getFactory() const noexcept { return factory; }

    /** The grid's entries of up to count rows from firstRow on: each instance row is one
        (with its argument when it has exactly one), and each argument row of an open
        instance one more. Under the model lock. */
    void collectEntries (int firstRow, int count, juce::OwnedArray<MatrixEntry>& entries);

    void itemOpennessChanged (bool isNowOpen) override;
    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }
    juce::String getDisplayText() override { return {}; }

private:
    void addInstanceRows();

    GuiFactory* factory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixAITreeViewRoot)
};
