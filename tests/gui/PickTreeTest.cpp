/*
 * Checks pick rows and picker dialogs with a small tree whose rows show plain leaves. The fixture
 * builds three leaves and a picker over them, then waits until the tree has made the row
 * components, because the tests reach into those rows directly. The row tests send mouse events or
 * change the selection and read item state or painted pixels. The dialog tests open pickers
 * through PickerDialog::open while a RecordingDialogs is alive, end them with TestPicker::apply,
 * Escape or the close button, and compare the codes that come back.
 */
#include "PanelsFixture.h"

#include "support/MessageLoop.h"

#include "GUI/Components/PickerComponents/PickBase.h"
#include "GUI/Components/PickerComponents/PickBaseComponent.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Patterns/Composite/Leaf.h"

namespace
{
    /** A row that names its object, with a label child over its right half. */
    class TestPickRow : public PickBaseComponent
    {
    public:
        TestPickRow (PickBase* item, Controller* c, Comp::Component* shownObject)
            : PickBaseComponent (item, c), shown (shownObject)
        {
            child.setText (shownObject != nullptr ? shownObject->getName() : juce::String(), juce::dontSendNotification);
            child.setColour (juce::Label::textColourId, juce::Colours::white);
            addAndMakeVisible (child);
        }

        // The label covers the right half: in a row 200 wide it starts at x 100. That leaves the
        // left half to the row's own fill, which fillOf() samples, and gives the hover test a
        // child to point at.
        void resized() override { child.setBounds (getLocalBounds().removeFromRight (getWidth() / 2)); }
        Comp::Component* getModelComponent() override { return shown; }

        Comp::Component* shown;
        juce::Label child;
    };

    class TestPick : public PickBase
    {
    public:
        TestPick (Controller* c, Comp::Component* shownObject) : PickBase (c), shown (shownObject) {}

        bool mightContainSubItems() override { return false; }
        std::unique_ptr<juce::Component> createItemComponent() override
        {
            return std::make_unique<TestPickRow> (this, controller, shown);
        }

        Comp::Component* shown;
    };

    /** A picker with one tree of pick rows; apply() applies a choice and closes the dialog. */
    class TestPicker : public juce::Component
    {
    public:
        TestPicker (Controller* c, const std::vector<Comp::Component*>& objects) : root (c, nullptr)
        {
            // The root item owns its sub items. They keep the order of the objects, which lets
            // item (i) and rowOf (i) in the fixture stand for objects[i].
            for (auto* object : objects)
                root.addSubItem (new TestPick (c, object));

            tree.setRootItemVisible (false);
            tree.setOpenCloseButtonsVisible (false);
            tree.setRootItem (&root);
            root.setOpen (true);
            tree.setColour (juce::TreeView::backgroundColourId, juce::Colour (0xff000000));
            addAndMakeVisible (tree);
            // The size is set last because it calls resized(), which lays out the tree: 300 by 200
            // less 10 on each side gives the tree 280 by 180.
            setSize (6 * 50, 4 * 50);
        }

        // The view holds a plain pointer to the root item, which is a member here, so the link is
        // cut before the members are destroyed.
        ~TestPicker() override { tree.setRootItem (nullptr); }

        void resized() override { tree.setBounds (getLocalBounds().reduced (10)); }

        /** As a pick button: the choice, then the dialog's end. */
        bool apply (int code)
        {
            // Counted before the dialog is looked for, so a choice counts even when close() finds
            // none and returns false.
            ++applied;
            return PickerDialog::close (*this, code);
        }

        TestPick root;
        juce::TreeView tree;
        int applied = 0;
    };

