/*
 * Turns a matrix's change notices into updates of two trees and the cell grid between them. Each
 * notice is posted with a code, and receiveChange hands that code to the step that adds a row,
 * saves openness, closes a root or refreshes. Scrolling and resizing join the same path: they end
 * in a posted refresh, which rebinds the grid to the rows in view and reopens closed roots. The
 * matrix is held by a weak reference used under the model lock, and the steps that need it give up
 * once it is gone. Add and Remove change the model through commands and leave the trees alone.
 */
#include "MatrixWindow.h"
#include "CellPanel.h"
#include "MatrixAITreeViewAI.h"
#include "MatrixAITreeViewRoot.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/TreeScrollBar.h"
#include "GUI/Components/PickerComponents/AddressInstancePicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/ViewHop.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Operations/Commands/AssignAI.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeAssignAI.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    /** What an added-instance code carries: the instance, which may go before the code
        runs, and the matrix's insertion index. */
    struct AddedInstance : public juce::ReferenceCountedObject
    {
        AddedInstance (AddressInstance* i, int n) : instance (i), index (n) {}

        // Typed as the base component, so addRow casts it back to an AddressInstance; it reads
        // null once the instance is deleted.
        juce::WeakReference<Comp::Component> instance;
        const int index;
    };

    // Falls back to 200 pixels when there is no controller or no settings model.
    int treeWidthOf (const Controller* controller)
    {
        auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;
        return settings != nullptr ? settings->getTreeWidth() : 200;
    }

    // The destination tree and its buttons are turned a quarter turn against the clock
    // about (10, 0), written out so that whole pixels stay whole.
    const juce::AffineTransform turned { 0.0f, 1.0f, 10.0f, -1.0f, 0.0f, 10.0f };
}

// JUCE's ScrollBar takes "is vertical", so tree 1 gets an upright bar and tree 2 a level one. That
// is why the destination bar needs no turning while its tree does.
MatrixWindow::SideView::SideView (int d, int n, const juce::String& title)
    : direction (d), treeNumber (n), pickTitle (title), bar (n == 1)
{
}

MatrixWindow::MatrixWindow (Controller* c, GuiFactory* guiFactory, MatrixME* m)
    : MappingEntityWindowBase (c),
      factory (guiFactory),
      sources (AddressInstance::sourceSide, 1, "Pick source"),
      destinations (AddressInstance::destinationSide, 2, "Pick destination")
{
    QEL_ASSERT_MESSAGE_THREAD();
    {
        // Taking the reference and registering happen under one lock, so the matrix cannot be
        // deleted between the two. A null matrix is accepted and simply not listened to.
        const juce::ScopedLock modelLock (controller->getModelLock());
        matrix = m;

        if (m != nullptr)
        {
            // The window has two different Listener bases; the casts pick the one meant for each
            // registration.
            m->addListener (static_cast<MappingEntity::Listener*> (this));
            m->addListener (static_cast<Comp::Component::Listener*> (this));
        }
    }

    cellPanel = std::make_unique<CellPanel> (controller, factory, m);
    cellPanel->addListener (this);
    addAndMakeVisible (*cellPanel);

    setUpSide (sources, guiFactory, m);
    setUpSide (destinations, guiFactory, m);

    destinations.tree.setTransform (turned);
    destinations.add.setTransform (turned);
    destinations.remove.setTransform (turned);
}

MatrixWindow::~MatrixWindow()
{
    // Comes first because receiveChange uses both roots and the cell panel, which are torn down
    // below.
    stopReceiving();

    // A dialog still open ends with nothing applied.
    if (picker != nullptr)
        PickerDialog::close (*picker, PickerDialog::dismissed);

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        // Null here means willBeDeleted has already unregistered both listeners.
        if (auto* m = matrix.get())
            stopListening (*m);
    }

    picker.reset();
    cellPanel->removeListener (this);

    for (auto* side : { &sources, &destinations })
    {
        // The viewed component belongs to the tree, which outlives this body as a member, so it
        // must not keep a pointer to this window.
        if (auto* content = side->tree.getViewport()->getViewedComponent())
            content->removeComponentListener (this);

        // A TreeView does not own its root item, so it has to let go of the root before the root
        // is deleted.
        side->tree.setRootItem (nullptr);
        side->root.reset();
    }

    cellPanel.reset();
}

