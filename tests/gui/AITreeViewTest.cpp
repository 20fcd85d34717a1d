/*
 * Tests the tree views that list an entity's address instances, one tree for the sources and one
 * for the destinations, with a row for each instance and a row below it for each argument. Small
 * subclasses of the items and row components open up their labels and widgets and build rows as a
 * window would. Changes in the model reach a row through the controller's GUI queue, so a test
 * changes a value, calls drain() or settle(), and then reads the row. Several tests write from a
 * second thread under the model lock, to check that rows are touched on the message thread and
 * that items and notices survive the loss of their root, row or instance.
 */
#include "GuiTestSupport.h"
#include "TreeRowsSupport.h"
#include "support/MessageLoop.h"
#include "support/ModelFixture.h"

#include "DocumentOwner.h"
#include "GUI/Components/CommonComponents/AITreeView/AITreeViewAI.h"
#include "GUI/Components/CommonComponents/AITreeView/AITreeViewAIItemComponent.h"
#include "GUI/Components/CommonComponents/AITreeView/AITreeViewBinding.h"
#include "GUI/Components/CommonComponents/AITreeView/AITreeViewRoot.h"
#include "GUI/Components/CommonComponents/AITreeView/AITreeViewTT.h"
#include "GUI/Components/CommonComponents/AITreeView/AITreeViewTTItemComponent.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelLookAndFeel.h"

#include <thread>

namespace
{
    /** The argument row as a window makes it: built at once, showing its argument. */
    class ArgumentRow : public AITreeViewTTItemComponent
    {
    public:
        // The base class gets its whole context from the item, including the type tag instance, so
        // the item must still have one. createItemComponent() checks that under the model lock
        // before it builds a row.
        ArgumentRow (AITreeViewTT& item, int direction)
            : AITreeViewTTItemComponent (item.getController(), item.getFactory(), item.getVCOKey(),
                                         item.getOrientation(), item.getTypeTagInstance(), direction, &item)
        {
            // Called in this constructor's body, when the base is complete and the row can attach
            // to its view state and lay itself out.
            attachVCO();
            updateLayout();
        }

        juce::String info() const       { return infoLabel.getText(); }
        juce::String name() const       { return nameLabel.getText(); }
        juce::String ledText() const    { return activityIndicator.getText(); }
        int widgetKind()                { return valueComponent.getValueChanger().getValueKind(); }
        juce::var widgetValue()         { return valueComponent.getValueChanger().getValueObject().getValue(); }
        // Null where the row has no trigger button. The screenshot test expects a button in the
        // right-hand tree and none in the left-hand one.
        XandrelIconButton* trigger()    { return triggerButton.get(); }
    };

    class ArgumentItem : public AITreeViewTT
    {
    public:
        ArgumentItem (MappingEntity* e, TypeTagInstance* tti, Controller* c, GuiFactory* f, int n, int o, int d)
            : AITreeViewTT (e, tti, c, f, n, o), direction (d)
        {
            attachVCO();
        }

        bool mightContainSubItems() override { return false; }

        std::unique_ptr<juce::Component> createItemComponent() override
        {
            // Held from the check to the end of the construction, so that another thread cannot
            // remove the instance in between.
            const juce::ScopedLock modelLock (getModelLock());

            // An item whose argument is gone gets no row component.
            if (getTypeTagInstance() == nullptr)
                return nullptr;

            return std::make_unique<ArgumentRow> (*this, direction);
        }

        const int direction;
    };

    /** The instance row of a window: a value widget and a display on the first argument,
        laid out for either side. */
    class InstanceRow : public AITreeViewAIItemComponent
    {
    public:
        InstanceRow (AITreeViewAI& item, GuiFactory* f)
            : AITreeViewAIItemComponent (item.getController(), f, item.getVCOKey(), item.getOrientation(), &item,
                                         item.getOwner(), item.getInstance())
        {
            nameLabel.setFont (juce::Font (14.0f, juce::Font::bold));
            typeTagLabel.setColour (juce::Label::textColourId, juce::Colour (0xffd3d3d3));
            // Comes after the base constructor: in C++ a virtual call made there would not reach
            // the buildValueWidgets() and layOut() work of this class.
            attachVCO();
            updateLayout();
        }

        // May run more than once. The widgets are created the first time and kept; later calls
        // point them at the current first argument and lay the row out again.
        void buildValueWidgets() override
        {
            ++builds;
            auto* instance = getInstance();

            // Without an instance the row stays as it is, and widgetsReady is not set.
            if (instance == nullptr)
                return;

            if (valueWidget == nullptr)
            {
                valueWidget = std::make_unique<ValueComponent> (controller, ValueChanger::horizontal,
                                                                ValueComponent::horizontalBar, ValueComponent::filled,
                                                                0, nullptr, 0, juce::Colour (0xff5cf700));
                valueDisplay = std::make_unique<ActivityLed> (controller, juce::var(), 2);
                addAndMakeVisible (*valueWidget);
                addAndMakeVisible (*valueDisplay);
            }

            trackArgument (instance->getTypeTagInstance (0));
            // Set after the widgets exist and follow an argument, so the flag never promises
            // widgets that are still null.
            widgetsReady = true;
            layOut();
        }

        Comp::Component* getSelectionComponent() override { return getInstance(); }

