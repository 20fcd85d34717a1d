/*
 * Drives the tree of instance rows that a controller's strip shows for one address. The strip's
 * stored value mode picks the rows, and show() builds a fresh root from it. Model notices are
 * queued: a drain closes the root, and settle() pumps the message loop until the rows are back, so
 * a test can look before, between and after. Rows are deleted on the way, so pointers to them have
 * to be fetched again after a settle. The tests of row height and mutes do without the tree and
 * make single items with their row components.
 */
#include "ControllerInstanceTreeFixture.h"

#include "DocumentOwner.h"

#include "GUI/Components/CommonComponents/ControllerComponents/ColourController.h"
#include "GUI/Components/CommonComponents/ControllerComponents/NumericalController.h"
#include "Model/Node.h"

#include <functional>

namespace
{
    using ControllerInstanceTreeTest = ControllerInstanceTreeFixture;

    /** A press and release on the item's row, as the tree receives them. */
    void press (juce::TreeView& tree, juce::TreeViewItem* treeItem)
    {
        // The events go to the viewport's content component. It holds the item components, so
        // their bounds are already in its coordinates. The item must have its component by now,
        // which show() sees to.
        auto* content = tree.getViewport()->getViewedComponent();
        const auto at = tree.getItemComponent (treeItem)->getBounds().getCentre().toFloat();
        content->mouseDown (mouseEventOn (*content, at));
        content->mouseUp (mouseEventOn (*content, at));
    }
}

TEST_F (ControllerInstanceTreeTest, RowsFollowTheStripsValueModeAtEveryBuildTheFirstToo)
{
    // -1: the address has no state for the controller yet; the one made for the build
    // says 1, and the first build shows what every later one shows.
    struct Case { int storedMode; juce::StringArray rows; };
    // Mode 0 shows the source side instances with binding 1, mode 1 the destination side ones with
    // binding 2, and mode 2 shows none.
    const Case cases[] = {
        { -1, { "Out1:2", "Out2:2" } },
        {  0, { "In1:1", "In2:1" } },
        {  1, { "Out1:2", "Out2:2" } },
        {  2, {} },
    };

    for (const auto& c : cases)
    {
        // Drops the state left by the pass before, so that -1 really starts without one. For the
        // other modes stripState() then makes a new state to hold the mode.
        address->setVCO (CTVA_VCO::keyFor (*address, *entity), nullptr);

        if (c.storedMode >= 0)
            stripState().setSelectedValue (c.storedMode);

        show();
        EXPECT_EQ (shownRows(), c.rows) << "first build, mode " << c.storedMode;
        EXPECT_TRUE (hasStripState());

        // Closing empties the root and opening fills it again from the stored mode, so the same
        // root goes through its build a second time.
        instanceRoot->setOpen (false);
        EXPECT_EQ (instanceRoot->getNumSubItems(), 0);
        instanceRoot->setOpen (true);
        EXPECT_EQ (shownRows(), c.rows) << "rebuild, mode " << c.storedMode;
    }

    // An address without a node shows nothing.
    address->setNode (nullptr, false);
    show();
    EXPECT_TRUE (shownRows().isEmpty());
}