void MatrixWindow::setUpSide (SideView& side, GuiFactory* guiFactory, MatrixME* m)
{
    const int cell = cellSizeOf (controller);

    side.bar.setSingleStepSize (cell);
    side.bar.setAutoHide (false);
    side.bar.addListener (this);
    addAndMakeVisible (side.bar);

    side.tree.setIndentSize (0);
    side.tree.setOpenCloseButtonsVisible (false);
    side.tree.setMultiSelectEnabled (true);
    auto* viewport = side.tree.getViewport();
    viewport->setSingleStepSizes (cell, cell);
    // Hides the viewport's own bars but still allows scrolling without them, since the separate
    // bar beside the tree takes their place.
    viewport->setScrollBarsShown (false, false, true, true);

    // The content moves when the tree scrolls and changes size when rows come, go, open or close.
    // Listening to it is how the bar and the grid learn of both.
    if (auto* content = viewport->getViewedComponent())
        content->addComponentListener (this);

    addAndMakeVisible (side.tree);
    side.root = std::make_unique<MatrixAITreeViewRoot> (m, side.direction, controller, guiFactory, side.treeNumber);
    side.tree.setRootItem (side.root.get());
    side.tree.setRootItemVisible (false);
    // An invisible root has to be open, or none of its rows would show.
    side.root->setOpen (true);

    for (auto* button : { &side.add, &side.remove })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }
}

MappingEntity* MatrixWindow::getMappingEntity() const
{
    return matrix.get();
}

void MatrixWindow::stopListening (MatrixME& m)
{
    m.removeListener (static_cast<MappingEntity::Listener*> (this));
    m.removeListener (static_cast<Comp::Component::Listener*> (this));
}

// Other components and null are ignored. Once the reference is cleared, codes still waiting find
// no matrix: addRow drops its row, and the button actions return early.
void MatrixWindow::willBeDeleted (Comp::Component* component)
{
    if (component != nullptr && component == matrix.get())
    {
        stopListening (*matrix);
        matrix = nullptr;
    }
}

//==============================================================================
void MatrixWindow::post (int kind, const juce::var& value)
{
    ViewHop::post (*controller, this, value, kind);
}

void MatrixWindow::postAdded (Kind kind, AddressInstance* instance, int index)
{
    // The var shares ownership of the reference-counted carrier, so it lives until the last copy
    // of the posted value is gone.
    post (kind, juce::var (new AddedInstance (instance, index)));
}

void MatrixWindow::sourceInstanceAdded (AddressInstance* instance, MappingEntity*, int index)
{
    postAdded (sourceAdded, instance, index);
}

void MatrixWindow::destinationInstanceAdded (AddressInstance* instance, MappingEntity*, int index)
{
    postAdded (destinationAdded, instance, index);
}

void MatrixWindow::receiveChange (juce::var& value, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();

    switch (code)
    {
        case sourceAdded:              addRow (sources, value); break;
        case destinationAdded:         addRow (destinations, value); break;
        case sourceWillBeRemoved:      saveOpenness (sources); break;
        case sourceRemoved:            close (sources); break;
        case destinationWillBeRemoved: saveOpenness (destinations); break;
        case destinationRemoved:       close (destinations); break;
        case refresh:                  refreshCells(); break;
        // Neither saves openness nor posts a refresh itself; the next refresh finds the roots
        // closed and reopens them.
        case closeBoth:
            sources.root->setOpen (false);
            destinations.root->setOpen (false);
            break;
        default: break;
    }
}

void MatrixWindow::addRow (SideView& side, const juce::var& value)
{
    auto* added = dynamic_cast<AddedInstance*> (value.getObject());

    if (added == nullptr)
        return;

    std::unique_ptr<MatrixAITreeViewAI> item;
    {
        // The lock spans both the lookup and the creation of the row, so neither instance nor
        // matrix can be deleted in between. If either went after the notice was posted, the row is
        // dropped.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* instance = dynamic_cast<AddressInstance*> (added->instance.get());
        auto* m = matrix.get();

        if (instance == nullptr || m == nullptr)
            return;

        item = MatrixAITreeViewAI::create (m, instance, controller, factory, side.treeNumber);
    }

    // The insert itself comes later, and not at all into a closed root: its reopen lists it.
    side.root->add (std::move (item), added->index);
}

