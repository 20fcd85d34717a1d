/*
 * Edits a router's source and destination locations through two SideViews that share their setup,
 * scrolling and button code. Edits reach the model through the picker or through the command in
 * removeSelected(), and the lists are then read again by closing and reopening their roots; router
 * notices end in the same rebuild. Scrolling runs both ways: the bar moves the list, and a move of
 * the list's content updates the bar. The router is held weakly, and once it is deleted the window
 * stays but its buttons no longer change anything.
 */
#include "RouterWindow.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/TreeScrollBar.h"
#include "GUI/Components/PickerComponents/LocationPickLoc.h"
#include "GUI/Components/PickerComponents/LocationPickRoot.h"
#include "GUI/Components/PickerComponents/LocationPicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "GUI/XandrelColours.h"
#include "Operations/Commands/AssignLocation.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeAssignLocationFromRouter.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

RouterWindow::SideView::SideView (AssignLocation::PickDirection d, const juce::String& h, const juce::String& p)
    : direction (d), heading (h), pickTitle (p)
{
}

RouterWindow::RouterWindow (Controller* c, GuiFactory* guiFactory, RouterME* r)
    : MappingEntityWindowBase (c),
      sources (AssignLocation::source, "Source Locations:", "Pick Source Location"),
      destinations (AssignLocation::destination, "Destination Locations:", "Pick Destination Location")
{
    QEL_ASSERT_MESSAGE_THREAD();
    // The lock spans the registration and the first reading of both lists, so both start from the
    // same state of the router. A null router gives two sides with null location lists.
    const juce::ScopedLock modelLock (controller->getModelLock());
    router = r;

    if (r != nullptr)
    {
        // The window listens to the router in two roles, and the casts name the one meant;
        // stopListening() has to undo both.
        r->addListener (static_cast<RouterME::Listener*> (this));
        r->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    setUpSide (sources, guiFactory, r != nullptr ? r->getSourceLocations() : nullptr);
    setUpSide (destinations, guiFactory, r != nullptr ? r->getDestinationLocations() : nullptr);
}

RouterWindow::~RouterWindow()
{
    // A dialog still open ends with nothing applied; its answer finds this window gone.
    if (picker != nullptr)
        PickerDialog::close (*picker, PickerDialog::dismissed);

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* r = router.get())
            stopListening (*r);
    }

    picker.reset();

    for (auto* side : { &sources, &destinations })
    {
        // Notices from the content lead to updateScrollBar(), so they are cut off before the tree
        // loses its root.
        if (auto* content = side->list.getViewport()->getViewedComponent())
            content->removeComponentListener (this);

        // The tree does not own its root item, the SideView does, so the two are parted before
        // either is destroyed.
        side->list.setRootItem (nullptr);
    }
}

void RouterWindow::setUpSide (SideView& side, GuiFactory* guiFactory, Comp::Component* locations)
{
    const int cell = cellSizeOf (controller);

    side.title = std::make_unique<TitlePropertyComponent> (side.heading, controller, guiFactory, XandrelColours::grey);
    addAndMakeVisible (*side.title);

    side.bar.setSingleStepSize (cell);
    side.bar.setAutoHide (false);
    side.bar.addListener (this);
    addAndMakeVisible (side.bar);

    side.list.setIndentSize (0);
    side.list.setMultiSelectEnabled (false);
    auto* viewport = side.list.getViewport();
    viewport->setSingleStepSizes (cell, cell);
    // Both of the viewport's own bars are hidden but vertical scrolling stays allowed, because
    // side.bar stands in for the vertical one.
    viewport->setScrollBarsShown (false, false, true, false);

    // The content moves when the list scrolls and resizes when its height changes;
    // componentMovedOrResized() turns both into an update of the bar.
    if (auto* content = viewport->getViewedComponent())
        content->addComponentListener (this);

    addAndMakeVisible (side.list);
    side.root = std::make_unique<LocationPickRoot> (controller, locations);
    side.list.setRootItem (side.root.get());
    side.list.setRootItemVisible (false);
    // The root row is hidden and cannot be clicked open, so it is opened here to show its rows.
    side.root->setOpen (true);

    side.add.setTriggeredOnMouseDown (true);

    for (auto* button : { &side.add, &side.remove })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }
}

MappingEntity* RouterWindow::getMappingEntity() const
{
    return router.get();
}

void RouterWindow::stopListening (RouterME& r)
{
    r.removeListener (static_cast<RouterME::Listener*> (this));
    r.removeListener (static_cast<Comp::Component::Listener*> (this));
}

void RouterWindow::willBeDeleted (Comp::Component* component)
{
    if (component == router.get())
    {
        stopListening (*router);
        router = nullptr;
    }
}