    class PickTreeTest : public PanelsFixture
    {
    protected:
        PickTreeTest()
        {
            for (auto name : { "Alpha", "Beta", "Gamma" })
                objects.push_back (std::make_unique<Comp::Leaf> (name, &controller));

            picker = std::make_unique<TestPicker> (&controller, std::vector<Comp::Component*> { objects[0].get(), objects[1].get(), objects[2].get() });
            picker->setBounds (0, 0, 300, 200);
            // The tree makes its row components in a later message. Waiting for the last row to
            // have a width spares the tests a null or empty row.
            MessageLoop::pumpUntil ([this] { return rowOf (2) != nullptr && rowOf (2)->getWidth() > 0; }, 2000);
        }

        // The items hold plain pointers to the leaves, so the picker goes while these still exist.
        ~PickTreeTest() override { picker.reset(); }

        TestPick* item (int i) { return dynamic_cast<TestPick*> (picker->root.getSubItem (i)); }

        TestPickRow* rowOf (int i)
        {
            // The tree's item component is a wrapper, and the row is its first child. Both can be
            // absent until the tree has updated, hence the null result.
            auto* wrapper = picker->tree.getItemComponent (item (i));
            return wrapper != nullptr && wrapper->getNumChildComponents() > 0
                       ? dynamic_cast<TestPickRow*> (wrapper->getChildComponent (0)) : nullptr;
        }

        juce::Colour fillOf (int i)
        {
            auto* row = rowOf (i);
            // A quarter across and half way down lies left of the label and away from the outline:
            // 50, 20 in a row of 200 by 40.
            return row->createComponentSnapshot (row->getLocalBounds()).getPixelAt (row->getWidth() / 4, row->getHeight() / 2);
        }

        /** Whether the row's top edge is stroked in the outline's orange red (blended
            with the fill where the line covers half a pixel). */
        bool outlined (int i)
        {
            auto* row = rowOf (i);
            const auto image = row->createComponentSnapshot (row->getLocalBounds());

            // Looks at the top three pixels at a quarter of the width. Red must lead green and
            // blue by more than 60: 200, 90, 40 counts, while a grey fill such as 90, 90, 90 does
            // not.
            for (int y = 0; y < 3; ++y)
                if (const auto p = image.getPixelAt (row->getWidth() / 4, y);
                    p.getRed() > p.getGreen() + 60 && p.getRed() > p.getBlue() + 60)
                    return true;

            return false;
        }

        std::vector<std::unique_ptr<Comp::Leaf>> objects;
        std::unique_ptr<TestPicker> picker;
    };
}