void MatrixWindow::close (SideView& side)
{
    side.root->setOpen (false);
    // The tree tells of its new size only later, and not at all when it keeps its size.
    post (refresh);
}

// The first saved state wins until a reopen uses it up. With two removals in a row (codes 3, 4, 3,
// 4), the second 3 meets a root that is already closed; saving again would replace the good state
// with one that has no open rows.
void MatrixWindow::saveOpenness (SideView& side)
{
    if (side.savedOpenness == nullptr)
        side.savedOpenness = side.tree.getOpennessState (true);
}

//==============================================================================
void MatrixWindow::updateCells()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // The floor of 1 keeps the divisions below from dividing by zero.
    const int cell = juce::jmax (1, cellSizeOf (controller));
    // Only whole cells count: a grid 470 high with cells of 20 gives 23 rows, and the last 10
    // pixels get none.
    const int rows = cellPanel->getHeight() / cell;
    const int columns = cellPanel->getWidth() / cell;

    juce::OwnedArray<MatrixEntry> sourceEntries, destinationEntries;
    // The scroll offset divided by the cell size is the first row in view, so an offset of 60 with
    // cells of 20 starts at row 3. The destination tree is turned, so its vertical offset picks
    // the grid's first column.
    sources.root->collectEntries (sources.tree.getViewport()->getViewPositionY() / cell, rows, sourceEntries);
    destinations.root->collectEntries (destinations.tree.getViewport()->getViewPositionY() / cell, columns,
                                       destinationEntries);
    cellPanel->updateCells (sourceEntries, destinationEntries);
}

void MatrixWindow::refreshCells()
{
    updateCells();

    for (auto* side : { &sources, &destinations })
        reopen (*side);
}

void MatrixWindow::reopen (SideView& side)
{
    // A closed root reopens even without a saved state: a refresh that ran between a
    // removal's two notices took the state before the root was closed.
    if (side.root->isOpen() && side.savedOpenness == nullptr)
        return;

    // Moving the state out leaves the member null, which lets the next removal save a fresh one.
    const auto saved = std::move (side.savedOpenness);
    // The root must be open before the state is restored, because its rows do not exist while it
    // is closed.
    side.root->setOpen (true);

    if (saved != nullptr)
        side.tree.restoreOpennessState (*saved, true);

}

//==============================================================================
MatrixWindow::Layout MatrixWindow::layoutFor (int width, int height, int c, int t, bool touch)
{
    const int s = touch ? c : c / 2;
    const int g = width - 3 * c - t - (touch ? c : 0);
    const int h = height - s - t - c;

    Layout layout;
    layout.grid = { t, t, g, h };
    layout.tree[sourceSide] = { 0, t, t, h };
    // Bounds before the quarter turn, which sends (x, y) to (y + 10, 10 - x). With the numbers
    // above, (-190, 190, 200, 740) lands on screen at (200, 0, 740, 200), directly over the grid.
    // The destination buttons below are reckoned the same way, so changing the transform means
    // changing these three rectangles too.
    layout.tree[destinationSide] = { 10 - t, t - 10, t, g };
    layout.bar[sourceSide] = { t + g, t, s, h };
    layout.bar[destinationSide] = { t, t + h, g, s };
    layout.add[sourceSide] = { 0, t + h, t / 2, s };
    layout.remove[sourceSide] = { t / 2, t + h, t / 2, s };
    // Lands right of the turned tree in its upper half, at (940, 0, 10, 100) in the same example;
    // Remove takes the lower half.
    layout.add[destinationSide] = { 10 - t / 2, t + g - 10, t / 2, s };
    layout.remove[destinationSide] = { 10 - t, t + g - 10, t / 2, s };
    return layout;
}

void MatrixWindow::resized()
{
    const auto layout = layoutFor (getWidth(), getHeight(), cellSizeOf (controller), treeWidthOf (controller),
                                   touchSwitchOn (controller));
    cellPanel->setBounds (layout.grid);

    for (auto side : { sourceSide, destinationSide })
    {
        auto& view = sideOf (side);
        view.tree.setBounds (layout.tree[side]);
        view.bar.setBounds (layout.bar[side]);
        view.add.setBounds (layout.add[side]);
        view.remove.setBounds (layout.remove[side]);
    }

    // Follows the new bounds, since a bar mirrors its tree's visible part and the grid's size sets
    // how many rows and columns are bound.
    for (auto* side : { &sources, &destinations })
    {
        updateScrollBar (*side);
        post (refresh);
    }
}