        void layOut()
        {
            // For a row 200 wide with a cell of 50, t is 16. The name label is then 110 wide and
            // 18 high, the value widget lies at x 52, y 32 with size 94 by 16, and the display at
            // x 106, y 18, just above the widget's right end.
            const int w = getRowWidth(), a = getCellSize(), t = a / 3;
            // Mirrored in a tree at the right: the open/close button stands at the start.
            auto place = [&] (juce::Component& c, int x, int y, int width, int height)
            {
                // Mirrors the left edge and keeps the width. With w at 200, the type tag label at
                // x 110 and 40 wide moves to 200 - 110 - 40 = 50.
                c.setBounds (orientation == 2 ? w - x - width : x, y, width, height);
            };

            place (nameLabel, 0, 0, w - a - 40, t + 2);
            place (typeTagLabel, w - a - 40, 0, 40, t + 2);
            place (addressLabel, 0, t, w - a, t + 2);

            // The icons are fitted by a transform and not by bounds, so place() does not serve
            // them and the mirrored x is worked out here: 200 - 6 - 40 = 154 in place of 6. Either
            // icon may be null.
            for (auto* icon : { continuousIcon.get(), discreteIcon.get() })
                if (icon != nullptr)
                    icon->setTransformToFit (juce::Rectangle<int> (orientation == 2 ? w - 6 - 40 : 6, 2 * t + 5, 40, t - 6).toFloat(),
                                             juce::RectanglePlacement::centred);

            if (valueWidget != nullptr)
            {
                place (*valueWidget, 52, 2 * t, w - a - 56, t);
                place (*valueDisplay, w - a - 44, 2 * t - 14, 40, 14);
            }
        }

        ValueComponent* widget()        { return valueWidget.get(); }
        ActivityLed* display()          { return valueDisplay.get(); }
        juce::String name() const       { return nameLabel.getText(); }
        juce::Colour nameColour() const { return nameLabel.findColour (juce::Label::textColourId); }
        juce::String info() const       { return infoLabel.getText(); }
        juce::String typeTags() const   { return typeTagLabel.getText(); }
        juce::String address() const    { return addressLabel.getText(); }
        // False when the icon was not created as well as when it is hidden, so a test can ask
        // before the icons exist.
        bool showsContinuous() const    { return continuousIcon != nullptr && continuousIcon->isVisible(); }
        bool showsDiscrete() const      { return discreteIcon != nullptr && discreteIcon->isVisible(); }

        int builds = 0;
    };

    class InstanceItem : public AITreeViewAI
    {
    public:
        // The counter is optional and borrowed. A test that passes one must keep it alive until
        // the item is destroyed.
        InstanceItem (MappingEntity* e, AddressInstance* ai, Controller* c, GuiFactory* f, int o, int d,
                      std::atomic<int>* deletionCount = nullptr)
            : AITreeViewAI (e, ai, c, f, o), direction (d), deletions (deletionCount)
        {
            attachVCO();
        }

        ~InstanceItem() override
        {
            // Counts destroyed items, which lets a test see that an item still waiting in a
            // message was deleted and not leaked.
            if (deletions != nullptr)
                ++*deletions;
        }

        Comp::Component* getSelectionComponent() override { return getInstance(); }

        void itemOpennessChanged (bool isNowOpen) override
        {
            const juce::ScopedLock modelLock (getModelLock());
            // Cleared on opening and on closing. Without it, a second opening would add the
            // argument items again beside the old ones; a closed item keeps none.
            clearSubItems();
            auto* instance = getInstance();

            if (! isNowOpen || instance == nullptr)
                return;

            // One item per argument, in signature order, so getSubItem (i) stands for argument i.
            // An instance with the signature "fi" gets two.
            for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
                addSubItem (new ArgumentItem (getOwner(), instance->getTypeTagInstance (i), controller, getFactory(), i,
                                              getOrientation(), direction));
        }

        std::unique_ptr<juce::Component> createItemComponent() override
        {
            const juce::ScopedLock modelLock (getModelLock());

            if (getInstance() == nullptr)
                return nullptr;

            return std::make_unique<InstanceRow> (*this, getFactory());
        }

        const int direction;
        // Atomic, as items are created and handed over on other threads while the test reads the
        // count.
        std::atomic<int>* deletions;
    };

    /** An entity with two source instances on the device "Dev" (location "Loc", which
        records what it sends) and one destination instance on the device "Out" (its own
        location), shown in a source tree at the left and a destination tree at the right. */
    class AITreeViewTest : public ModelFixture
    {
    protected:
        AITreeViewTest()
        {
            owner.applicationCommands = &commands;
            gui.setController (&controller);
            // The palette must be loaded before colours are looked up: the address takes palette
            // colour 3, which the rename test compares with the name label.
            settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
            address->setColour (3);

            // One signature serves the first source and the destination. A change to one of its
            // type tags therefore shows in both trees, which the test of texts and kinds relies
            // on.
            auto* signature = makeSignature ("fi");
            ranged (signature->getTypeTag (0), 0.0, 1.0);
            ranged (signature->getTypeTag (1), 0.0, 127.0);
            // Gives the two source rows different continuity: the second instance stands on x, now
            // discrete, and the first on y, which stays continuous.
            x->setContinuity (Node::discrete);
            auto* xSignature = makeSignature ("f", x);

            first = makeInstance (signature, AddressInstance::sourceSide);
            first->setName ("In1");
            second = makeInstance (xSignature, AddressInstance::sourceSide, x);
            second->setName ("In2");

            out = addAddressOnOwnLocation ("Out", "LocOut", outLocation);
            out->setColour (40);
            destination = makeInstance (signature, AddressInstance::destinationSide, y, out);
            destination->setName ("Out1");

            entity = new TestEntity ("Matrix", &controller);
            controller.addMappingEntity (entity, -1);
            // The instances enter the entity before the trees are filled, so the items added in
            // show() match what the entity lists.
            entity->insertSourceInstance (first, -1);
            entity->insertSourceInstance (second, -1);
            entity->insertDestinationInstance (destination, -1);

            // The last argument is the orientation: 1 for the tree at the left, 2 for the mirrored
            // one at the right.
            sourceRoot = std::make_unique<AITreeViewRoot> (entity, AddressInstance::sourceSide, &controller, 1);
            destinationRoot = std::make_unique<AITreeViewRoot> (entity, AddressInstance::destinationSide, &controller, 2);
            show (sourceTree, *sourceRoot, { first, second }, 1, AddressInstance::sourceSide);
            show (destinationTree, *destinationRoot, { destination }, 2, AddressInstance::destinationSide);
            // Throws away what the location recorded during the setup, so that tests count sent
            // messages from zero.
            location->takeSent();
        }