TEST_F (PickTreeTest, ClicksToggleTheRowsSelectionUnlessTheyEndADrag)
{
    ASSERT_NE (rowOf (0), nullptr);
    // The cases run on the same picker and build on each other: the drag case expects the second
    // row still selected from the case before, and the last one deselects that row.
    struct Case { const char* what; int row; bool dragged; std::vector<bool> selectedAfter; };
    const Case cases[] = {
        { "click on an unselected row selects it alone", 0, false, { true, false, false } },
        { "click on another row moves the selection", 1, false, { false, true, false } },
        { "click that ends a drag changes nothing", 2, true, { false, true, false } },
        { "click on the selected row deselects it", 1, false, { false, false, false } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto* row = rowOf (c.row);
        row->mouseUp (mouseEventOn (*row, row->getLocalBounds().getCentre().toFloat(),
                                    juce::ModifierKeys::leftButtonModifier, 1, c.dragged));

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (item (i)->isSelected(), c.selectedAfter[(size_t) i]) << "row " << i;
    }
}

TEST_F (PickTreeTest, RowsFillByStateAndHoverOnlyOnTheRowItself)
{
    // Hover needs a window: on the desktop the host has a peer that can take mouse events for the
    // rows inside it.
    juce::Component host;
    host.setBounds (100, 100, 300, 200);
    host.addAndMakeVisible (*picker);
    host.addToDesktop (0);
    host.setVisible (true);
    MessageLoop::pumpUntil ([&] { return host.isShowing(); }, 2000);
    item (1)->setSelected (true, true);

    // The pointer moves, and the window's peer reports it.
    auto hoverOn = [&] (juce::Component& c, juce::Point<int> local)
    {
        // The pointer and the event are given the same spot, one in screen and the other in host
        // coordinates, so that they agree on the component under the mouse.
        juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (c.localPointToGlobal (local).toFloat());
        host.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                          host.getLocalPoint (&c, local).toFloat(), juce::ModifierKeys(),
                                          juce::MouseInputSource::defaultPressure,
                                          juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        MessageLoop::pumpUntil ([&] { return c.isMouseOver (false); }, 500);
    };

    auto* plainRow = rowOf (0);
    hoverOn (*plainRow, { 10, plainRow->getHeight() / 2 });
    ASSERT_TRUE (plainRow->isMouseOver (false));
    EXPECT_EQ (fillOf (0), juce::Colour (PickBaseComponent::hoverColour)) << "under the mouse";
    EXPECT_EQ (fillOf (1), juce::Colour (PickBaseComponent::selectedColour)) << "selected";
    EXPECT_EQ (fillOf (2), juce::Colour (PickBaseComponent::plainColour)) << "plain";

    hoverOn (plainRow->child, { 5, 5 });
    EXPECT_EQ (fillOf (0), juce::Colour (PickBaseComponent::plainColour)) << "the mouse over a child is not over the row";
    host.removeFromDesktop();
}

TEST_F (PickTreeTest, TheOutlineFollowsTheLastSelectedObjectAfterTheHop)
{
    auto& selector = controller.getSelector();

    selector.setLastSelected (objects[0].get());
    // The outline is refreshed through the queue, so the row is painted and read after drain().
    drain();
    EXPECT_TRUE (outlined (0));
    EXPECT_FALSE (outlined (1));

    selector.setLastSelected (objects[1].get());
    drain();
    EXPECT_FALSE (outlined (0));
    EXPECT_TRUE (outlined (1));
}

namespace
{
    struct ResultCase
    {
        const char* what;
        int code;
    };

    const ResultCase resultCases[] = {
        { "applied", PickerDialog::applied }, { "pick", PickerDialog::pick },
        { "recursive", PickerDialog::recursive }, { "clear", PickerDialog::clear },
    };

    juce::DialogWindow* dialogOf (juce::Component& picker)
    {
        return picker.findParentComponentOfClass<juce::DialogWindow>();
    }

    bool endsAfterPump (const RecordingDialogs& dialogs, size_t count)
    {
        return MessageLoop::pumpUntil ([&] { return dialogs.resultCodes().size() >= count; }, 2000);
    }
}

TEST_F (PickTreeTest, EveryFormOfTheDialogHandsOnTheCodeThePickerClosesWith)
{
    for (const auto& c : resultCases)
    {
        SCOPED_TRACE (c.what);
        // A new recorder for each code starts with an empty list, so the waits below can count to
        // 2 and 3 dialogs.
        RecordingDialogs dialogs;

        // Waiting: the caller gets the code.
        TestPicker* waited = nullptr;
        // open() does not return in the modalLoop style until the dialog has ended, so the picker
        // is closed from this callback, which the launcher calls with the dialog already up.
        dialogs.whileWaiting = [&] (juce::DialogWindow& d)
        {
            waited = dynamic_cast<TestPicker*> (d.getContentComponent());
            EXPECT_TRUE (waited != nullptr && waited->apply (c.code));
        };
        auto owned = std::make_unique<TestPicker> (&controller, std::vector<Comp::Component*> {});
        EXPECT_EQ (PickerDialog::open ("Pick", std::move (owned), PickerDialog::Style::modalLoop), c.code);
        dialogs.whileWaiting = nullptr;

        // Not waiting, owned by the dialog: the completion gets it.
        int completed = 12345;
        auto ownedAsync = std::make_unique<TestPicker> (&controller, std::vector<Comp::Component*> {});
        auto* async = ownedAsync.get();
        // The call returns 0 at once, and the code comes later through the completion. The
        // starting 12345 would remain if that never ran.
        EXPECT_EQ (PickerDialog::open ("Pick", std::move (ownedAsync), PickerDialog::Style::modalAsync,
                                       [&] (int r) { completed = r; }), 0);
        EXPECT_TRUE (async->apply (c.code));
        ASSERT_TRUE (endsAfterPump (dialogs, 2));
        EXPECT_EQ (completed, c.code);

        // Kept by the caller: the same, and the picker outlives its dialog.
        TestPicker kept (&controller, {});
        int keptResult = 12345;
        PickerDialog::open ("Pick", kept, [&] (int r) { keptResult = r; });
        EXPECT_NE (dialogOf (kept), nullptr);
        EXPECT_TRUE (kept.apply (c.code));
        ASSERT_TRUE (endsAfterPump (dialogs, 3));
        EXPECT_EQ (keptResult, c.code);
        // The code may arrive before the dialog lets go of the picker. kept is a local, so the
        // dialog has to be gone before this scope ends.
        MessageLoop::pumpUntil ([&] { return dialogOf (kept) == nullptr; }, 2000);
        EXPECT_EQ (dialogOf (kept), nullptr);

        EXPECT_EQ (dialogs.resultCodes(), (std::vector<int> { c.code, c.code, c.code }));
    }
}

TEST_F (PickTreeTest, EscapeAndTheCloseButtonGiveZeroAndApplyNothing)
{
    RecordingDialogs dialogs;
    TestPicker* shown = nullptr;

    const std::vector<std::pair<const char*, std::function<void (juce::DialogWindow&)>>> closings {
        { "escape", [] (juce::DialogWindow& d) { static_cast<juce::Component&> (d).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); } },
        { "close button", [] (juce::DialogWindow& d) { d.getCloseButton()->triggerClick(); } },
    };

    for (const auto& [what, close] : closings)
    {
        SCOPED_TRACE (what);
        // A structured binding is not caught by the default capture in C++17, so close is copied
        // in under its own name.
        dialogs.whileWaiting = [&, close = close] (juce::DialogWindow& d)
        {
            shown = dynamic_cast<TestPicker*> (d.getContentComponent());
            close (d);
        };
        EXPECT_EQ (PickerDialog::open ("Pick", std::make_unique<TestPicker> (&controller, std::vector<Comp::Component*> {}),
                                       PickerDialog::Style::modalLoop),
                   PickerDialog::dismissed);
    }

    EXPECT_EQ (dialogs.resultCodes(), (std::vector<int> { 0, 0 }));
    // The pointer is compared with null and not read through, since the dialog owned the picker
    // and has ended.
    EXPECT_NE (shown, nullptr);
}

TEST_F (PickTreeTest, APickerOutsideADialogAppliesAndClosesNothing)
{
    EXPECT_FALSE (picker->apply (PickerDialog::applied));
    EXPECT_EQ (picker->applied, 1);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F (PickTreeTest, Screenshot)
{
    RecordingDialogs dialogs;
    // The second row is selected and the third shows the last selected object, so the picture has
    // both a filled row and an outlined one.
    item (1)->setSelected (true, true);
    controller.getSelector().setLastSelected (objects[2].get());
    PickerDialog::open ("Pick Something", *picker);
    auto* dialog = dialogOf (*picker);
    ASSERT_NE (dialog, nullptr);
    dialog->setLookAndFeel (&lookAndFeel);
    drain();
    MessageLoop::pumpFor (50);
    writeScreenshot (*dialog, "pick-tree-dialog");
    // The look and feel is not the dialog's own, so it is taken off before the dialog closes.
    dialog->setLookAndFeel (nullptr);
    EXPECT_TRUE (picker->apply (PickerDialog::applied));
    EXPECT_TRUE (endsAfterPump (dialogs, 1));
}