//==============================================================================
RouterWindow::Layout RouterWindow::layoutFor (int width, int height, int cell, bool touch)
{
    // d is the thickness of bars and buttons, b the width of a side and g the left edge of the
    // destination side. For 600 by 400 with a cell of 40 and touch off, d is 20, b is 300 - 60 =
    // 240 and g is 40 + 240 - 20 = 260. The lists start at y0 = 18, right below the titles, and
    // are hl = 322 high, so they end at 340, which is yb, the top of the buttons. Changing e, y0
    // or hl alone breaks this fit.
    const int d = touch ? cell : cell / 2;
    const int b = (int) ((double) (width / 2) - 1.5 * cell);
    const int e = cell / 2 - 3;
    const int g = cell + b - d;
    const int y0 = cell / 2 - 2;
    const int hl = height - d - e - cell - 1;
    const int yb = height - d - cell;
    const int m = b / 2;

    Layout layout;
    layout.title[sourceSide] = { 1, 1, b - 1, e };
    layout.title[destinationSide] = { g, 1, b, e };

    for (auto [side, x] : { std::pair { sourceSide, 0 }, std::pair { destinationSide, g } })
    {
        layout.list[side] = { x, y0, b - d, hl };
        layout.bar[side] = { x + b - d, y0, d, hl };
        layout.add[side] = { x, yb, m, d };
        layout.remove[side] = { x + m, yb, m, d };
    }

    return layout;
}

void RouterWindow::resized()
{
    const auto layout = layoutFor (getWidth(), getHeight(), cellSizeOf (controller), touchSwitchOn (controller));

    for (auto side : { sourceSide, destinationSide })
    {
        auto& view = sideOf (side);
        view.title->setBounds (layout.title[side]);
        view.list.setBounds (layout.list[side]);
        view.bar.setBounds (layout.bar[side]);
        view.add.setBounds (layout.add[side]);
        view.remove.setBounds (layout.remove[side]);
        updateScrollBar (view);
    }
}

//==============================================================================
int RouterWindow::restingStart (double start, int cell)
{
    return TreeScrollBar::restingStart (start, cell);
}

void RouterWindow::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    for (auto* side : { &sources, &destinations })
    {
        if (bar == &side->bar)
            TreeScrollBar::scrollToRest (side->bar, side->list, newRangeStart, cellSizeOf (controller));
    }
}

void RouterWindow::componentMovedOrResized (juce::Component& component, bool, bool)
{
    for (auto* side : { &sources, &destinations })
        if (&component == side->list.getViewport()->getViewedComponent())
            updateScrollBar (*side);
}

void RouterWindow::updateScrollBar (SideView& side)
{
    TreeScrollBar::mirror (side.bar, side.list);
}

//==============================================================================
void RouterWindow::buttonClicked (juce::Button* button)
{
    for (auto* side : { &sources, &destinations })
    {
        if (button == &side->add)
            openPicker (*side);
        else if (button == &side->remove)
            removeSelected (*side);
    }
}

void RouterWindow::openPicker (SideView& side)
{
    QEL_ASSERT_MESSAGE_THREAD();
    juce::WeakReference<RouterME> target;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        target = router.get();
    }

    if (target == nullptr)
        return;

    // An open dialog must be closed before the assignment below destroys the picker it shows.
    if (picker != nullptr)
        PickerDialog::close (*picker, PickerDialog::dismissed);

    picker = std::make_unique<LocationPicker> (controller, static_cast<Location::Listener*> (target.get()),
                                               side.direction, true, juce::String(), false);

    // No modal loop: the answer comes later, when this window or its router may be gone.
    const juce::Component::SafePointer<RouterWindow> window (this);
    // The callback keeps the side as an enum value, because a captured reference would dangle once
    // the window is gone; sideOf() finds the side again.
    const auto which = &side == &sources ? sourceSide : destinationSide;

    PickerDialog::open (side.pickTitle, *picker, [window, which, target] (int)
    {
        if (auto* w = window.getComponent())
            w->pickerClosed (w->sideOf (which), target);
    });
}

void RouterWindow::pickerClosed (SideView& side, const juce::WeakReference<RouterME>& pickedFor)
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        // Null is tested first because, once the router is deleted, both references are null and
        // would compare equal.
        if (pickedFor.get() == nullptr || pickedFor.get() != router.get())
            return;
    }

    rebuild (side);
}

void RouterWindow::removeSelected (SideView& side)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (auto* row = dynamic_cast<LocationPickLoc*> (side.list.getSelectedItem (0)))
    {
        // The lock covers the null checks and the command together, so the router cannot be
        // deleted in between.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* r = router.get();

        if (r != nullptr && row->getLocation() != nullptr)
        {
            auto& commands = controller->getCommandManager();
            // Committing first keeps the removal a step of its own, apart from whatever was
            // performed before it.
            commands.commit();
            commands.perform (std::make_unique<DeAssignLocationFromRouter> (controller, side.direction,
                                                                             row->getLocation(), r));
        }
    }

    rebuild (side);
}

//==============================================================================
void RouterWindow::rebuild (SideView& side)
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Opening a root that is already open does nothing, so it has to be closed first for its rows
    // to be made again.
    side.root->setOpen (false);
    side.root->setOpen (true);
}

void RouterWindow::rebuildBoth()
{
    rebuild (sources);
    rebuild (destinations);
}

juce::Array<Location*> RouterWindow::getShownLocations (Side side)
{
    juce::Array<Location*> shown;
    auto& root = *sideOf (side).root;

    // Rows of other kinds are skipped, so an index in the result can be lower than the row's index
    // in the tree.
    for (int i = 0; i < root.getNumSubItems(); ++i)
        if (auto* row = dynamic_cast<LocationPickLoc*> (root.getSubItem (i)))
            shown.add (row->getLocation());

    return shown;
}
