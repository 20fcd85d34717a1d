/*
 * Drives an expander's window through selection, its toggle, adding, removing, scrolling and the
 * deletion of its expander, and compares what it shows with the tuples in the model. Most checks
 * follow one path: a row or button is operated, settleWindow() lets the queued updates run, and
 * the window, the selector, the undo history and the document's change count are read. A check
 * placed before settleWindow() pins what must not have happened yet, or what must hold at once.
 */
#include "ExpanderWindowFixture.h"

#include "Model/Addresses/InternalAddress.h"
#include "Operations/Commands/AddME.h"

namespace
{
    class ExpanderWindowTest : public ExpanderWindowFixture {};
}

TEST_F (ExpanderWindowTest, ASelectedSourceShowsItsTupleOnlyAfterTheHop)
{
    auto& w = makeWindow();
    EXPECT_FALSE (w.getBucketPanel().isVisible());
    EXPECT_FALSE (w.getToggle().isVisible());
    EXPECT_FALSE (w.getRemoveButton().isEnabled());
    ASSERT_EQ (shownSources(), (juce::Array<AddressInstance*> { first, second }));

    // The row is selected directly because selectSource() settles as well and would hide the
    // moment before the hop.
    windowSource (0)->setSelected (true, true);
    EXPECT_FALSE (showsTuple (tuple)) << "shown before the hop ran";
    settleWindow();
    EXPECT_TRUE (showsTuple (tuple));
    EXPECT_TRUE (w.getRemoveButton().isEnabled());
    EXPECT_FALSE (w.getToggle().getToggleState());
    EXPECT_TRUE (w.getBucketPanel().isEnabled());

    auto* other = expander->findTupleForAddressInstance (second);
    // The switch is set before the row is selected, so the window has to read it from the tuple
    // when it shows it: toggle on, bucket panel visible but disabled.
    other->setUseValueAsAddressPart (true, false);
    selectSource (1);
    EXPECT_TRUE (showsTuple (other));
    EXPECT_TRUE (w.getToggle().getToggleState());
    EXPECT_FALSE (w.getBucketPanel().isEnabled());

    // Every expander's window hears every selection; another expander's tuple is not shown.
    auto* elsewhere = new ExpanderME ("Elsewhere", &controller, true);
    model->insertMappingEntity (elsewhere, -1);
    auto* third = makeInstance (makeSignature ("f", x), AddressInstance::sourceSide, x);
    elsewhere->insertSourceInstance (third, -1);
    // This window has no row for the third instance, so the selection is made in the selector
    // itself. It also replaces the tuple shown so far, which is why the panel and the toggle must
    // go.
    controller.getSelector().selectExpanderTuple (elsewhere->findTupleForAddressInstance (third));
    settleWindow();
    EXPECT_FALSE (w.getBucketPanel().isVisible());
    EXPECT_FALSE (w.getToggle().isVisible());
    EXPECT_FALSE (w.getRemoveButton().isEnabled());
}

