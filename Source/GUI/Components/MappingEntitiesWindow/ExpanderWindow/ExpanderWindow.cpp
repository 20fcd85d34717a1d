/*
 * Keeps a source tree, a bucket panel and a toggle in step with one expander and the selector.
 * Notices end in receiveChange, which runs showTuple, sourcesChanged or showNoTuple, while a new
 * source goes to sourceArrived for a single row. What the bucket side shows is looked up afresh
 * through shownTuple, not remembered here. Clicks go the other way, through openPicker,
 * removeSelectedSource and toggleClicked. The expander is held weakly, and each step that needs it
 * ends early once it is gone.
 */
#include "ExpanderWindow.h"
#include "ExpAITreeViewAI.h"
#include "ExpAITreeViewRoot.h"
#include "ExpanderBucketPanel.h"

#include "GUI/CellSize.h"
#include "GUI/Components/PickerComponents/AddressInstancePicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Model/Addresses/InternalAddress.h"
#include "Model/MappingEntities/ExpanderME.h"
#include "Operations/Commands/AssignAI.h"
#include "Operations/Commands/CommandManager.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    // Falls back to 200 without a controller or settings, the same width
    // ExpanderBucketPanel::resized assumes.
    int treeWidthOf (const Controller* controller)
    {
        auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;
        return settings != nullptr ? settings->getTreeWidth() : 200;
    }
}

