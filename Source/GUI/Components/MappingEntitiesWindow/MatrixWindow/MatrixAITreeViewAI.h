#pragma once

#include "GUI/Components/CommonComponents/AITreeView/AITreeViewAI.h"

#include <memory>

class AITreeViewAIItemComponent;
class MatrixAITreeViewAIItemComponent;
class MatrixME;

/** One source or destination instance of a matrix. Its view state lives on the instance
    under instance ID + "_" + matrix ID + "_MATRIX_TV_AI". Opened, an instance with
    several arguments gets one closed argument row each; an instance with one argument
    shows it on its own row and never gets child rows. Deleting removes the selected
    instances from the matrix, with all their cells, as one step with the next commit.
    Message thread. */
class MatrixAITreeViewAI : public AITreeViewAI
{
public:
    /** The item with its view state attached. */
    static std::unique_ptr<MatrixAITreeViewAI> create (MatrixME* matrix, AddressInstance* instance,
                                                       Controller* controller, GuiFactory* factory, int treeNumber);
    ~MatrixAITreeViewAI() override;

    MatrixME* getMatrix() const;
    int getTreeNumber() const noexcept { return getOrientation(); }

    juce::String getVCOKeySuffix() override { return "_MATRIX_TV_AI"; }
    Comp::Component* getSelectionComponent() override;
    juce::String getDisplayText() override { return {}; }

    bool mightContainSubItems() override;
    void itemOpennessChanged (bool isNowOpen) override;
    std::unique_ptr<juce::Component> createItemComponent() override;
    void deleteSelectionSet() override;

    MatrixAITreeViewAIItemComponent* getRowComponent() const;

private:
    MatrixAITreeViewAI (MatrixME* matrix, AddressInstance* instance, Controller* controller, GuiFactory* factory,
                        int treeNumber);

    juce::WeakReference<AITreeViewAIItemComponent> row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixAITreeViewAI)
};