        ~AITreeViewTest() override
        {
            // A juce::TreeView does not own its root item, so the trees let go of the roots before
            // these are destroyed.
            sourceTree.setRootItem (nullptr);
            destinationTree.setRootItem (nullptr);
            sourceRoot.reset();
            destinationRoot.reset();
            // The command manager is a member of this class and is destroyed before the base
            // class's owner, which must not keep a pointer to it.
            owner.applicationCommands = nullptr;
        }

        static void ranged (TypeTag* tag, double from, double to)
        {
            tag->setRangeFrom (from);
            tag->setRangeTo (to);
            tag->setUseRanges (true);
        }

        void show (juce::TreeView& tree, AITreeViewRoot& root, std::initializer_list<AddressInstance*> instances,
                   int orientation, int direction)
        {
            tree.setRootItemVisible (false);
            tree.setIndentSize (0);
            tree.setOpenCloseButtonsVisible (false);
            tree.setMultiSelectEnabled (true);
            tree.getViewport()->setScrollBarsShown (false, false, true, false);
            tree.setRootItem (&root);
            // The root must be open before items are added, because a closed root refuses an item
            // when its message runs.
            root.setOpen (true);

            for (auto* instance : instances)
                root.add (std::make_unique<InstanceItem> (entity, instance, &controller, &gui, orientation, direction), -1);

            // add() only queues the item, even on this thread. The drain puts the items into the
            // root before the tree gets its size.
            drain();
            // The tree builds row components for what is in view. At 50 a row, 8 rows leave room
            // for the five source rows (two instances and three arguments), so no test has to
            // scroll.
            tree.setBounds (0, 0, 200, 8 * 50);
            settle();
        }

        /** Until every open item's row is built and no hop waits. */
        void settle()
        {
            TreeRows::settle (controller, [this] { drain(); }, { &sourceTree, &destinationTree });
        }

        static bool allRowsBuilt (juce::TreeView& tree) { return TreeRows::allBuilt (tree); }

        template <typename Row>
        static Row* rowOf (juce::TreeView& tree, juce::TreeViewItem* item) { return TreeRows::rowOf<Row> (tree, item); }

        // The index counts the root's items, not the entity's instances. The cast gives null where
        // there is no such item.
        InstanceItem* sourceItem (int i) { return dynamic_cast<InstanceItem*> (sourceRoot->getSubItem (i)); }
        InstanceItem* destinationItem()  { return dynamic_cast<InstanceItem*> (destinationRoot->getSubItem (0)); }
        InstanceRow* sourceRow (int i)   { return rowOf<InstanceRow> (sourceTree, sourceItem (i)); }
        InstanceRow* destinationRow()    { return rowOf<InstanceRow> (destinationTree, destinationItem()); }
        ArgumentRow* argumentRow (juce::TreeView& tree, InstanceItem* item, int i)
        {
            return rowOf<ArgumentRow> (tree, item != nullptr ? item->getSubItem (i) : nullptr);
        }

        juce::StringArray sourceNames()
        {
            juce::StringArray names;

            for (int i = 0; i < entity->getNumSourceInstances(); ++i)
                names.add (entity->getSourceInstance (i)->getName());

            return names;
        }

        /** A press and release on the item's row, as the tree receives them. */
        static void press (juce::TreeView& tree, juce::TreeViewItem* item)
        {
            // The events go straight to the tree's content component, so no window or real mouse
            // is needed. The item's row must already be built, since its bounds give the position.
            auto* content = tree.getViewport()->getViewedComponent();
            const auto area = tree.getItemComponent (item)->getBounds();   // the row in the content
            const auto at = juce::Point<int> (area.getX() + 40, area.getCentreY()).toFloat();
            content->mouseDown (mouseEventOn (*content, at));
            content->mouseUp (mouseEventOn (*content, at));
        }

        GuiFactory gui;
        // Holds the address of gui and so is declared after it, which also means it is destroyed
        // first.
        XandrelLookAndFeel lookAndFeel { &controller, &gui };
        juce::ApplicationCommandManager commands;
        AddressInstance* first = nullptr;
        AddressInstance* second = nullptr;
        AddressInstance* destination = nullptr;
        TestLocation* outLocation = nullptr;
        TestAddress* out = nullptr;
        TestEntity* entity = nullptr;
        std::unique_ptr<AITreeViewRoot> sourceRoot, destinationRoot;
        juce::TreeView sourceTree, destinationTree;
    };
}

