/*
 * Runs a tree of five rows, each showing a named model leaf, and checks how item, row and view
 * state stay tied together. The view state is stored on the leaf under the leaf's name plus a
 * suffix, and item and row each look it up there. Test doubles record what they are asked to do,
 * so drops, commands and refreshes can be checked without real edits. Selection and renames reach
 * other objects late, so tests pump messages or process the controller's queue before checking
 * them. A last group covers the plainer base item with its cell-size heights.
 */
#include "GuiTestSupport.h"
#include "support/MessageLoop.h"

#include "GUI/Components/CommonComponents/EditTreeBase.h"
#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/Components/CommonComponents/PopUpMenuHost.h"
#include "GUI/Components/CommonComponents/TreeItemComponent.h"
#include "Patterns/Composite/Leaf.h"

#include <thread>

namespace
{
    // Item and row must both return this suffix, because the key is name plus suffix: leaf "A"
    // files its state as "A_EditTreeVCO", the text the tests look up literally.
    const juce::String suffix { "_EditTreeVCO" };

    class TestItem;

    /** A row that shares its item's view state and shows its name at the left. */
    class TestRow : public EditTreeBaseComponent
    {
    public:
        // The key comes from the tree item, so the item must have computed its own key before a
        // row is created for it.
        TestRow (Controller* c, EditTreeBase* treeItem, Comp::Component* shownComponent)
            : EditTreeBaseComponent (c, treeItem->getVCOKey(), 1, treeItem), shown (shownComponent)
        {
            label.setText (getRowName(), juce::dontSendNotification);
            label.setColour (juce::Label::textColourId, juce::Colours::white);
            addAndMakeVisible (label);
            // Stands in this body because virtual calls made while the base is being constructed
            // would not reach the overrides below, and shown would not be set yet.
            attachVCO();
        }

        // The label ends at about a third of the width, which leaves the row's bare background at
        // three quarters for the colour checks.
        void resized() override { label.setBounds (getLocalBounds().reduced (4).withWidth (getWidth() / 3)); }

        juce::String getVCOKeySuffix() override { return suffix; }
        Comp::Component* getSelectionComponent() override { return shown.get(); }

        // Gives null when the model component has been deleted or was never there, so a row
        // without a component has no view state.
        ViewContextObject* findVCO() override
        {
            return shown != nullptr ? shown->getVCO (getRowName() + suffix) : nullptr;
        }

        // Ownership passes to the model component. If that component is gone, v is not moved on
        // and the state is destroyed when this call returns.
        void registerVCO (std::unique_ptr<EditTreeVCO> v) override
        {
            if (auto* s = shown.get())
                s->setVCO (getRowName() + suffix, std::move (v));
        }

        // Counts first and then forwards, so a test can tell that a notification arrived while the
        // normal refresh still happens.
        void refresh() override { ++refreshes; EditTreeBaseComponent::refresh(); }

        // Weak, because a test deletes a leaf while its item lives on; the reference then reads as
        // null instead of dangling.
        juce::WeakReference<Comp::Component> shown;
        juce::Label label;
        int refreshes = 0;
    };

    /** An item that shows one model component and records the operations it is asked for. */
    class TestItem : public EditTreeBase
    {
    public:
        // The key must be computed before attachVCO, since the view state is filed under it. A
        // null component is accepted: the key stays empty and no listener is added.
        TestItem (Controller* c, Comp::Component* shownComponent) : EditTreeBase (c), shown (shownComponent)
        {
            updateVCOKey();

            if (shownComponent != nullptr)
                shownComponent->addListener (this);

            attachVCO();
        }

        // Deregisters only if the component still exists. When the leaf was deleted first, the
        // weak reference is null and there is nothing left to deregister from.
        ~TestItem() override
        {
            if (auto* s = shown.get())
                s->removeListener (this);
        }

        Comp::Component* getVCOHost() const override        { return shown.get(); }
        juce::String getVCOKeySuffix() override              { return suffix; }
        void updateVCOKey() override                         { vcoKey = shown != nullptr ? shown->getName() : juce::String(); }
        Comp::Component* getSelectionComponent() override    { return shown.get(); }
        bool mightContainSubItems() override                 { return getNumSubItems() > 0; }