ExpanderWindow::ExpanderWindow (Controller* c, GuiFactory* f, ExpanderME* e)
    : MappingEntityWindowBase (c),
      guiFactory (f),
      toggle (c, "Use Value as Address Part: On", "Use Value as Address Part: Off")
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Held to the end of the constructor, so that registering, building the source rows and the
    // first showTuple all see one state of the model.
    const juce::ScopedLock modelLock (controller->getModelLock());
    expander = e;

    if (e != nullptr)
    {
        // The window listens to the expander in two roles; the casts choose which base each
        // registration is for.
        e->addListener (static_cast<MappingEntity::Listener*> (this));
        e->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    controller->addListener (this);
    controller->getSelector().addListener (this);

    const int cell = cellSizeOf (controller);
    sourcesTitle = std::make_unique<TitlePropertyComponent> ("Sources:", controller, guiFactory, XandrelColours::grey);
    bucketsTitle = std::make_unique<TitlePropertyComponent> ("Buckets:", controller, guiFactory, XandrelColours::grey);
    addAndMakeVisible (*sourcesTitle);
    addAndMakeVisible (*bucketsTitle);

    sourceTree.setIndentSize (0);
    sourceTree.setMultiSelectEnabled (false);
    sourceTree.setOpenCloseButtonsVisible (false);
    sourceTree.getViewport()->setSingleStepSizes (cell, cell);
    scrollBar = std::make_unique<TreeScrollBar> (sourceTree);
    scrollBar->setSingleStepSize (cell);
    scrollBar->setRowSnap (cell);
    addAndMakeVisible (sourceTree);
    addAndMakeVisible (*scrollBar);

    sourceRoot = std::make_unique<ExpAITreeViewRoot> (e, AddressInstance::sourceSide, controller, 1);
    sourceRoot->setFactory (guiFactory);
    sourceTree.setRootItem (sourceRoot.get());
    sourceTree.setRootItemVisible (false);
    sourceRoot->setOpen (true);

    addButton.setTriggeredOnMouseDown (true);
    removeButton.setEnabled (false);

    for (auto* button : { &addButton, &removeButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    bucketPanel = std::make_unique<ExpanderBucketPanel> (controller);
    addChildComponent (*bucketPanel);
    addChildComponent (toggle);
    // A tuple of this expander may already be selected when the window opens, so the first state
    // is read here and not left to a notice.
    showTuple();
    // Registered only after the first state is set, so that filling the window cannot pass for a
    // click.
    toggle.addListener (this);
}

ExpanderWindow::~ExpanderWindow()
{
    stopReceiving();

    // A dialog still open ends with nothing applied.
    if (picker != nullptr)
        PickerDialog::close (*picker, PickerDialog::dismissed);

    sourceRoot->setOpen (false);

    {
        // Notices may come from other threads, so the listeners are taken off under the lock. It
        // is released before the widgets are destroyed.
        const juce::ScopedLock modelLock (controller->getModelLock());

        // Null once the expander was deleted; willBeDeleted has then already taken both listeners
        // off.
        if (auto* e = expander.get())
            stopListening (*e);

        controller->removeListener (this);
        controller->getSelector().removeListener (this);
    }

    toggle.removeListener (this);
    picker.reset();
    bucketPanel.reset();
    scrollBar.reset();
    // sourceRoot is declared after sourceTree and so is destroyed first; without this the tree
    // would still point to a deleted root.
    sourceTree.setRootItem (nullptr);
}

MappingEntity* ExpanderWindow::getMappingEntity() const
{
    return expander.get();
}

void ExpanderWindow::stopListening (ExpanderME& e)
{
    e.removeListener (static_cast<MappingEntity::Listener*> (this));
    e.removeListener (static_cast<Comp::Component::Listener*> (this));
}

//==============================================================================
ExpanderWindow::Layout ExpanderWindow::layoutFor (int width, int height, int d, int t)
{
    // With width 1000, height 600, d = 40 and t = 200: g = 240, top = 17, m = 520 and r = 640. The
    // tree spans y 17 to 520 with the bar at x 200, the buttons fill y 520 to 560, and the bucket
    // column ends at x 880, three cells short of the right edge. The bucket panel reaches y 640,
    // which puts its own buttons at 640 - 120 = 520, level with m.
    const int g = d + t;
    const int top = d / 2 - 3;
    const int m = height - 2 * d;
    const int r = width - 4 * d - t;

    Layout layout;
    // Starting at 1 with height d / 2 - 4, a title ends exactly at top, where the tree and the
    // bucket panel begin.
    layout.sourcesTitle = { 1, 1, g - 1, d / 2 - 4 };
    layout.bucketsTitle = { g, 1, r, d / 2 - 4 };
    layout.tree = { 0, top, t, m - top };
    layout.bar = { t, top, d, m - top };
    layout.add = { 0, m, t / 2, d };
    layout.remove = { t / 2, m, t / 2, d };
    layout.toggle = { g, m, 4 * d, d };
    // Taller than the room left, so that its buttons (three cells above its bottom) line
    // up with "Add..." and "Remove".
    layout.bucketPanel = { g, top, r, height + d - top };
    return layout;
}

void ExpanderWindow::resized()
{
    const auto layout = layoutFor (getWidth(), getHeight(), cellSizeOf (controller), treeWidthOf (controller));
    sourcesTitle->setBounds (layout.sourcesTitle);
    bucketsTitle->setBounds (layout.bucketsTitle);
    sourceTree.setBounds (layout.tree);
    scrollBar->setBounds (layout.bar);
    addButton.setBounds (layout.add);
    removeButton.setBounds (layout.remove);
    toggle.setBounds (layout.toggle);
    bucketPanel->setBounds (layout.bucketPanel);
    // Comes after the tree has its new bounds, so that the bar is updated against the new size.
    scrollBar->update();
}

//==============================================================================
void ExpanderWindow::post (int code)
{
    // The value stays empty: receiveChange works from the code alone and reads the current state
    // when it runs.
    ViewHop::post (*controller, this, {}, code);
}

void ExpanderWindow::sourceInstanceAdded (AddressInstance* instance, MappingEntity*, int)
{
    // The row is made on the message thread, for the instance if it still exists then.
    juce::WeakReference<AddressInstance> added (instance);
    // Copying the ready-made self avoids making a new SafePointer from this on the notifying
    // thread.
    ViewHop::post (*controller, self, [added] (ExpanderWindow& w) { w.sourceArrived (added); });
}

void ExpanderWindow::sourceInstanceRemoved (const juce::String&, MappingEntity*)
{
    // The notice brings only a string, not the instance, so the whole source tree is refilled
    // instead of one row being taken out.
    post (sourcesChangedCode);
}

void ExpanderWindow::typeTagRemoved (const juce::String&, const juce::Array<AddressInstance*>&)
{
    // The instances passed along are not examined: the refill happens whichever entity the tag
    // belonged to.
    post (sourcesChangedCode);
}

void ExpanderWindow::expanderTupleSelected (ExpanderTypaTagTuple*)
{
    // The tuple passed in is not forwarded. showTuple asks the selector when it runs, so after
    // several quick selections the latest one is shown.
    post (tupleSelectedCode);
}

void ExpanderWindow::willBeDeleted (Comp::Component* component)
{
    if (component != nullptr && component == expander.get())
    {
        // Done at once, while the expander still exists; the posted code runs later and may touch
        // only widgets. With the reference nulled, codes still waiting find no expander and show
        // no tuple.
        stopListening (*expander);
        expander = nullptr;
        post (entityGoneCode);
    }
}

void ExpanderWindow::receiveChange (juce::var&, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();

    switch (code)
    {
        case tupleSelectedCode:
            showTuple();
            break;

        case sourcesChangedCode:
            sourcesChanged();
            break;

        case entityGoneCode:
            // Unlike sourcesChanged, this leaves the root closed, as there is no expander left to
            // fill it from.
            sourceRoot->setOpen (false);
            showNoTuple();
            removeButton.setEnabled (false);
            break;

        default:
            break;
    }
}

//==============================================================================
ExpanderTypaTagTuple* ExpanderWindow::shownTuple() const
{
    // Only a tuple of this expander: every expander's window hears every selection.
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* e = expander.get();
    auto* selected = controller->getSelector().getSelectedExpanderTuple();

    if (e == nullptr || selected == nullptr)
        return nullptr;

    // The selected tuple is only compared by address here. The result stays valid just as long as
    // the caller holds the model lock, which is why showTuple and toggleClicked take it before
    // calling.
    for (int i = 0; i < e->getNumTuples(); ++i)
        if (e->getTuple (i) == selected)
            return selected;

    return nullptr;
}

void ExpanderWindow::showTuple()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* tuple = shownTuple();
    removeButton.setEnabled (tuple != nullptr);

    if (tuple == nullptr)
    {
        showNoTuple();
        return;
    }

    bucketPanel->setTuple (tuple);
    bucketPanel->setVisible (true);
    // A notification would reach toggleClicked, and merely selecting a source would then mark the
    // document as changed.
    toggle.setToggleState (tuple->getUseValueAsAddressPart(), juce::dontSendNotification);
    toggle.setEnabled (true);
    toggle.setVisible (true);
    // Buckets can be edited only while the value is not used as an address part; toggleClicked
    // applies the same rule after a click.
    bucketPanel->setEnabled (! toggle.getToggleState());
}

void ExpanderWindow::showNoTuple()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Emptied as well as hidden, so that the panel keeps no rows of a tuple that may be going
    // away.
    bucketPanel->setTuple (nullptr);
    toggle.setVisible (false);
    toggle.setEnabled (false);
    bucketPanel->setVisible (false);
    bucketPanel->setEnabled (false);
}