//==============================================================================
void MatrixWindow::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    // Only the tree is scrolled here. Its content then moves, and componentMovedOrResized brings
    // the grid along.
    for (auto* side : { &sources, &destinations })
        if (bar == &side->bar)
            TreeScrollBar::scrollToRest (side->bar, side->tree, newRangeStart, cellSizeOf (controller));
}

void MatrixWindow::componentMovedOrResized (juce::Component& component, bool, bool)
{
    for (auto* side : { &sources, &destinations })
    {
        if (&component == side->tree.getViewport()->getViewedComponent())
        {
            updateScrollBar (*side);
            post (refresh);
        }
    }
}

void MatrixWindow::updateScrollBar (SideView& side)
{
    // The destination tree's height is its visible width on screen.
    TreeScrollBar::mirror (side.bar, side.tree);
}

//==============================================================================
void MatrixWindow::buttonClicked (juce::Button* button)
{
    for (auto* side : { &sources, &destinations })
    {
        if (button == &side->add)
            openPicker (*side);
        else if (button == &side->remove)
            removeSelected (*side);
    }
}

void MatrixWindow::openPicker (SideView& side)
{
    QEL_ASSERT_MESSAGE_THREAD();
    std::unique_ptr<AssignAI> command;
    {
        // Held only while the command is built from the matrix, and released before any dialog is
        // closed or opened.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* m = matrix.get();

        if (m == nullptr)
            return;

        command = std::make_unique<AssignAI> (controller, side.direction, m, nullptr, nullptr, nullptr);
    }

    // The old dialog must close before the assignment below destroys the picker it shows.
    if (picker != nullptr)
        PickerDialog::close (*picker, PickerDialog::dismissed);

    picker = std::make_unique<AddressInstancePicker> (controller, factory, std::move (command), side.direction,
                                                      juce::Array<Address*>());
    PickerDialog::open (side.pickTitle, *picker);
}

void MatrixWindow::removeSelected (SideView& side)
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Only the first selected row counts, even though the tree allows several. No selection, or a
    // row of another type, does nothing.
    auto* row = dynamic_cast<AITreeViewAI*> (side.tree.getSelectedItem (0));

    if (row == nullptr)
        return;

    // Kept through perform so that the instance and the matrix stay alive while the command uses
    // them. Notices raised meanwhile only post codes, so no row is deleted under this call.
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* m = matrix.get();
    auto* instance = row->getInstance();

    if (m == nullptr || instance == nullptr)
        return;

    auto& commands = controller->getCommandManager();
    commands.commit();
    commands.perform (std::make_unique<DeAssignAI> (controller, instance, m));
}

//==============================================================================
void MatrixWindow::multipleCellClicked (MatrixCellComponent* cell)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (cell == nullptr)
        return;

    // Searches the root's direct children only. The null check stops a cell without an instance
    // from matching a row whose instance has gone.
    auto topRowOf = [] (MatrixAITreeViewRoot& root, AddressInstance* instance) -> MatrixAITreeViewAI*
    {
        for (int i = 0; i < root.getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<MatrixAITreeViewAI*> (root.getSubItem (i)); item != nullptr && instance != nullptr
                                                                                    && item->getInstance() == instance)
                return item;

        return nullptr;
    };

    MatrixAITreeViewAI* source = nullptr;
    MatrixAITreeViewAI* destination = nullptr;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        source = topRowOf (*sources.root, cell->getSourceInstance());
        destination = topRowOf (*destinations.root, cell->getDestinationInstance());
    }

    if (source == nullptr || destination == nullptr)
        return;

    // Closes the pair only when both are open. If just one is open, the other is opened to match,
    // so a mixed pair never swaps.
    const bool open = ! (source->isOpen() && destination->isOpen());

    for (auto* item : { source, destination })
        if (item->isOpen() != open)
            setRowOpen (*item, open);
}

void MatrixWindow::setRowOpen (MatrixAITreeViewAI& item, bool open)
{
    // As the row's own button does: the view state leads, the item follows it.
    if (auto* state = dynamic_cast<EditTreeVCO*> (item.getVCO()))
        state->setOpen (open);

    // Runs even when the row has no EditTreeVCO; then only the row changes and no view state is
    // kept.
    item.setOpen (open);
}