        std::unique_ptr<juce::Component> createItemComponent() override
        {
            return std::make_unique<TestRow> (controller, this, shown.get());
        }

        // Only records the drop and moves nothing, so the tree keeps its order and the test can
        // compare the items and index handed over.
        void itemsDropped (juce::Array<EditTreeBase*>& items, int index) override { dropped = items; dropIndex = index; }
        bool menuAllowed() override       { return true; }
        bool canSplit() override          { return true; }
        void paste() override             { calls.add ("paste"); }
        void duplicate() override         { calls.add ("duplicate"); }
        void deleteSelectionSet() override { calls.add ("delete selection set"); }

        juce::WeakReference<Comp::Component> shown;
        juce::Array<EditTreeBase*> dropped;
        int dropIndex = -1;
        juce::StringArray calls;
    };

    /** An application object that records the commands that fall through to it. */
    struct TestApplication : public juce::JUCEApplication
    {
        const juce::String getApplicationName() override    { return "QEL test"; }
        const juce::String getApplicationVersion() override { return "0"; }
        void initialise (const juce::String&) override {}
        void shutdown() override {}

        void getAllCommands (juce::Array<juce::CommandID>& ids) override
        {
            // Offers just cut and copy, so these are the commands the application can answer when
            // a tree item passes them on.
            ids.add (juce::StandardApplicationCommandIDs::cut, juce::StandardApplicationCommandIDs::copy);
        }

        void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
        {
            info.setInfo (juce::String (id), {}, "Editing", 0);
        }

        bool perform (const InvocationInfo& info) override
        {
            // Returning true marks the command as handled, which ends the search for a target.
            performed.add (info.commandID);
            return true;
        }

        juce::Array<juce::CommandID> performed;
    };

    /** A tree of five rows A..E, each showing a model component of its own. */
    class EditTreeTest : public CommandKeysFixture
    {
    protected:
        // Builds leaf before item in each round, since the item listens to the leaf and files its
        // view state there at construction.
        EditTreeTest()
        {
            for (auto name : { "A", "B", "C", "D", "E" })
            {
                auto& leaf = *leaves.emplace_back (std::make_unique<Comp::Leaf> (name, &controller));
                auto* item = new TestItem (&controller, &leaf);
                items.add (item);
                // The root takes ownership of the item and deletes it; the items array only keeps
                // plain pointers for lookup.
                root.addSubItem (item);
            }

            tree.setRootItemVisible (false);
            tree.setMultiSelectEnabled (true);
            tree.setRootItem (&root);
            // Even a hidden root has to be open, or its five children would not be shown.
            root.setOpen (true);
            // Five rows of 50 plus 10 spare make 260 pixels, so all rows fit in view; a tree view
            // creates components only for rows in or near its visible part.
            tree.setBounds (0, 0, 420, 5 * 50 + 10);
            layOut();
        }

        // Detaches the root before any member goes. Members then die in reverse order of
        // declaration: the tree, the root with its items, and last the leaves those items listen
        // to.
        ~EditTreeTest() override { tree.setRootItem (nullptr); }

        void layOut()
        {
            // Row components are created asynchronously, so messages are pumped until the last row
            // has one. A failed assertion here leaves only this method, not the test that called
            // it.
            ASSERT_TRUE (MessageLoop::pumpUntil ([this] { return rowOf (items.getLast()) != nullptr; }));
        }

        // The tree's component for an item is a wrapper whose first child is the row. Gives null
        // while the item has no component or if the child is of another type.
        TestRow* rowOf (TestItem* item)
        {
            auto* wrapper = tree.getItemComponent (item);
            return wrapper != nullptr && wrapper->getNumChildComponents() > 0
                       ? dynamic_cast<TestRow*> (wrapper->getChildComponent (0)) : nullptr;
        }

