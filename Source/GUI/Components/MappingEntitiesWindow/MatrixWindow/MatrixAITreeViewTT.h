#pragma once

#include "GUI/Components/CommonComponents/AITreeView/AITreeViewTT.h"

#include <memory>

class AITreeViewTTItemComponent;
class MatrixAITreeViewTTItemComponent;
class MatrixME;

/** One argument of an opened matrix instance. Its view state lives on the type-tag
    instance under its ID + "_" + matrix ID + "_EditTreeVCO". Its number is the direction
    of its instance. Message thread. */
class MatrixAITreeViewTT : public AITreeViewTT
{
public:
    /** The item with its view state attached. */
    static std::unique_ptr<MatrixAITreeViewTT> create (MatrixME* matrix, TypeTagInstance* typeTagInstance,
                                                       Controller* controller, GuiFactory* factory,
                                                       int instanceDirection, int treeNumber);
    ~MatrixAITreeViewTT() override;

    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }
    juce::String getDisplayText() override { return {}; }
    bool mightContainSubItems() override { return false; }
    std::unique_ptr<juce::Component> createItemComponent() override;

    MatrixAITreeViewTTItemComponent* getRowComponent() const;

private:
    MatrixAITreeViewTT (MatrixME* matrix, TypeTagInstance* typeTagInstance, Controller* controller,
                        GuiFactory* factory, int instanceDirection, int treeNumber);

    juce::WeakReference<AITreeViewTTItemComponent> row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixAITreeViewTT)
};