//==============================================================================
TEST_F (AITreeViewTest, DroppingOneInstanceRowMovesItInTheEntityAndMarksTheDocument)
{
    ASSERT_EQ (sourceNames(), juce::StringArray ({ "In1", "In2" }));
    const int changesBefore = owner.changeCount;

    juce::Array<EditTreeBase*> dropped { sourceItem (1) };
    sourceRoot->itemsDropped (dropped, 0);

    EXPECT_EQ (sourceNames(), juce::StringArray ({ "In2", "In1" }));
    EXPECT_GT (owner.changeCount, changesBefore);

    // The drop as the tree makes it: the selected row of the root's own tree.
    settle();
    // The drop handler takes the dragged row from the tree's selection, so exactly one row is
    // selected. For the order to return to In1, In2, item 0 must still be In1's row: the first
    // drop moved the instance in the entity, not the root's items.
    sourceItem (0)->setSelected (true, true);
    sourceRoot->itemDropped ({ "TreeView Items", &sourceTree, {} }, 0);
    EXPECT_EQ (sourceNames(), juce::StringArray ({ "In1", "In2" }));

    // The only destination dropped at index 0 must leave the list as it was.
    juce::Array<EditTreeBase*> destinationDrop { destinationItem() };
    destinationRoot->itemsDropped (destinationDrop, 0);
    EXPECT_EQ (entity->getDestinationInstance (0), destination);

    // Insert indices as the tree gives them: the dragged row still counted in its place.
    struct Move { int row, insertIndex; juce::StringArray order; };
    // The dragged row counts in the insert index, so moving down needs one taken off. Row 0
    // dropped at 2 ends at 2 - 1 = 1, and at 1 it ends at 0, where it was. Moving up needs no
    // correction.
    const Move moves[] = {
        { 0, 1, { "In1", "In2" } },   // onto its own place
        { 0, 2, { "In2", "In1" } },   // down, below the last
        { 1, 0, { "In2", "In1" } },   // up
    };

    for (const auto& m : moves)
    {
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            // Each move starts from In1, In2 again, whatever the one before left behind. The
            // assertion below makes sure the rows agree before an item is picked.
            entity->moveSourceInstance (first, 0);
        }

        settle();
        ASSERT_EQ (sourceItem (0)->getInstance(), first);
        juce::Array<EditTreeBase*> moved { sourceItem (m.row) };
        sourceRoot->itemsDropped (moved, m.insertIndex);
        EXPECT_EQ (sourceNames(), m.order) << m.row << " at " << m.insertIndex;
    }
}

TEST_F (AITreeViewTest, SeveralRowsAnArgumentRowOrADragFromTheOtherTreeMoveNothing)
{
    const int changesBefore = owner.changeCount;
    auto* argument = dynamic_cast<EditTreeBase*> (sourceItem (0)->getSubItem (0));
    ASSERT_NE (argument, nullptr);

    struct Case { const char* what; juce::Array<EditTreeBase*> items; };
    const Case cases[] = {
        { "two rows",      { sourceItem (0), sourceItem (1) } },
        { "argument row",  { argument } },
        { "nothing",       {} },
    };

    // Index 0 is where a wrongly accepted drop of the second row would show, as it would put In2
    // first.
    for (auto c : cases)
    {
        sourceRoot->itemsDropped (c.items, 0);
        EXPECT_EQ (sourceNames(), juce::StringArray ({ "In1", "In2" })) << c.what;
    }

    EXPECT_EQ (owner.changeCount, changesBefore);

    // The second field is the component the drag began in. The descriptions name real instances,
    // so the tree of origin is what decides between the two cases.
    const juce::DragAndDropTarget::SourceDetails fromDestinations { "Out1", &destinationTree, {} };
    const juce::DragAndDropTarget::SourceDetails fromSources { "In1", &sourceTree, {} };
    EXPECT_FALSE (sourceRoot->isInterestedInDragSource (fromDestinations));
    EXPECT_TRUE (sourceRoot->isInterestedInDragSource (fromSources));
    EXPECT_FALSE (destinationRoot->isInterestedInDragSource (fromSources));
    EXPECT_FALSE (sourceItem (0)->isInterestedInDragSource (fromSources)) << "rows are dropped on the root only";
    EXPECT_FALSE (argument->isInterestedInDragSource (fromSources));

    // The tree never drops a refused drag: the tree checks the root first.
    EXPECT_FALSE (argument->canBeSelected());
    EXPECT_TRUE (argument->getDragSourceDescription().isVoid()) << "an argument row is never dragged";
}

TEST_F (AITreeViewTest, EachPressSendsTheInstanceOnceAndTouchModeStartsNoDrag)
{
    // The second press hits a row that is already selected. It must send again, which a handler
    // that reacts to selection changes alone would not do.
    for (int press_ = 1; press_ <= 2; ++press_)
    {
        press (sourceTree, sourceItem (0));
        // A press queues its message for the controller, so the queues are run before the location
        // is asked what was sent.
        controller.drainControllerQueues();

        const auto sent = location->takeSent();
        ASSERT_EQ (sent.size(), 1u) << "press " << press_;
        EXPECT_EQ (sent[0].sender, first);
        EXPECT_EQ (controller.getSelector().getLastSelected(), static_cast<Selectable*> (first));
    }

    // A press on an argument row selects nothing and sends nothing.
    press (sourceTree, sourceItem (0)->getSubItem (0));
    controller.drainControllerQueues();
    EXPECT_TRUE (location->takeSent().empty());

    EXPECT_EQ (sourceItem (0)->getDragSourceDescription(), juce::var ("In1"));
    settings.getMouseTouchSwitchValue() = true;
    EXPECT_TRUE (sourceItem (0)->getDragSourceDescription().isVoid());
    settings.getMouseTouchSwitchValue() = false;
}