TEST_F (ControllerInstanceTreeTest, EachModelNoticeClosesReopensOrLeavesTheRowsByItsKind)
{
    // Stands for an address the tree does not show: a node notice that names only this one must
    // leave the rows alone.
    auto* otherAddress = new TestAddress ("Other", &controller);
    model->insertAddress (otherAddress, -1);
    auto* unusedNode = new Node ("z", Node::continuous, 3, &controller, true);
    // The node never joins the model's tree, so the test keeps ownership of it; the notices merely
    // carry its pointer.
    std::unique_ptr<Node> unusedNodeOwner (unusedNode);

    auto tell = [this] (std::function<void (Controller::Listener&)> notice)
    {
        // The listeners are called directly, with the model lock held and no edit to the model, so
        // the reaction to a notice is tested apart from a real change.
        const juce::ScopedLock modelLock (controller.getModelLock());
        controller.callListeners (notice);
    };

    enum Outcome { reopened, unchanged };
    struct Case { const char* notice; std::function<void()> event; Outcome outcome; };
    // The events run in this order on one model and build on each other: Out3, added in one pass,
    // is still there in the next, when Out2 goes.
    const Case cases[] = {
        { "node replaced",      [&] { address->setNode (root, true); },                                 reopened },
        { "location replaced",  [&] { address->setLocation (location, true); },                         unchanged },
        { "node of another",    [&] { tell ([&] (auto& l) { l.nodeAdded (unusedNode, { otherAddress }); }); }, unchanged },
        { "node added",         [&] { tell ([&] (auto& l) { l.nodeAdded (unusedNode, { address }); }); },      reopened },
        { "node removed",       [&] { tell ([] (auto& l) { l.nodeRemoved ("z"); }); },                  reopened },
        { "string added",       [&] { tell ([&] (auto& l) { l.typeTagStringAdded (y, signature, {}); }); },    reopened },
        { "tag added",          [&] { tell ([&] (auto& l) { l.typeTagAdded (signature->getTypeTag (0), {}); }); }, reopened },
        { "tag to be removed",  [&] { tell ([&] (auto& l) { l.typeTagWillBeRemoved (signature->getTypeTag (0), {}); }); }, reopened },
        { "instance added",     [&] { named (makeInstance (signature, AddressInstance::destinationSide), "Out3"); }, reopened },
        { "instance removed",   [&] { removeInstance (out2); },                                         reopened },
    };

    for (const auto& c : cases)
    {
        show();
        // The weak reference turns null when its row is deleted, which tells a kept row from a new
        // one for the same instance.
        const juce::WeakReference<EditTreeBase> firstRow (item (0));
        ASSERT_NE (firstRow.get(), nullptr) << c.notice;

        c.event();
        EXPECT_TRUE (instanceRoot->isOpen()) << c.notice << ": nothing happens on the notifying call";
        drain();

        // Closing and reopening are two steps. The drain has done the first, so the root is seen
        // closed and empty here; settle() then lets the second one run.
        const bool closedNow = ! instanceRoot->isOpen() && instanceRoot->getNumSubItems() == 0;
        EXPECT_EQ (closedNow, c.outcome != unchanged) << c.notice;
        settle();

        juce::StringArray destinations;

        // The expected rows come from the address as it stands now, because some events add or
        // remove instances. After the last event they are Out1:2 and Out3:2, and the row of Out1
        // is new too although Out1 itself was not touched.
        for (auto* name : { "Out1", "Out2", "Out3" })
            if (instanceOrder().contains (name))
                destinations.add (juce::String (name) + ":2");

        switch (c.outcome)
        {
            case reopened:
                EXPECT_TRUE (instanceRoot->isOpen()) << c.notice;
                EXPECT_EQ (firstRow.get(), nullptr) << c.notice << ": the rows are new";
                EXPECT_EQ (shownRows(), destinations) << c.notice;
                break;
            case unchanged:
                EXPECT_EQ (firstRow.get(), item (0)) << c.notice;
                break;
        }
    }
}

