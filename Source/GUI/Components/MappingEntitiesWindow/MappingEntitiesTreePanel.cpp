#include "MappingEntitiesTreePanel.h"
#include "MappingEntityTreeViewItemController.h"

#include "GUI/CellSize.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/Components/SceneDefinitionWindow/SceneTreeEdits.h"
#include "GUI/XandrelColours.h"
#include "Model/MappingEntity.h"
#include "Operations/Commands/DeleteME.h"
#include "Program/Threading/ThreadChecks.h"

MappingEntitiesTreePanel::MappingEntitiesTreePanel (Controller* c, GuiFactory* f, bool buttons, bool picking)
    : controller (c), factory (f), buttonMode (buttons), pickerMode (picking),
      picker (c, f),
      selectionHop (*c, [this] { updateDeleteButton(); })
{
    const int cell = cellSizeOf (c);
    controller->addListener (this);
    controller->getSelector().addListener (this);

    root = std::make_unique<MappingEntityTreeViewRoot> (c, f, pickerMode);
    tree.setRootItem (root.get());
    tree.setRootItemVisible (false);
    tree.setMultiSelectEnabled (true);
    tree.setIndentSize (cell / 6);
    tree.setColour (juce::TreeView::dragAndDropIndicatorColourId, juce::Colour (XandrelColours::orange));

    auto* viewport = tree.getViewport();
    viewport->setScrollBarsShown (false, false, true, false);
    viewport->setSingleStepSizes (cell, cell);

    if (auto* viewed = viewport->getViewedComponent())
        viewed->addComponentListener (this);

    addAndMakeVisible (tree);
    root->setOpen (true);

    scrollBar.setSingleStepSize (cell);
    scrollBar.setAutoHide (false);
    scrollBar.addListener (this);
    addAndMakeVisible (scrollBar);

    if (buttonMode)
    {
        createButton.setTriggeredOnMouseDown (true);
        updateDeleteButton();

        for (auto* button : { &createButton, &deleteButton })
        {
            button->addListener (this);
            addAndMakeVisible (*button);
        }
    }
}

MappingEntitiesTreePanel::~MappingEntitiesTreePanel()
{
    stopReceiving();
    selectionHop.cancel();
    controller->removeListener (this);
    controller->getSelector().removeListener (this);

    if (auto* viewed = tree.getViewport()->getViewedComponent())
        viewed->removeComponentListener (this);

    scrollBar.removeListener (this);

    for (auto* button : { &createButton, &deleteButton })
        button->removeListener (this);

    tree.setRootItem (nullptr);
    root.reset();
}

//==============================================================================
void MappingEntitiesTreePanel::resized()
{
    const int c = cellSizeOf (controller);
    const bool touch = touchSwitchOn (controller);
    const int d = touch ? c : c / 2;
    const int W = getWidth(), H = getHeight();

    if (touch)
    {
        tree.setBounds (c - c / 6 + 1, 0, W - d, H);

        if (buttonMode)
            scrollBar.setBounds (1, 0, d, H - 2 * d - 1);
        else
            scrollBar.setBounds (1, 1, c, H - 2);

        createButton.setBounds (1, H - 2 * c, c, d);
        deleteButton.setBounds (1, H - c, c, d);
    }
    else
    {
        tree.setBounds (-7, 0, W - d, H - d - 2);
        scrollBar.setBounds (W - d - 7, 0, d, buttonMode ? H - d - 2 : H - 1);
        createButton.setBounds (0, H - d - 1, W / 2 - 4, d);
        deleteButton.setBounds (W / 2 - 2, H - d - 1, W / 2 - 4, d);
    }

    updateScrollBar();
}

//==============================================================================
void MappingEntitiesTreePanel::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != &scrollBar)
        return;

    auto* viewport = tree.getViewport();
    const int y = juce::roundToInt (newRangeStart);

    if (viewport->getViewPositionY() != y)
        viewport->setViewPosition (viewport->getViewPositionX(), y);
}

void MappingEntitiesTreePanel::componentMovedOrResized (juce::Component& component, bool, bool)
{
    if (&component == tree.getViewport()->getViewedComponent())
        updateScrollBar();
}

void MappingEntitiesTreePanel::updateScrollBar()
{
    auto* viewport = tree.getViewport();
    auto* viewed = viewport->getViewedComponent();

    if (viewed == nullptr)
        return;

    // The content's own position: the viewport may hear of the move after this panel.
    const int treeHeight = tree.getHeight();
    scrollBar.setRangeLimits (0.0, (double) juce::jmax (viewed->getHeight(), treeHeight + 1));
    scrollBar.setCurrentRange ((double) -viewed->getY(), (double) treeHeight, juce::dontSendNotification);
}

//==============================================================================
void MappingEntitiesTreePanel::buttonClicked (juce::Button* button)
{
    if (button == &createButton)
        PickerDialog::open ("Create Controller", picker);
    else if (button == &deleteButton)
        deleteFirstSelected();
}

void MappingEntitiesTreePanel::deleteFirstSelected()
{
    auto* item = dynamic_cast<MappingEntityTreeViewItemController*> (tree.getSelectedItem (0));

    if (item == nullptr)
        return;

    auto& selector = controller->getSelector();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* entity = item->getEntity();

    if (entity == nullptr || ! EditTreeBase::isLiveInModel (entity))
        return;

    selector.clearAddressInstanceSelection();

    if (entity->getMappingEntityType() == MappingEntity::matrixKind)
        selector.clearEntityItemSelection();

    selector.selectMappingEntity (nullptr);
    SceneTreeEdits::asOneStep (*controller, [this, entity] (CommandManager& commands)
    {
        commands.perform (std::make_unique<DeleteME> (controller, entity));
    });
}

void MappingEntitiesTreePanel::updateDeleteButton()
{
    deleteButton.setEnabled (controller->getSelector().getSelectedMappingEntity() != nullptr);
}

//==============================================================================
void MappingEntitiesTreePanel::post (int code)
{
    ViewHop::post (*controller, this, {}, code);
}

void MappingEntitiesTreePanel::receiveChange (juce::var&, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();

    switch (code)
    {
        case entityAdded:
        case entityMoved:
            rebuildAndSelectLast();
            break;

        case entityWillBeRemoved:
            savedOpenness = tree.getOpennessState (true);
            root->setOpen (false);
            break;

        case entityRemoved:
            restoreAfterRemoval();
            break;

        default:
            break;
    }
}

void MappingEntitiesTreePanel::rebuildAndSelectLast()
{
    resized();
    root->setOpen (false);
    root->setOpen (true);

    if (const int count = root->getNumSubItems(); count > 0)
    {
        auto* last = root->getSubItem (count - 1);
        last->setSelected (true, true);
        last->setOpen (true);
    }
}

void MappingEntitiesTreePanel::restoreAfterRemoval()
{
    root->setOpen (true);

    if (savedOpenness != nullptr)
        tree.restoreOpennessState (*savedOpenness, true);

    if (root->getNumSubItems() > 0)
    {
        auto* first = root->getSubItem (0);
        first->setOpen (true);
        first->setSelected (true, true);
    }
    else
    {
        controller->getSelector().selectMappingEntity (nullptr);
    }

    updateDeleteButton();
}