//==============================================================================
TEST_F (AITreeViewTest, AnItemAddedLaterWaitsInItsMessageAndGoesWithItWhenTheRootIsGone)
{
    std::atomic<int> deletions { 0 };
    auto* third = makeInstance (makeSignature ("f"), AddressInstance::sourceSide);
    third->setName ("In3");
    // The entity lists the new instance at index 0 before its item is queued, and the item goes in
    // at the same index.
    entity->insertSourceInstance (third, 0);
    auto makeItem = [&] (AddressInstance* instance)
    {
        return std::make_unique<InstanceItem> (entity, instance, &controller, &gui, 1, 2, &deletions);
    };

    // Added from the controller thread: it arrives, open, at its index.
    auto later = makeItem (third);
    auto* laterItem = later.get();
    std::thread engine ([&] { sourceRoot->add (std::move (later), 0); });
    // The thread has finished, yet the count below is still 2: add() has left the item in the
    // queue, and the drain inserts it on this thread.
    engine.join();
    EXPECT_EQ (sourceRoot->getNumSubItems(), 2);
    drain();
    ASSERT_EQ (sourceRoot->getNumSubItems(), 3);
    EXPECT_EQ (sourceRoot->getSubItem (0), laterItem);
    EXPECT_TRUE (laterItem->isOpen());

    // The root goes before the drain: the message must not add to it, and the item goes.
    {
        // Lives for this block only, so it is destroyed while its message still waits in the
        // queue.
        AITreeViewRoot doomed (entity, AddressInstance::sourceSide, &controller, 1);
        doomed.add (makeItem (third), -1);
    }
    drain();
    EXPECT_EQ (deletions, 1) << "the waiting item is deleted with its message";

    // A load clears the queue: the item goes with it.
    sourceRoot->add (makeItem (third), -1);
    // Dropping the queued message destroys the item it owns at once, without a drain: the count
    // goes from 1 to 2.
    controller.clearQueues();
    EXPECT_EQ (deletions, 2);
    drain();
    EXPECT_EQ (sourceRoot->getNumSubItems(), 3);

    // A root closed when the message runs takes no row: its reopen lists the instances.
    // Nor does a root that lists the instance already (a reopen came first).
    struct Case { const char* what; bool open; AddressInstance* instance; };
    const Case cases[] = {
        { "closed root",      false, second },
        { "instance listed",  true,  first },
    };

    for (const auto& c : cases)
    {
        // Compared with the count just before, since earlier steps have already deleted items.
        const int before = deletions;
        sourceRoot->setOpen (c.open);
        std::thread ([&] { sourceRoot->add (makeItem (c.instance), 0); }).join();
        drain();
        EXPECT_EQ (sourceRoot->getNumSubItems(), 3) << c.what;
        EXPECT_EQ (deletions, before + 1) << c.what;
        // Runs after the checks, so the closed case has been judged before the root opens again
        // for the next one.
        sourceRoot->setOpen (true);
    }
}

//==============================================================================
TEST_F (AITreeViewTest, AMuteOnTheInstancesPathGreysItsRowsAndUnmutingRestoresThem)
{
    // Holds the value itself, so one loop can test mutes at the address, the node and the
    // instance. A set Echo greys a source row in the same way as a mute.
    struct Case { const char* what; InstanceRow* row; juce::Value* value; };
    const Case cases[] = {
        { "address MuteIn, source",       sourceRow (0),    &address->getMuteInValue() },
        { "address Echo, source",         sourceRow (0),    &address->getEchoValue() },
        { "node MuteIn, source",          sourceRow (0),    &y->getMuteInValue() },
        { "instance mute, source",        sourceRow (0),    &first->getMuteValue() },
        { "address MuteOut, destination", destinationRow(), &out->getMuteOutValue() },
        { "node MuteOut, destination",    destinationRow(), &y->getMuteOutValue() },
    };

    for (auto& c : cases)
    {
        ASSERT_NE (c.row, nullptr) << c.what;
        // Every case needs an enabled row to start with, which holds because the case before it
        // reset its value and drained.
        ASSERT_TRUE (c.row->isEnabled()) << c.what;

        *c.value = true;
        drain();
        EXPECT_FALSE (c.row->isEnabled()) << c.what;

        *c.value = false;
        drain();
        EXPECT_TRUE (c.row->isEnabled()) << c.what;
    }

    // The other side's mute leaves a row alone.
    address->getMuteOutValue() = true;
    // The directions are crossed on purpose: the source address is muted for output and the
    // destination address for input, and neither lies on the path of its row.
    out->getMuteInValue() = true;
    drain();
    EXPECT_TRUE (sourceRow (0)->isEnabled());
    EXPECT_TRUE (destinationRow()->isEnabled());
    address->getMuteOutValue() = false;
    out->getMuteInValue() = false;

    // A greyed row paints in the disabled colour.
    address->getMuteInValue() = true;
    drain();
    auto* row = sourceRow (0);
    const auto image = row->createComponentSnapshot (row->getLocalBounds());
    // In a row of 200 by 50 this is the pixel at 148, 47. It lies just right of the value widget,
    // which ends at 52 + 94 = 146, so it shows the row's own background.
    EXPECT_EQ (image.getPixelAt (row->getWidth() - 50 - 2, row->getHeight() - 3), juce::Colour (0xff191919));
}