TEST_F (ControllerInstanceTreeTest, ADropMovesTheInstanceAmongTheAddressesOwnWithoutAnUndoStep)
{
    const juce::StringArray original { "In1", "Out1", "Out2", "In2" };

    // Each row's insert index counts the rows shown, the dragged one still in place; the
    // other direction's instances keep their places between them.
    struct Case { int mode, row, insertIndex; juce::StringArray order; };
    // In mode 0 the rows are In1 and In2, so taking In1 to index 2 puts it behind In2 and gives
    // Out1, Out2, In2, In1. In mode 1, Out1 taken to index 2 goes behind Out2 but stays ahead of
    // In2, which has no row in that mode.
    const Case cases[] = {
        { 0, 0, 2, { "Out1", "Out2", "In2", "In1" } },   // past the last row
        { 0, 1, 0, { "In2", "In1", "Out1", "Out2" } },   // above the first
        { 0, 0, 1, { "In1", "Out1", "Out2", "In2" } },   // onto its own place
        { 1, 0, 2, { "In1", "Out2", "Out1", "In2" } },
        { 1, 1, 0, { "In1", "Out2", "Out1", "In2" } },
    };

    for (const auto& c : cases)
    {
        // Restores the starting order from the front on. The places below i are already right, and
        // the instance moved to i comes from i or further back, so they stay right.
        for (int i = 0; i < original.size(); ++i)
            address->moveAddressInstance (dynamic_cast<AddressInstance*> (address->getAddressInstanceList()->getChild (
                                              instanceOrder().indexOf (original[i]))), i);

        ASSERT_EQ (instanceOrder(), original);
        stripState().setSelectedValue (c.mode);
        show();
        const int changesBefore = owner.changeCount;

        juce::Array<EditTreeBase*> dropped { item (c.row) };
        instanceRoot->itemsDropped (dropped, c.insertIndex);

        EXPECT_EQ (instanceOrder(), c.order) << c.mode << " " << c.row << " to " << c.insertIndex;
        // Holds for a drop onto the row's own place as well: the order stays the same, yet the
        // owner still counts a change.
        EXPECT_GT (owner.changeCount, changesBefore);
        EXPECT_EQ (undoSteps(), 0);
    }

    // The drop as the tree makes it: the selected row, the rows built again in the new order.
    stripState().setSelectedValue (0);
    show();
    const auto before = shownRows();
    // The selection decides what moves, not the text of the drag. The description says "In1", yet
    // the selected second row is the one that goes to the front; moving In1 to index 0 would have
    // changed nothing.
    item (1)->setSelected (true, true);
    instanceRoot->itemDropped ({ "In1", &tree, {} }, 0);
    settle();
    EXPECT_TRUE (instanceRoot->isOpen());
    EXPECT_EQ (shownRows(), juce::StringArray (before[1], before[0]));

    // Two rows, or a drag from another tree, move nothing.
    const auto order = instanceOrder();
    juce::Array<EditTreeBase*> two { item (0), item (1) };
    instanceRoot->itemsDropped (two, 0);
    EXPECT_EQ (instanceOrder(), order);

    juce::TreeView otherTree;
    EXPECT_FALSE (instanceRoot->isInterestedInDragSource ({ "In1", &otherTree, {} }));
    EXPECT_TRUE (instanceRoot->isInterestedInDragSource ({ "In1", &tree, {} }));
    EXPECT_FALSE (item (0)->isInterestedInDragSource ({ "In1", &tree, {} })) << "rows are dropped on the root only";

    EXPECT_EQ (item (0)->getDragSourceDescription(), juce::var (item (0)->getInstance()->getName()));
    // Comes last because the setting stays on and would void the description that the line before
    // expects.
    settings.getMouseTouchSwitchValue() = true;
    EXPECT_TRUE (item (0)->getDragSourceDescription().isVoid()) << "no drag in mouse-touch mode";
}