        /** A press and release on the row, as the tree receives them. */
        void click (TestItem* item, juce::ModifierKeys mods)
        {
            // Events go to the viewport's content, not the tree, because the content handles the
            // mouse; getItemPosition (false) gives the position in that same coordinate space.
            auto* content = tree.getViewport()->getViewedComponent();
            const auto at = item->getItemPosition (false).getCentre().toFloat();
            content->mouseDown (mouseEventOn (*content, at, mods));
            content->mouseUp (mouseEventOn (*content, at, mods));
        }

        // Samples at half the row's height and a proportion of its width: at the default 0.75 a
        // row 400 wide is read at x = 300, clear of the label. The point is converted to the
        // tree's coordinates, as the image shows the whole tree. The row must exist.
        juce::Colour pixelOf (const juce::Image& image, TestItem* item, float xProportion = 0.75f)
        {
            auto* row = rowOf (item);
            const auto local = juce::Point<int> (juce::roundToInt (row->getWidth() * xProportion), row->getHeight() / 2);
            const auto p = tree.getLocalPoint (row, local);
            return image.getPixelAt (p.x, p.y);
        }

        juce::StringArray selectionSetNames()
        {
            juce::StringArray names;

            // A null entry appears as "-" rather than being skipped, so it makes the comparison
            // with the expected names fail.
            for (auto* c : controller.getSelector().getSelectionSet())
                names.add (c != nullptr ? c->getName() : "-");

            return names;
        }

        /** Once the tree's burst of selection changes has reached the Selector. */
        void expectSelectionSet (const juce::StringArray& expected)
        {
            // The result of the wait is ignored on purpose: the check after it fails with both
            // name lists if the set never matched.
            MessageLoop::pumpUntil ([&] { return selectionSetNames() == expected; }, 2000);
            EXPECT_EQ (selectionSetNames(), expected);
        }

        TestItem* item (int i) { return items[i]; }

        std::vector<std::unique_ptr<Comp::Leaf>> leaves;
        // Must be declared before root, whose initialiser takes its address and starts listening
        // to it.
        Comp::Leaf rootLeaf { "Root", &controller };
        TestItem root { &controller, &rootLeaf };
        juce::Array<TestItem*> items;
        juce::TreeView tree;
    };
}

//==============================================================================
TEST (EditTreeVCOXml, ReadsOpennessByItsFirstCharacterAndIsOpenWithout)
{
    struct Case { const char* isOpen; bool open; };

    // Only the first character counts: "True" is open through its "T", while " 1" is closed
    // because it starts with a space. An empty value is closed, yet a missing attribute means
    // open.
    for (auto c : { Case { nullptr, true }, Case { "1", true }, Case { "t", true }, Case { "True", true },
                    Case { "y", true }, Case { "Yes", true }, Case { "0", false }, Case { "false", false },
                    Case { "n", false }, Case { "", false }, Case { " 1", false }, Case { "x", false } })
    {
        juce::XmlElement element ("EditTreeVCO");
        element.setAttribute ("ID", "Node_EditTreeVCO");

        if (c.isOpen != nullptr)
            element.setAttribute ("isOpen", c.isOpen);

        EditTreeVCO vco ({}, nullptr);
        vco.readFromXml (&element);
        EXPECT_EQ (vco.isOpen(), c.open) << (c.isOpen != nullptr ? c.isOpen : "(absent)");
        EXPECT_EQ (vco.getID(), "Node_EditTreeVCO");
    }
}

