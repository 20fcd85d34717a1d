/*
 * Creates the tree item of one argument and, on demand, the component that shows its row. The item
 * keeps only a weak reference to that component, whose ownership goes to the caller of
 * createItemComponent.
 */
#include "MatrixAITreeViewTT.h"
#include "MatrixAITreeViewTTItemComponent.h"

#include "Model/MappingEntities/MatrixME.h"
#include "Program/Controller.h"

std::unique_ptr<MatrixAITreeViewTT> MatrixAITreeViewTT::create (MatrixME* matrix, TypeTagInstance* tti,
                                                                Controller* controller, GuiFactory* factory,
                                                                int instanceDirection, int treeNumber)
{
    std::unique_ptr<MatrixAITreeViewTT> item (new MatrixAITreeViewTT (matrix, tti, controller, factory,
                                                                      instanceDirection, treeNumber));
    // Attached after construction, when virtual calls reach this class's overrides such as
    // getVCOKeySuffix.
    item->attachVCO();
    return item;
}

MatrixAITreeViewTT::MatrixAITreeViewTT (MatrixME* matrix, TypeTagInstance* tti, Controller* c, GuiFactory* f,
                                        int instanceDirection, int treeNumber)
    : AITreeViewTT (matrix, tti, c, f, instanceDirection, treeNumber)
{
}

MatrixAITreeViewTT::~MatrixAITreeViewTT() = default;

MatrixAITreeViewTTItemComponent* MatrixAITreeViewTT::getRowComponent() const
{
    // The downcast holds because createItemComponent, the one place that sets row, stores this
    // type. The result is null before the first component and after its deletion.
    return static_cast<MatrixAITreeViewTTItemComponent*> (row.get());
}

std::unique_ptr<juce::Component> MatrixAITreeViewTT::createItemComponent()
{
    // Held until the component is built, so the argument cannot be deleted between the null check
    // and its use.
    const juce::ScopedLock modelLock (getModelLock());
    auto* tti = getTypeTagInstance();

    if (tti == nullptr)
        return nullptr;

    auto component = std::make_unique<MatrixAITreeViewTTItemComponent> (controller, getFactory(), getVCOKey(),
                                                                        getOrientation(), tti, getNumber(), this);
    row = component.get();
    return component;
}