TEST_F (ControllerInstanceTreeTest, ARowIsAsHighAsItsBoxPlusTheNameStripOfAColourOrEnvelopeBox)
{
    // The name strip sits above the box, so this one number is both the box's y and what the strip
    // adds to the row's height.
    const int strip = static_cast<int> (settings.getLabelHeight()) - 5;

    struct Case { const char* types; int controlType; int stripOffset; };
    const Case cases[] = {
        { "ff",  Node::horizontalSlider, 0 },
        { "fff", Node::colourRgbA,       strip },
        { "fff", Node::colourHsvA,       strip },
        { "ffs", Node::colourRgbA,       0 },       // no colour: one controller per tag
        { "ff",  Node::envelope,         strip },
    };

    for (const auto& c : cases)
    {
        auto* tts = makeSignature (c.types);

        for (int i = 0; i < tts->getNumTypeTags(); ++i)
            if (tts->getTypeTag (i)->getType() == "f")
                ranged (tts->getTypeTag (i), 0.0, 1.0);

        y->setControlType (c.controlType);
        auto* instance = makeInstance (tts, AddressInstance::destinationSide);
        Controller_AI_TV_AI shownItem (instance, entity.get(), &controller, 2);
        shownItem.attachVCO();
        auto row = shownItem.createItemComponent();
        auto* instanceRow = dynamic_cast<Controller_AI_TV_AIItemComponent*> (row.get());
        ASSERT_NE (instanceRow, nullptr);
        // The height passed here does not reach the box, which keeps its preferred height below
        // the strip. The item's height comes from those two, not from the 300.
        row->setSize (200, 300);
        drain();

        auto& box = instanceRow->getControllers();
        EXPECT_EQ (box.getY(), c.stripOffset) << c.types << " " << c.controlType;
        EXPECT_EQ (box.getHeight(), box.getPreferredSize().y);
        EXPECT_EQ (shownItem.getViewState()->getHeight(), box.getPreferredSize().y + c.stripOffset);
        EXPECT_EQ (shownItem.getItemHeight(), shownItem.getViewState()->getHeight());

        if (c.controlType == Node::horizontalSlider)
            EXPECT_EQ (shownItem.getItemHeight(), 2 * settings.getCellSize()) << "two bars, a cell each";

        if (c.controlType == Node::colourRgbA && c.stripOffset != 0)
            EXPECT_NE (dynamic_cast<ColourController*> (box.getController (0)), nullptr);

        // The height stays with the instance: the next item for it starts there.
        const int kept = shownItem.getViewState()->getHeight();
        // The row component goes while its item still lives. The second item has no row of its own
        // yet and reports the height all the same, because both items share one view state object.
        row.reset();
        Controller_AI_TV_AI nextItem (instance, entity.get(), &controller, 2);
        EXPECT_EQ (nextItem.getItemHeight(), kept) << c.types;
        EXPECT_EQ (nextItem.getViewState(), shownItem.getViewState());
    }
}

TEST_F (ControllerInstanceTreeTest, AMuteOnTheInstancesPathDisablesItsRowAndItsControllers)
{
    struct Case
    {
        const char* mute;
        // A reference, so the loop can write to the model's own value even though the cases are
        // const.
        juce::Value& value;
        bool sourceEnabled, destinationEnabled;
    };
    // A mute on the way in disables the source row, a mute on the way out or the echo the
    // destination row, and an instance's own mute just the row of that instance.
    const Case cases[] = {
        { "address in",    address->getMuteInValue(),  false, true },
        { "address out",   address->getMuteOutValue(), true,  false },
        { "echo",          address->getEchoValue(),    true,  false },   // only a value-bound row
        { "node in",       y->getMuteInValue(),        false, true },
        { "node out",      y->getMuteOutValue(),       true,  false },
        { "instance In1",  in1->getMuteValue(),        false, true },
        { "instance Out1", out1->getMuteValue(),       true,  false },
    };

    // The bindings match what the tree builds: 1 for a source side instance, 2 for a destination
    // side one.
    Controller_AI_TV_AI sourceItem (in1, entity.get(), &controller, 1);
    Controller_AI_TV_AI destinationItem (out1, entity.get(), &controller, 2);
    auto sourceRow = sourceItem.createItemComponent();
    auto destinationRow = destinationItem.createItemComponent();
    drain();
    ASSERT_TRUE (sourceRow->isEnabled());
    ASSERT_TRUE (destinationRow->isEnabled());

    for (const auto& c : cases)
    {
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            // The lock covers the write alone; the rows are checked after the drain that follows
            // it.
            c.value = true;
        }
        drain();
        EXPECT_EQ (sourceRow->isEnabled(), c.sourceEnabled) << c.mute;
        EXPECT_EQ (destinationRow->isEnabled(), c.destinationEnabled) << c.mute;

        auto* bars = dynamic_cast<Controller_AI_TV_AIItemComponent&> (*destinationRow).getControllers().getController (0);
        ASSERT_NE (bars, nullptr);
        EXPECT_EQ (bars->isEnabled(), c.destinationEnabled) << c.mute << ": the controllers follow the row";

        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            // Taken back before the next case, or the row would stay disabled and hide a mute that
            // has no effect of its own.
            c.value = false;
        }
        drain();
        EXPECT_TRUE (sourceRow->isEnabled()) << c.mute;
        EXPECT_TRUE (destinationRow->isEnabled()) << c.mute;
    }

    // Echo spares a row bound to message values, whichever side it shows.
    EXPECT_FALSE (Controller_AI_TV_AIItemComponent::isMutedFor (AddressInstance::destinationSide, 1, false, true,
                                                                 false, false, false, false));
}