void ExpanderWindow::sourcesChanged()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // False leaves the scroll position out, so only the open rows come back.
    auto openness = sourceTree.getOpennessState (false);
    sourceRoot->setOpen (false);
    showNoTuple();
    // The selected tuple may have gone with the source, so the selection is dropped before the
    // rows are built again.
    controller->getSelector().selectExpanderTuple (nullptr);

    if (openness != nullptr)
        sourceTree.restoreOpennessState (*openness, false);

    sourceRoot->setOpen (true);
}

void ExpanderWindow::sourceArrived (const juce::WeakReference<AddressInstance>& added)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* e = expander.get();
    auto* instance = added.get();

    if (e == nullptr || instance == nullptr)
        return;

    // The row goes in at the source's own index, so tree order follows source order. A source
    // removed before this ran is not found, and no row is made.
    for (int i = 0; i < e->getNumSourceInstances(); ++i)
        if (e->getSourceInstance (i) == instance)
            sourceRoot->add (ExpAITreeViewAI::create (e, instance, controller, guiFactory, sourceRoot->getOrientation()), i);
}

//==============================================================================
void ExpanderWindow::buttonClicked (juce::Button* button)
{
    if (button == &addButton)
        openPicker();
    else if (button == &removeButton)
        removeSelectedSource();
    else if (button == &toggle)
        toggleClicked();
}

void ExpanderWindow::openPicker()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Declared outside the locked block: the command and addresses are gathered under the lock,
    // but the dialog is closed and opened without it.
    std::unique_ptr<AssignAI> command;
    juce::Array<Address*> ownAddresses;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* e = expander.get();

        if (e == nullptr)
            return;

        // A source on one of this expander's own internal addresses would feed it back.
        for (int i = 0; i < e->getNumTuples(); ++i)
            if (auto* address = e->getTuple (i)->getAddress())
                ownAddresses.add (address);

        command = std::make_unique<AssignAI> (controller, AddressInstance::sourceSide, e, nullptr, nullptr, nullptr);
    }

    // The old dialog is closed first, because assigning the new picker below deletes the component
    // it shows.
    if (picker != nullptr)
        PickerDialog::close (*picker, PickerDialog::dismissed);

    picker = std::make_unique<AddressInstancePicker> (controller, guiFactory, std::move (command),
                                                      AddressInstance::sourceSide, ownAddresses);
    PickerDialog::open ("Pick source", *picker);
}

void ExpanderWindow::removeSelectedSource()
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Gives null both when nothing is selected and when the selected row is of another kind;
    // either way the click does nothing.
    auto* row = dynamic_cast<AITreeViewAI*> (sourceTree.getSelectedItem (0));

    if (row == nullptr)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* e = expander.get();
    auto* instance = row->getInstance();

    if (e == nullptr || instance == nullptr)
        return;

    // The removal pushes its commands: the commit first makes them this click's own step.
    controller->getCommandManager().commit();
    controller->markDocumentChanged();

    // The tree is not touched here: the removal's notice posts sourcesChangedCode, and the rows
    // are refilled when that arrives.
    if (instance->getDirection() == AddressInstance::sourceSide)
        e->removeSource (instance);
    else
        e->removeDestination (instance);
}

void ExpanderWindow::toggleClicked()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    // Looked up again under the lock, since the selection may have changed while its code was
    // still waiting to be handled.
    auto* tuple = shownTuple();
    const bool on = toggle.getToggleState();

    if (tuple != nullptr)
    {
        // Not undoable, yet a change of the document.
        tuple->setUseValueAsAddressPart (on, true);
        controller->markDocumentChanged();
    }

    bucketPanel->setEnabled (tuple == nullptr || ! on);
}