TEST_F (AITreeViewTest, AMuteWrittenOnAnEngineThreadReachesTheRowOnTheMessageThread)
{
    auto* row = sourceRow (0);

    // One value from the address and one from the instance, because a row has to hear of both.
    for (auto* value : { &address->getMuteInValue(), &first->getMuteValue() })
    {
        std::thread engine ([&]
        {
            // A write to the model from another thread needs the model lock.
            const juce::ScopedLock modelLock (controller.getModelLock());
            *value = true;
        });
        engine.join();

        // The join has made sure the write is over, so a row that is still enabled proves that the
        // change waits in the queue and was not applied by the writing thread.
        EXPECT_TRUE (row->isEnabled()) << "no component is touched on the writing thread";
        EXPECT_GT (controller.getGuiQueueSize(), 0);
        drain();
        EXPECT_FALSE (row->isEnabled());

        *value = false;
        drain();
        EXPECT_TRUE (row->isEnabled());
    }
}

TEST_F (AITreeViewTest, RowsShowTheContinuityOfTheirNode)
{
    EXPECT_TRUE (sourceRow (0)->showsContinuous());
    EXPECT_FALSE (sourceRow (0)->showsDiscrete());
    EXPECT_TRUE (sourceRow (1)->showsDiscrete());
    EXPECT_FALSE (sourceRow (1)->showsContinuous());

    // Changes the node of the first instance alone. The icons must swap, not show together, so
    // both are checked.
    y->setContinuity (Node::discrete);
    drain();
    EXPECT_TRUE (sourceRow (0)->showsDiscrete());
    EXPECT_FALSE (sourceRow (0)->showsContinuous());

    y->setContinuity (Node::continuous);
    drain();
    EXPECT_TRUE (sourceRow (0)->showsContinuous());
}

TEST_F (AITreeViewTest, InformationTextsAndKindsFollowTheTrackedTag)
{
    // The tag belongs to the signature shared with the destination, so each case changes the rows
    // in both trees.
    auto* tag = first->getTypeTagInstance (0)->getTypeTag();

    struct Case { const char* type; bool ranges; double from, to; const char* instanceText; const char* argumentText;
                  int sourceKind; int destinationKind; };
    // Limits are rounded to one decimal, 2.26 to 2.3. For the type "i" the argument row shows
    // whole numbers, 0-127, where the instance row keeps 0.0-127.0. The type "s" shows no range
    // even with ranges on, and the widget kind can differ between source and destination.
    const Case cases[] = {
        { "f", true,  0.0, 1.0,   "f, Range: 0.0-1.0",   "f, Range: 0.0-1.0", 2, 2 },
        { "i", false, 0.0, 127.0, "i, Range: none",      "i, Range: none",    2, 3 },
        { "i", true,  0.0, 127.0, "i, Range: 0.0-127.0", "i, Range: 0-127",   2, 3 },
        { "f", true, -1.5, 2.26,  "f, Range: -1.5-2.3",  "f, Range: -1.5-2.3", 2, 2 },
        { "s", true,  0.0, 1.0,   "s",                   "s",                 7, 4 },
        { "B", false, 0.0, 1.0,   "B",                   "B",                 7, 8 },
        { "T", false, 0.0, 1.0,   "T",                   "T",                 1, 1 },
    };

    for (const auto& c : cases)
    {
        tag->setType (c.type);
        tag->setUseRanges (c.ranges);
        tag->setRangeFrom (c.from);
        tag->setRangeTo (c.to);
        settle();   // a new type rebuilds the argument rows

        // Looked up anew in every case, because a change of type replaces the argument rows and an
        // older pointer would dangle.
        auto* sourceArgument = argumentRow (sourceTree, sourceItem (0), 0);
        auto* destinationArgument = argumentRow (destinationTree, destinationItem(), 0);
        ASSERT_NE (sourceArgument, nullptr);
        ASSERT_NE (destinationArgument, nullptr);

        EXPECT_EQ (sourceRow (0)->info(), c.instanceText) << c.type;
        EXPECT_EQ (sourceArgument->info(), c.argumentText) << c.type;
        EXPECT_EQ (sourceRow (0)->widget()->getValueChanger().getValueKind(), c.sourceKind) << c.type;
        EXPECT_EQ (sourceArgument->widgetKind(), c.sourceKind) << c.type;
        EXPECT_EQ (destinationRow()->widget()->getValueChanger().getValueKind(), c.destinationKind) << c.type;
        EXPECT_EQ (destinationArgument->widgetKind(), c.destinationKind) << c.type;

        // The widget's limits are compared for numeric types with ranges on; the other cases have
        // no range in force.
        if (c.ranges && (juce::String (c.type) == "f" || juce::String (c.type) == "i"))
        {
            EXPECT_FLOAT_EQ (sourceRow (0)->widget()->getValueChanger().getMinimum(), (float) c.from) << c.type;
            EXPECT_FLOAT_EQ (sourceRow (0)->widget()->getValueChanger().getMaximum(), (float) c.to) << c.type;
        }
    }

    // The type "t" is checked on the function that picks the kind, without building rows for it.
    EXPECT_EQ (AITreeViewBinding::kindFor ("t", AddressInstance::sourceSide), 2);
    EXPECT_EQ (AITreeViewBinding::kindFor ("t", AddressInstance::destinationSide), 3);
}