TEST_F (ExpanderWindowTest, TheToggleSetsTheTupleAndMarksTheDocumentChanged)
{
    struct Case { const char* what; int bucketsBefore; int bucketsAfter; };
    const Case cases[] = { { "no bucket: one is made", 0, 1 }, { "buckets kept", 2, 2 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The tuple outlives the pass, so whatever buckets it has are taken off before the case
        // adds its own. Index 0 is removed each time because the rest move up.
        while (tuple->getNumBuckets() > 0)
            controller.removeExpanderBucket (tuple, tuple->getBucket (0));
        for (int i = 0; i < c.bucketsBefore; ++i)
            controller.addExpanderBucket (tuple);
        // The switch has to start off: a JUCE button sends no notification when it is set to the
        // state it already has, and the toggle's handler would not run below.
        tuple->setUseValueAsAddressPart (false, false);

        auto& w = makeWindow();
        selectSource (0);
        const int changesBefore = owner.changeCount;
        const int stepsBefore = undoSteps();

        // The synchronous notification runs the handler inside this call, so the tuple can be
        // checked before anything is settled.
        w.getToggle().setToggleState (true, juce::sendNotificationSync);
        EXPECT_TRUE (tuple->getUseValueAsAddressPart());
        settleWindow();
        EXPECT_EQ (tuple->getNumBuckets(), c.bucketsAfter);
        EXPECT_FALSE (w.getBucketPanel().isEnabled());
        EXPECT_GT (owner.changeCount, changesBefore) << "the switch is saved with the project";
        // Switching marks the document as changed but adds no step to the undo history.
        EXPECT_EQ (undoSteps(), stepsBefore);

        w.getToggle().setToggleState (false, juce::sendNotificationSync);
        EXPECT_FALSE (tuple->getUseValueAsAddressPart());
        EXPECT_TRUE (w.getBucketPanel().isEnabled());
    }
}

TEST_F (ExpanderWindowTest, AddOffersEveryAddressButThisExpandersOwn)
{
    auto* elsewhere = new ExpanderME ("Elsewhere", &controller, true);
    model->insertMappingEntity (elsewhere, -1);
    elsewhere->insertSourceInstance (makeInstance (makeSignature ("f", x), AddressInstance::sourceSide, x), -1);
    auto* foreign = elsewhere->getTuple (0)->getAddress();
    ASSERT_NE (foreign, nullptr);

    auto& w = makeWindow();
    w.getAddButton().triggerClick();
    // triggerClick() delivers the click in a later message, so the loop has to run before there
    // can be a picker.
    ASSERT_TRUE (MessageLoop::pumpUntil ([&w] { return w.getPicker() != nullptr; }, 2000));
    ASSERT_EQ (dialogs.titles, juce::StringArray { "Pick source" });

    const auto listed = listedAddresses (*w.getPicker());
    EXPECT_TRUE (listed.contains (address));
    EXPECT_TRUE (listed.contains (foreign));

    // Both tuples of this expander are left out of the list, while the address that another
    // expander uses as a source stays in it.
    for (int i = 0; i < expander->getNumTuples(); ++i)
        EXPECT_FALSE (listed.contains (expander->getTuple (i)->getAddress())) << "own tuple " << i;

    EXPECT_EQ (dialogs.styles.back(), PickerDialog::Style::rowOwned);
    // Dismissing the picker must add no source; the count below is still the fixture's two.
    PickerDialog::close (*w.getPicker(), PickerDialog::dismissed);
    ASSERT_TRUE (dialogs.waitUntilEnded (1));
    EXPECT_EQ (expander->getNumSourceInstances(), 2);
}

TEST_F (ExpanderWindowTest, RemoveIsAStepOfItsOwnAndKeepsTheOtherRowsOpen)
{
    {
        // An entity is added just before the removal, giving the removal an earlier step it could
        // merge with. If the two did merge, the single undo below would take the entity back as
        // well and the count would fall one short.
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto& commands = controller.getCommandManager();
        commands.commit();
        commands.perform (std::make_unique<AddME> (&controller, MappingEntity::routerKind));
    }

    auto& w = makeWindow();
    // Row 1 is opened because it is the one that stays. Once the first source is gone it becomes
    // row 0, and it must still be open there.
    windowSource (1)->setOpen (true);
    selectSource (0);
    // Counted after the entity was added, so it is the number that has to survive the undo.
    const int entities = model->getNumMappingEntities();
    const int changesBefore = owner.changeCount;

    w.getRemoveButton().triggerClick();
    ASSERT_TRUE (MessageLoop::pumpUntil ([this] { return expander->getNumSourceInstances() == 1; }, 2000));
    settleWindow();
    EXPECT_EQ (shownSources(), (juce::Array<AddressInstance*> { second }));
    EXPECT_EQ (expander->findTupleForAddressInstance (first), nullptr);
    EXPECT_TRUE (windowSource (0)->isOpen());
    EXPECT_FALSE (w.getBucketPanel().isVisible());
    EXPECT_EQ (controller.getSelector().getSelectedExpanderTuple(), nullptr);
    EXPECT_GT (owner.changeCount, changesBefore);

    controller.getCommandManager().undo();
    settleWindow();
    EXPECT_EQ (expander->getNumSourceInstances(), 2);
    EXPECT_NE (expander->findTupleForAddressInstance (first), nullptr);
    EXPECT_EQ (model->getNumMappingEntities(), entities) << "one undo took back the step before the removal too";
}

TEST_F (ExpanderWindowTest, TheBucketPanelsButtonsLineUpWithAddAndRemove)
{
    auto& w = makeWindow();
    selectSource (0);
    // Bounds are relative to a component's parent. The create button sits in the bucket panel, so
    // its bounds are converted to the window's coordinates before they are compared with the Add
    // button's.
    const auto create = w.getLocalArea (&w.getBucketPanel(), w.getBucketPanel().getCreateButton().getBounds());
    EXPECT_EQ (create.getY(), w.getAddButton().getY());
    EXPECT_EQ (create.getHeight(), w.getAddButton().getHeight());
    EXPECT_EQ (w.getToggle().getY(), w.getAddButton().getY());
    EXPECT_LE (w.getSourceTree().getBottom(), w.getAddButton().getY());
}

TEST_F (ExpanderWindowTest, ScrollingTheSourcesStopsOnAWholeRow)
{
    // With the fixture's two sources this makes ten rows, enough to scroll.
    for (int i = 0; i < 8; ++i)
        expander->insertSourceInstance (makeInstance (makeSignature ("f", x), AddressInstance::sourceSide, x), -1);

    auto& w = makeWindow();
    const int cell = settings.getCellSize();
    // One pixel past the middle of the second row. With a cell of 50 this is 50 + 25 + 1 = 76,
    // which is nearer to 100, yet 50 is expected: the position goes down to a whole row, not to
    // the nearest one.
    w.getScrollBar().setCurrentRangeStart (cell + cell / 2 + 1, juce::sendNotificationSync);
    // The condition is never true, so the loop runs for the whole 50 ms and a correction sent by
    // message has time to arrive.
    MessageLoop::pumpUntil ([] { return false; }, 50);
    EXPECT_EQ (w.getSourceTree().getViewport()->getViewPositionY(), cell);
    EXPECT_EQ (juce::roundToInt (w.getScrollBar().getCurrentRangeStart()), cell);
}

TEST_F (ExpanderWindowTest, ADeletedExpanderLeavesAWindowThatEditsNothing)
{
    auto& w = makeWindow();
    selectSource (0);

    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        model->removeMappingEntity (expander, true, true);
    }

    // Read before settling: the window must let go of its expander as soon as it is removed, while
    // its rows may wait for the hop.
    EXPECT_EQ (w.getMappingEntity(), nullptr);
    settleWindow();
    EXPECT_EQ (w.getSourceRoot().getNumSubItems(), 0);
    EXPECT_FALSE (w.getBucketPanel().isVisible());
    // The button may still be clicked, but with no expander behind it no picker may open and no
    // dialog may be recorded.
    w.getAddButton().triggerClick();
    MessageLoop::pumpUntil ([] { return false; }, 50);
    EXPECT_EQ (w.getPicker(), nullptr);
    EXPECT_TRUE (dialogs.titles.isEmpty());
}

TEST_F (ExpanderWindowTest, TheHostMakesAnExpanderWindowForAnExpander)
{
    MappingEntitiesPanel host (&controller, &gui);
    host.setSize (800, 400);
    drain();
    // The host finds its windows by the path of the entity, so the path is brought up to date
    // first.
    auto* made = dynamic_cast<ExpanderWindow*> (host.findWindow (expander->updatePath().toString()));
    ASSERT_NE (made, nullptr);
    EXPECT_EQ (made->getMappingEntity(), expander);
}

TEST_F (ExpanderWindowTest, Screenshot)
{
    showBuckets (3);
    tuple->getBucket (1)->setFirstComparison (ExpanderBucket::equal);
    tuple->getBucket (1)->setFirstValue (0.75);
    auto& w = makeWindow (1000);
    windowSource (0)->setOpen (true);
    selectSource (0);
    EXPECT_EQ (w.getBucketPanel().getRoot().getNumSubItems(), 3);
    writeScreenshotOn (w, juce::Colour (0xff191919), "ExpanderWindow");
}
