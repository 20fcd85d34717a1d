/*
 * Serves as the tree item of one address instance in a matrix, on the source or the destination
 * side. Opening it makes one child per argument when there are at least two, and closing it
 * deletes them. The instance and the matrix are looked up through the base each time and tested
 * for null, because either may be gone. Deleting works on the selector's whole selection set and
 * takes the side from this item's tree number.
 */
#include "MatrixAITreeViewAI.h"
#include "MatrixAITreeViewAIItemComponent.h"
#include "MatrixAITreeViewTT.h"

#include "Model/AddressInstance.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Operations/Commands/CommandManager.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "Program/Threading/ThreadChecks.h"

std::unique_ptr<MatrixAITreeViewAI> MatrixAITreeViewAI::create (MatrixME* matrix, AddressInstance* instance,
                                                                Controller* controller, GuiFactory* factory,
                                                                int treeNumber)
{
    std::unique_ptr<MatrixAITreeViewAI> item (new MatrixAITreeViewAI (matrix, instance, controller, factory, treeNumber));
    // Attached only after construction, when this class's overrides such as getVCOKeySuffix are in
    // effect.
    item->attachVCO();
    return item;
}

MatrixAITreeViewAI::MatrixAITreeViewAI (MatrixME* matrix, AddressInstance* instance, Controller* c, GuiFactory* f,
                                        int treeNumber)
    : AITreeViewAI (matrix, instance, c, f, treeNumber)
{
}

MatrixAITreeViewAI::~MatrixAITreeViewAI() = default;

MatrixME* MatrixAITreeViewAI::getMatrix() const
{
    // Null when there is no owner or the owner is not a matrix.
    return dynamic_cast<MatrixME*> (getOwner());
}

Comp::Component* MatrixAITreeViewAI::getSelectionComponent()
{
    return getInstance();
}

MatrixAITreeViewAIItemComponent* MatrixAITreeViewAI::getRowComponent() const
{
    // The cast holds because createItemComponent is the one place that sets row, and it makes this
    // type. Null once the component is gone.
    return static_cast<MatrixAITreeViewAIItemComponent*> (row.get());
}

bool MatrixAITreeViewAI::mightContainSubItems()
{
    const juce::ScopedLock modelLock (getModelLock());
    auto* instance = getInstance();
    // The same limit as in itemOpennessChanged: with 0 or 1 arguments there is nothing to open.
    return instance != nullptr && instance->getNumTypeTagInstances() > 1;
}

void MatrixAITreeViewAI::itemOpennessChanged (bool isNowOpen)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (! isNowOpen)
    {
        clearSubItems();
        return;
    }

    const juce::ScopedLock modelLock (getModelLock());
    auto* instance = getInstance();

    // Existing children are kept, so opening again adds no duplicates.
    if (getNumSubItems() > 0 || instance == nullptr || instance->getNumTypeTagInstances() < 2)
        return;

    for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
    {
        auto child = MatrixAITreeViewTT::create (getMatrix(), instance->getTypeTagInstance (i), controller,
                                                 getFactory(), instance->getDirection(), getTreeNumber());
        child->setOpen (false);
        // The tree item takes ownership of its children, hence the release.
        addSubItem (child.release());
    }
}

std::unique_ptr<juce::Component> MatrixAITreeViewAI::createItemComponent()
{
    const juce::ScopedLock modelLock (getModelLock());
    auto* instance = getInstance();

    if (instance == nullptr)
        return nullptr;

    auto component = std::make_unique<MatrixAITreeViewAIItemComponent> (controller, getFactory(), getVCOKey(),
                                                                        getTreeNumber(), this, getMatrix(), instance);
    // Remembered weakly, as ownership passes to the caller.
    row = component.get();
    return component;
}

void MatrixAITreeViewAI::deleteSelectionSet()
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto& commands = controller->getCommandManager();
    // Closes the edits still pending into a step of their own, so that the removals below do not
    // join them.
    commands.commit();

    const juce::ScopedLock modelLock (getModelLock());
    auto* matrix = getMatrix();
    auto& selector = controller->getSelector();

    if (matrix == nullptr)
        return;

    for (auto* component : selector.getSelectionSet())
    {
        // The selection set can hold other kinds of component; those are passed over.
        auto* instance = dynamic_cast<AddressInstance*> (component);

        if (instance == nullptr)
            continue;

        selector.clearAddressInstanceSelection();

        // Tree 1 holds the sources; any other number means the destinations.
        if (getTreeNumber() == 1)
            matrix->removeSource (instance);
        else
            matrix->removeDestination (instance);
    }
}