TEST (EditTreeVCOXml, WritesItsVersionOnlyIntoAnElementOfItsOwnAndReadsWithoutTellingAnyone)
{
    EditTreeVCO vco ("A_EditTreeVCO", nullptr);
    vco.setOpen (false);

    // Given null, writeToXml creates an element that the caller owns, hence the unique_ptr. Given
    // an element, it fills and returns that same one, so the later call must not take ownership.
    std::unique_ptr<juce::XmlElement> own (vco.writeToXml (nullptr));
    ASSERT_NE (own, nullptr);
    EXPECT_EQ (own->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<EditTreeVCO V=\"1\" ID=\"A_EditTreeVCO\" isOpen=\"0\"/>");

    juce::XmlElement given ("Given");
    EXPECT_EQ (vco.writeToXml (&given), &given);
    EXPECT_FALSE (given.hasAttribute ("V"));
    EXPECT_EQ (given.getStringAttribute ("isOpen"), "0");

    struct Counting : public EditTreeVCO::Listener
    {
        void vcoOpenChanged (bool) override         { ++calls; }
        void vcoSubItemsChanged (bool) override     { ++calls; }
        void vcoWidthChanged (EditTreeVCO*) override { ++calls; }
        void vcoDeleted (EditTreeVCO*) override      {}
        int calls = 0;
    } listener;

    vco.addListener (&listener);
    // Turns the closed state into an open one, so the read makes a real change. The listener still
    // counts 0, and the setOpen (false) that follows brings it to 1.
    own->setAttribute ("isOpen", "1");
    vco.readFromXml (own.get());
    EXPECT_TRUE (vco.isOpen());
    EXPECT_EQ (listener.calls, 0);
    vco.setOpen (false);
    EXPECT_EQ (listener.calls, 1);
    // The listener is declared after vco and so is destroyed first; it has to be removed before
    // vco is left holding a dead pointer.
    vco.removeListener (&listener);
}

//==============================================================================
TEST_F (EditTreeTest, ItemAndRowShareOneViewStateFiledOnTheModelComponent)
{
    auto* a = item (0);
    auto* stored = dynamic_cast<EditTreeVCO*> (leaves[0]->getVCO ("A_EditTreeVCO"));
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (a->getVCO(), stored);
    EXPECT_EQ (rowOf (a)->getEditTreeVCO(), stored);
    // One entry, not two: the row found the state its item had filed instead of filing another.
    EXPECT_EQ (leaves[0]->getNumVCOs(), 1);
    EXPECT_EQ (stored->getWidth(), 200) << "four cells";
    EXPECT_TRUE (stored->isOpen());

    // The view state drives the item's openness.
    stored->setOpen (false);
    EXPECT_FALSE (a->isOpen());

    // A state read with the project: a new item takes its openness and gives it its width.
    auto read = std::make_unique<EditTreeVCO> ("B_EditTreeVCO", &controller);
    // Closed and 25 wide, both unlike a new state's open and 200, so the checks show which value
    // survives: the openness is kept and the width is overwritten.
    read->setOpen (false);
    read->setWidth (25);
    // The raw pointer is taken before the move, after which read is empty.
    auto* readState = read.get();
    leaves[1]->setVCO ("B_EditTreeVCO", std::move (read));
    TestItem again (&controller, leaves[1].get());
    EXPECT_EQ (again.getVCO(), readState);
    EXPECT_FALSE (again.isOpen());
    EXPECT_EQ (readState->getWidth(), 200);

    // The component takes its view state with it; the item and the row let go.
    tree.setRootItem (nullptr);
    // The tree lets go of its rows first; then the leaf is deleted with the state it owns, and the
    // item must report null rather than a dead pointer.
    leaves[0].reset();
    EXPECT_EQ (a->getVCO(), nullptr);
    tree.setRootItem (&root);
}

TEST_F (EditTreeTest, RenamingTheModelObjectRefilesItsViewStateUnderTheNewKey)
{
    // The same pointer is compared before and after, which shows that the state is moved to the
    // new key and not rebuilt.
    auto* state = leaves[0]->getVCO ("A_EditTreeVCO");
    leaves[0]->setName ("Alpha");

    EXPECT_EQ (leaves[0]->getVCO ("A_EditTreeVCO"), nullptr);
    EXPECT_EQ (leaves[0]->getVCO ("Alpha_EditTreeVCO"), state);
    EXPECT_EQ (item (0)->getVCOKey(), "Alpha");
    std::unique_ptr<juce::XmlElement> saved (state->writeToXml (nullptr));
    EXPECT_EQ (saved->getStringAttribute ("ID"), "Alpha_EditTreeVCO");

    // A rename on another thread is filed on the message thread.
    auto* second = leaves[1]->getVCO ("B_EditTreeVCO");
    std::thread renamer ([this] { leaves[1]->setName ("Beta"); });
    // Joining makes sure the rename has finished, so the old key found next proves that refiling
    // was put off, not that the thread was still busy.
    renamer.join();
    EXPECT_EQ (leaves[1]->getVCO ("B_EditTreeVCO"), second);

    // Running the queue on this thread carries out the delayed refiling; only after it does the
    // old key come up empty.
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (leaves[1]->getVCO ("B_EditTreeVCO"), nullptr);
    EXPECT_EQ (leaves[1]->getVCO ("Beta_EditTreeVCO"), second);
    EXPECT_EQ (second->getID(), "Beta_EditTreeVCO");
}