TEST_F (ControllerInstanceTreeTest, OnlyAClickOnTheSelectedInstanceSendsItOnce)
{
    stripState().setSelectedValue (1);
    show();
    // Throws away whatever the set-up sent, so the later counts cover the clicks alone.
    location->takeSent();

    press (tree, item (0));
    controller.drainControllerQueues();
    EXPECT_TRUE (location->takeSent().empty()) << "the first click only selects";
    EXPECT_EQ (controller.getSelector().getLastSelected(), static_cast<Selectable*> (out1));

    // The row is selected by now and stays so from click to click. Since takeSent() empties its
    // list, each pass has to find exactly one new message.
    for (int click = 2; click <= 3; ++click)
    {
        press (tree, item (0));
        controller.drainControllerQueues();
        const auto sent = location->takeSent();
        ASSERT_EQ (sent.size(), 1u) << "click " << click;
        EXPECT_EQ (sent[0].sender, out1);
    }

    press (tree, item (1));
    controller.drainControllerQueues();
    EXPECT_TRUE (location->takeSent().empty()) << "another row is selected first";
}

TEST_F (ControllerInstanceTreeTest, TheNameStripShowsTheInstancesAddressAndFollowsARename)
{
    stripState().setSelectedValue (1);
    show();
    auto* shown = row (0);
    ASSERT_NE (shown, nullptr);
    const auto full = out1->getAddressString();
    EXPECT_EQ (shown->getAddressLabel().getText(), full);
    EXPECT_EQ (shown->getAddressLabel().getTooltip(), full);

    {
        // This node's name is a part of the path in front of y, so the rename changes the
        // instance's full address.
        const juce::ScopedLock modelLock (controller.getModelLock());
        x->setName ("a_rather_long_part_that_cannot_fit_in_the_strip");
    }
    settle();
    const auto renamed = out1->getAddressString();
    ASSERT_NE (renamed, full);
    // The row is fetched again because the earlier pointer may belong to a row that has been
    // deleted. The tooltip keeps the whole address, while the label gives up leading parts for
    // ".../" and keeps the end.
    EXPECT_EQ (row (0)->getAddressLabel().getTooltip(), renamed);
    EXPECT_TRUE (row (0)->getAddressLabel().getText().startsWith (".../")) << row (0)->getAddressLabel().getText();
    EXPECT_TRUE (row (0)->getAddressLabel().getText().endsWith ("/y"));
}

TEST_F (ControllerInstanceTreeTest, ScreenshotOfAStripsInstanceRows)
{
    settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
    address->setColour (3);
    y->setControlType (Node::horizontalSlider);
    named (makeInstance (signature, AddressInstance::destinationSide), "Out3");
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        out1->getTypeTagInstance (0)->setValue (0.25, false);
        out2->getTypeTagInstance (1)->setValue (0.8, false);
        // With this mute on, all three rows would be disabled. With it off, the muted Out2 stands
        // out between Out1 and Out3.
        address->getMuteOutValue() = false;
        out2->getMuteValue() = true;
    }
    stripState().setSelectedValue (1);
    show();
    // The loops below use items 0 to 2 without a null check, so the test stops here unless Out1,
    // Out2 and Out3 all have their rows.
    ASSERT_EQ (shownRows().size(), 3);

    int height = 0;

    for (int i = 0; i < 3; ++i)
        height += item (i)->getItemHeight();

    // The tree becomes exactly as high as its rows together, so the picture holds them all without
    // scrolling. The rows may be laid out anew for that size, hence the settle.
    tree.setSize (200, height);
    settle();

    // The value labels are updated asynchronously; without this flush the picture could show text
    // from before the values were set.
    for (int i = 0; i < 3; ++i)
        if (auto* bars = dynamic_cast<NumericalController*> (row (i)->getControllers().getController (0)))
            bars->getValueComponent().handleUpdateNowIfNeeded();

    writeScreenshotImage (onGround (tree), "controller-instance-rows");
}