TEST_F (AITreeViewTest, RenamesReachTheLabelsAndKeepTheRowsOpenness)
{
    // Kept across the renames. The labels must change in this same row, not in a new one.
    auto* row = sourceRow (0);
    EXPECT_EQ (row->name(), "Dev");
    EXPECT_EQ (row->nameColour(), settings.getPaletteColour (3));
    EXPECT_EQ (row->typeTags(), "fi");
    EXPECT_EQ (row->address(), "/x/y");
    // An argument whose tag has no name yet shows its type, here "i"; naming the tag replaces
    // that.
    EXPECT_EQ (argumentRow (sourceTree, sourceItem (0), 1)->name(), "i");

    address->setName ("Device");
    first->getTypeTagInstance (1)->getTypeTag()->setName ("level");
    drain();
    EXPECT_EQ (row->name(), "Device");
    EXPECT_EQ (argumentRow (sourceTree, sourceItem (0), 1)->name(), "level");

    // The instance closed, then renamed: its view state moves to the new key, still closed.
    auto* item = sourceItem (0);
    // The view state holds the openness and is stored at the instance under a key made from the
    // names of instance and entity. A rename therefore has to move it, or the row would lose its
    // state.
    auto* state = dynamic_cast<EditTreeVCO*> (item->getVCO());
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (first->getVCO ("In1_Matrix_AI_TV_AI"), state);
    state->setOpen (false);
    EXPECT_FALSE (item->isOpen());

    first->setName ("Input");
    drain();
    // The old key must be empty as well: a state found under both would be shared with a later
    // instance named In1.
    EXPECT_EQ (first->getVCO ("In1_Matrix_AI_TV_AI"), nullptr);
    EXPECT_EQ (first->getVCO ("Input_Matrix_AI_TV_AI"), state);
    EXPECT_EQ (item->getVCO(), state);
    EXPECT_FALSE (item->isOpen());

    // A second item for the same instance finds the state under the new key and so starts closed,
    // as a rebuilt tree would.
    InstanceItem again (entity, first, &controller, &gui, 1, AddressInstance::sourceSide);
    EXPECT_EQ (again.getVCO(), state);
    EXPECT_FALSE (again.isOpen());
}

TEST_F (AITreeViewTest, NoticesForARowOrAnInstanceThatIsGoneDoNothing)
{
    // Notices queued for rows that the tree then deletes.
    first->getTypeTagInstance (0)->getTypeTag()->setRangeTo (5.0);
    address->getMuteInValue() = true;
    ASSERT_GT (controller.getGuiQueueSize(), 0);
    // Taking the root item away removes the row components while their notices wait. The drain
    // must then not reach into them.
    sourceTree.setRootItem (nullptr);
    drain();

    // The instance deleted on the controller thread while its row's hop waits.
    sourceTree.setRootItem (sourceRoot.get());
    address->getMuteInValue() = false;
    settle();
    auto* row = sourceRow (1);
    ASSERT_NE (row, nullptr);
    // Remembers the text shown, to prove later that the waiting notice did not refresh the label.
    const auto shownAddress = row->address();
    // The row now has a change waiting that it would show if it ran: x has become continuous while
    // the row still shows discrete.
    x->setContinuity (Node::continuous);
    second->markAddressDirty();
    ASSERT_GT (controller.getGuiQueueSize(), 0);

    std::thread engine ([this]
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        // The entity lets go of the instance before the address's list destroys it, so the entity
        // is not left with a pointer to a deleted object.
        entity->detachInstance (second, AddressInstance::sourceSide);
        address->getAddressInstanceList()->removeChild (second, true, true);
    });
    engine.join();
    // The object is gone, so the fixture's pointer is cleared too.
    second = nullptr;

    drain();
    // The row component stays until the tree is rebuilt. It keeps its last texts and icon, and its
    // item now reports neither an instance nor a view state.
    EXPECT_EQ (sourceRow (1), row);
    EXPECT_EQ (row->address(), shownAddress);
    EXPECT_TRUE (row->showsDiscrete()) << "nothing read of the deleted instance";
    EXPECT_EQ (sourceItem (1)->getInstance(), nullptr);
    EXPECT_EQ (sourceItem (1)->getVCO(), nullptr);
}