TEST_F (EditTreeTest, RowsPaintTheirStateAndTheLastSelectedOneIsOutlined)
{
    item (1)->setSelected (true, false);
    item (2)->setSelected (true, false);
    // Row C is now both selected and cut, which tests precedence: the cut grey 0x24 (36) must win
    // over the selected grey 0x75 (117).
    controller.getSelector().setClipboard ({ leaves[2].get() }, true);
    rowOf (item (3))->setEnabled (false);
    controller.getSelector().setLastSelected (leaves[4].get());
    // The change of last selected object travels through this queue, so row E cannot count a
    // refresh before it runs.
    controller.processGuiQueue (1.0e9);
    EXPECT_GE (rowOf (item (4))->refreshes, 1) << "the row hears of the last selected object";

    const auto image = tree.createComponentSnapshot (tree.getLocalBounds());
    EXPECT_EQ (pixelOf (image, item (0)), juce::Colour (0xff3f3f3f)) << "plain";
    EXPECT_EQ (pixelOf (image, item (1)), juce::Colour (0xff757575)) << "selected: grey 117";
    EXPECT_EQ (pixelOf (image, item (2)), juce::Colour (0xff242424)) << "cut, though selected: grey 36";
    EXPECT_EQ (pixelOf (image, item (3)), juce::Colour (0xff191919)) << "disabled";
    EXPECT_EQ (pixelOf (image, item (4)), juce::Colour (0xff3f3f3f)) << "last selected, inside";

    auto reddish = [] (juce::Colour c) { return c.getRed() > c.getGreen() + 60 && c.getRed() > c.getBlue() + 60; };
    // Times the row's width this gives x = 1, one pixel inside the left edge, where the outline
    // runs. Row A is read at the same place as a counter-check.
    const auto edge = 1.0f / static_cast<float> (rowOf (item (4))->getWidth());
    EXPECT_TRUE (reddish (pixelOf (image, item (4), edge))) << pixelOf (image, item (4), edge).toDisplayString (true);
    EXPECT_FALSE (reddish (pixelOf (image, item (0), edge)));

    writeScreenshot (tree, "edit-tree");

    // Without a view state a row paints nothing.
    TestItem unfiled (&controller, nullptr);
    // With no component there is nowhere to look up or file a state, so findVCO gives null and the
    // whole row must stay transparent, checked on a grid of every fifth pixel.
    TestRow row (&controller, &unfiled, nullptr);
    row.setBounds (0, 0, 200, 50);
    EXPECT_EQ (row.getEditTreeVCO(), nullptr);
    const auto blank = row.createComponentSnapshot (row.getLocalBounds());

    for (int y = 0; y < blank.getHeight(); y += 5)
        for (int x = 0; x < blank.getWidth(); x += 5)
            ASSERT_EQ (blank.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
}

TEST_F (EditTreeTest, APlainClickLeavesOneRowSelectedAndTheSelectionSetFollowsTheTree)
{
    // The false argument keeps earlier selections, so the three calls add up to A, B and C.
    for (int i = 0; i < 3; ++i)
        item (i)->setSelected (true, false);

    expectSelectionSet ({ "A", "B", "C" });

    // A click on a row of the multi-selection: the tree narrows it at the mouse-up.
    click (item (1), juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (tree.getNumSelectedItems(), 1);
    EXPECT_TRUE (item (1)->isSelected());
    expectSelectionSet ({ "B" });
    // The cast turns the leaf pointer into its Selectable base, so both sides of the comparison
    // have the same type.
    EXPECT_EQ (controller.getSelector().getLastSelected(), static_cast<Selectable*> (leaves[1].get()));

    // Command-clicks build a multi-selection.
    click (item (3), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier));
    EXPECT_EQ (tree.getNumSelectedItems(), 2);
    expectSelectionSet ({ "B", "D" });

    click (item (4), juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (tree.getNumSelectedItems(), 1);
    expectSelectionSet ({ "E" });
}

TEST_F (EditTreeTest, ARightClickShowsTheMultiSelectionMenuOnlyForSeveralRows)
{
    juce::StringArray shownMenus;
    // Catches the menus instead of showing them, so no real popup opens and waits for a choice.
    PopUpMenuHost::ScopedPresenter presenter ([&] (juce::PopupMenu menu, const juce::PopupMenu::Options&, std::function<void (int)>)
    {
        juce::StringArray texts;

        for (juce::PopupMenu::MenuItemIterator i (menu); i.next();)
            if (! i.getItem().isSeparator)
                texts.add (i.getItem().text);

        shownMenus.add (texts.joinIntoString ("|"));
    });

    const auto right = juce::ModifierKeys::rightButtonModifier;
    // The true argument drops other selections, so the first right click meets one selected row;
    // the later call with false makes it two for the second.
    item (0)->setSelected (true, true);
    click (item (0), right);
    item (1)->setSelected (true, false);
    click (item (1), right);

    ASSERT_EQ (shownMenus.size(), 2);
    // Texts are joined with "|", so this ending means that Split is a whole entry, the last one,
    // with another before it.
    EXPECT_TRUE (shownMenus[0].endsWith ("|Split"));
    EXPECT_FALSE (shownMenus[1].contains ("Split"));
    EXPECT_EQ (tree.getNumSelectedItems(), 2) << "a right click keeps the selection";
}

TEST_F (EditTreeTest, SelectedItemsAnswerTheirCommandsAndHandCutAndCopyToTheApplication)
{
    // JUCE treats the process as a standalone application only while this pointer is set, and
    // constructing an application object expects that. The function may return null because the
    // object is made by hand on the next line.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    auto app = std::make_unique<TestApplication>();

    item (1)->setSelected (true, true);
    EXPECT_EQ (commands.getFirstCommandTarget (0), static_cast<juce::ApplicationCommandTarget*> (item (1)));

    struct Command { juce::CommandID id; const char* name; int key; int modifiers; const char* call; };
    const auto ctrl = juce::ModifierKeys::commandModifier;

    for (auto c : { Command { 0x1005, "Paste", 'v', ctrl, "paste" }, Command { 0x1010, "Duplicate", 'd', ctrl, "duplicate" },
                    Command { 0x200050, "Delete selection set", juce::KeyPress::deleteKey, 0, "delete selection set" } })
    {
        auto* info = commands.getCommandForID (c.id);
        ASSERT_NE (info, nullptr) << c.name;
        EXPECT_EQ (info->shortName, c.name);
        EXPECT_EQ (info->categoryName, "Editing");
        EXPECT_EQ (info->defaultKeypresses.getFirst(), juce::KeyPress (c.key, c.modifiers, 0));

        // Cleared in each round, so the comparison sees just the call made by this command.
        item (1)->calls.clear();
        // The false argument invokes the command synchronously, so calls can be checked straight
        // away.
        EXPECT_TRUE (commands.invokeDirectly (c.id, false));
        EXPECT_EQ (item (1)->calls, juce::StringArray (c.call));
    }

    // An id outside the table above must be refused, which lets the command go on to another
    // target.
    EXPECT_FALSE (item (1)->perform (juce::ApplicationCommandTarget::InvocationInfo (0x1011)));

    item (1)->cut();
    item (1)->copy();
    EXPECT_EQ (app->performed, juce::Array<juce::CommandID> (juce::StandardApplicationCommandIDs::cut,
                                                             juce::StandardApplicationCommandIDs::copy));

    // Deleting any item, not only the target, hands the commands back to the application.
    root.removeSubItem (0, true);
    // The root has just deleted row A, so its pointer must leave the array too. Indices shift:
    // item (0) is now B, the selected row that had been the target.
    items.remove (0);
    EXPECT_EQ (commands.getFirstCommandTarget (0), static_cast<juce::ApplicationCommandTarget*> (app.get()));

    // The application goes before the pointer is cleared, so it never outlives standalone mode;
    // clearing it leaves later tests without one.
    app.reset();
    juce::JUCEApplicationBase::createInstance = nullptr;
}

TEST_F (EditTreeTest, TouchModeGivesNothingToDragAndDropsHandOverTheSourceTreesSelection)
{
    settings.getMouseTouchSwitchValue() = true;
    // A tree view starts no drag for a void description, which is how touch mode turns dragging
    // off.
    EXPECT_TRUE (item (0)->getDragSourceDescription().isVoid());
    settings.getMouseTouchSwitchValue() = false;
    EXPECT_EQ (item (0)->getDragSourceDescription(), juce::var ("TreeView Items"));

    juce::Component notATree;
    // The drag's source is no tree, so there is no selection to hand over and itemsDropped must
    // not be called.
    item (0)->itemDropped ({ "TreeView Items", &notATree, {} }, 0);
    EXPECT_TRUE (item (0)->dropped.isEmpty());

    item (1)->setSelected (true, true);
    item (3)->setSelected (true, false);
    item (4)->itemDropped ({ "TreeView Items", &tree, {} }, 2);
    // The dropped items are the source tree's selected rows B and D in tree order, not the row
    // that received the drop; the index 2 arrives unchanged.
    EXPECT_EQ (item (4)->dropped, juce::Array<EditTreeBase*> (item (1), item (3)));
    EXPECT_EQ (item (4)->dropIndex, 2);
    EXPECT_TRUE (root.isOpen()) << "the tree keeps its openness";
}

//==============================================================================
namespace
{
    struct PlainItem : public QelTreeViewItemBase
    {
        using QelTreeViewItemBase::QelTreeViewItemBase;
        bool mightContainSubItems() override { return true; }
        juce::String getDisplayText() override { return "Plain"; }
        // Counts the builds and adds one child each time, so children left over from an earlier
        // build would show up in the number of sub-items.
        void addSubItems() override { ++builds; addSubItem (new PlainItem (controller)); }
        int builds = 0;
    };
}

TEST_F (EditTreeTest, PlainItemsTakeTheirHeightFromTheCellSizeAndRebuildTheirChildren)
{
    PlainItem plain (&controller);
    EXPECT_EQ (plain.getItemHeight(), 50);
    // To a tree view, a width of -1 means that the item fills the available width.
    EXPECT_EQ (plain.getItemWidth(), -1);
    // The font is 0.6 of the cell size: 30 for cells of 50, and 48 for the cells of 80 used below.
    EXPECT_FLOAT_EQ (plain.getFont().getHeight(), 30.0f);
    juce::XmlElement larger ("Whatever");
    larger.setAttribute ("cellSize", 80);
    SettingsModel largerCells (larger);
    controller.setSettingsModel (&largerCells);
    EXPECT_EQ (plain.getItemHeight(), 80) << "read on every call";
    EXPECT_FLOAT_EQ (plain.getFont().getHeight(), 48.0f);
    // The original settings go back in before largerCells is destroyed at the end of the test,
    // since the controller was given a pointer to it.
    controller.setSettingsModel (&settings);

    auto row = plain.createItemComponent();
    ASSERT_NE (dynamic_cast<TreeItemComponent*> (row.get()), nullptr);
    // Both start as the opposite of what is expected, so the checks pass only if the call writes
    // them.
    bool self = true, children = false;
    row->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self) << "the tree's own mouse handling works over the row";
    EXPECT_TRUE (children);

    plain.rebuildSubItems();
    // The second rebuild must clear the first one's child: two builds, but one sub-item.
    plain.rebuildSubItems();
    EXPECT_EQ (plain.getNumSubItems(), 1);
    EXPECT_EQ (plain.builds, 2);
}