//==============================================================================
// An engine thread sets the instance's values while the message thread keeps rebuilding
// the tree: every row queues at most one hop at a time, and the rows end on the last value.
TEST_F (AITreeViewTest, AFloodOfValuesCostsOneHopPerRowAndEndsOnTheLastValue)
{
    settings.getEnableFeedbackDetectionValue() = false;
    auto* tti = first->getTypeTagInstance (0);
    // The tag has a range of 0 to 1, while the values run up to 10000. Without ranges the last
    // value can be compared as it was written.
    first->getTypeTagInstance (0)->getTypeTag()->setUseRanges (false);
    settle();

    constexpr int writes = 10000;
    std::atomic<bool> done { false };
    auto write = [&] (int i)
    {
        // Locked for each write and not for the whole run, so that the message thread gets its
        // turn to rebuild rows in between.
        const juce::ScopedLock modelLock (controller.getModelLock());
        tti->setMessageValue ((double) i);
        tti->setValue ((double) i, false);
    };

    std::thread engine ([&]
    {
        // Stops at 9999. The write of 10000 is kept for later, when the rows no longer change.
        for (int i = 1; i < writes; ++i)
            write (i);

        done = true;
    });

    // Counts the rows of both trees that have a component at this moment, since a row without one
    // cannot queue anything.
    auto countRows = [this]
    {
        int rows = 0;

        for (auto* tree : { &sourceTree, &destinationTree })
            for (int i = 0; i < tree->getNumRowsInTree(); ++i)
                rows += rowOf<juce::Component> (*tree, tree->getItemOnRow (i)) != nullptr ? 1 : 0;

        return rows;
    };

    int rebuilds = 0, mostQueued = 0, mostRows = 0;

    while (! done)
    {
        // Closing and opening the item makes its argument items and rows anew.
        sourceItem (0)->setOpen (false);
        sourceItem (0)->setOpen (true);
        // The new rows are built by the message loop, so it is pumped before the drain empties the
        // queue. What the queue holds after the sleep then comes from the rows now standing.
        MessageLoop::pumpUntil ([&] { return allRowsBuilt (sourceTree); }, 1000);
        drain();

        // Between two drains only the rows standing now can queue anything.
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
        const int rows = countRows();
        // The excess over one hop per row. With 8 rows, 8 waiting hops give 0, and a ninth gives
        // 1, which fails the check below. Starting at 0, the maximum ignores samples with fewer
        // hops than rows.
        mostQueued = juce::jmax (mostQueued, controller.getGuiQueueSize() - rows);
        mostRows = juce::jmax (mostRows, rows);
        ++rebuilds;
    }

    engine.join();
    EXPECT_LE (mostQueued, 0) << "hops beyond one per row, with " << mostRows << " rows";
    // Shows that the tree really was rebuilt more than once while values were arriving; otherwise
    // the bound above would mean little.
    EXPECT_GT (rebuilds, 1);

    // The last write comes once the last rows stand: a row made after a value shows "---"
    // until the next one, as an activity light does.
    std::thread ([&] { write (writes); }).join();

    settle();
    clock.advance (100);   // the value widgets write a held-back value at their next step
    auto* argument = argumentRow (sourceTree, sourceItem (0), 0);
    ASSERT_NE (argument, nullptr);
    // The display writes three decimals, so 10000 reads "10000.000". The widgets are compared as
    // numbers instead.
    EXPECT_EQ (argument->ledText(), juce::String ((double) writes, 3));
    EXPECT_EQ ((double) argument->widgetValue(), (double) writes);
    EXPECT_EQ (sourceRow (0)->display()->getText(), juce::String ((double) writes, 3));
    EXPECT_EQ ((double) sourceRow (0)->widget()->getValueChanger().getValueObject().getValue(), (double) writes);
}

//==============================================================================
TEST_F (AITreeViewTest, ScreenshotOfASourceAndADestinationTree)
{
    // Rows muted, continuous and discrete; values on the way.
    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        first->getTypeTagInstance (0)->setMessageValue (0.62);
        first->getTypeTagInstance (0)->setValue (0.62, false);
        second->getTypeTagInstance (0)->setMessageValue (0.25);
        destination->getTypeTagInstance (1)->setValue (64, false);
    }

    // The first source and the destination are left unmuted and the second source is muted, so the
    // picture shows both an enabled and a greyed row.
    address->getMuteInValue() = false;
    out->getMuteOutValue() = false;
    second->setMute (true);
    settle();
    clock.advance (100);   // the value widgets write a held-back value at their next step
    MessageLoop::pumpFor (50);

    // Makes sure the states to be shown are really there, as the picture itself is not compared
    // with anything here.
    ASSERT_TRUE (sourceRow (0)->isEnabled());
    ASSERT_FALSE (sourceRow (1)->isEnabled());
    ASSERT_TRUE (sourceRow (0)->showsContinuous());
    ASSERT_TRUE (sourceRow (1)->showsDiscrete());
    ASSERT_NE (argumentRow (destinationTree, destinationItem(), 0)->trigger(), nullptr) << "right-hand tree";
    EXPECT_EQ (argumentRow (sourceTree, sourceItem (0), 0)->trigger(), nullptr) << "left-hand tree";

    // As a matrix shows them: the sources at the left, the destinations turned a quarter
    // turn against the clock along the top.
    juce::Component window;
    // This gives 370 by 470: the source tree's 200 plus three destination rows across, and the
    // destination tree's 200 plus five source rows down, with 20 to spare each way.
    window.setSize (200 + 3 * 50 + 20, 200 + 5 * 50 + 20);
    window.setLookAndFeel (&lookAndFeel);
    window.addAndMakeVisible (sourceTree);
    window.addAndMakeVisible (destinationTree);
    sourceTree.setBounds (0, 210, 200, 5 * 50);
    destinationTree.setBounds (0, 0, 200, 3 * 50);
    // The quarter turn maps a point (x, y) to (y, -x), so the tree of 200 by 150 would lie above
    // the window. Moved by 210 and 200 it covers x 210 to 360 and y 0 to 200, with the start of
    // each row at the bottom, next to the sources.
    destinationTree.setTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                                      .translated (210.0f, 200.0f));
    // The trees have new bounds and a new parent, so their rows are brought up to date before the
    // picture is taken.
    settle();

    struct Background : public juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff191919)); }
    } background;
    // Index 0 puts it behind the trees, which were added earlier and would otherwise be painted
    // over.
    window.addAndMakeVisible (background, 0);
    background.setBounds (window.getLocalBounds());

    writeScreenshot (window, "ai-trees");
    window.setLookAndFeel (nullptr);
    // The trees belong to the fixture and outlive this window, so they are taken off it before it
    // is destroyed.
    window.removeAllChildren();
}
