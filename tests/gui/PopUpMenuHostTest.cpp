/*
 * Tests the edit menu that PopUpMenuHost builds, the operations its ids call, and pasting into a
 * focused tree. A ScopedPresenter stands in for the display: it receives the finished menu and its
 * call-back, so a test chooses an entry by calling that function with an id. Hosts are destroyed
 * while such a call-back is still held, to check that a late choice has no effect.
 */
#include "GuiTestSupport.h"
#include "support/MessageLoop.h"

#include "GUI/Components/CommonComponents/PopUpMenuHost.h"
#include "Operations/ValueChangeMessage.h"
#include "Patterns/ScopedLockingValueSource.h"

namespace
{
    /** A host whose four answers are set by the test and that records its operations. */
    struct TestHost : public PopUpMenuHost
    {
        // Parameters share the members' names: in each initialiser the outer name is the member
        // and the inner one the parameter.
        TestHost (Controller* c, bool copyable, bool pasteable, bool splittable, bool allowed = true)
            : PopUpMenuHost (c), copyable (copyable), pasteable (pasteable), splittable (splittable), allowed (allowed) {}

        void cut() override         { calls.add ("cut"); }
        void copy() override        { calls.add ("copy"); }
        void paste() override       { calls.add ("paste"); }
        void duplicate() override   { calls.add ("duplicate"); }
        void deleteItems() override { calls.add ("delete"); }
        void split() override       { calls.add ("split"); }

        bool menuAllowed() override { return allowed; }
        bool canCopy() override     { return copyable; }
        bool canPaste() override    { return pasteable; }
        bool canSplit() override    { return splittable; }

        bool copyable, pasteable, splittable, allowed;
        juce::StringArray calls;
    };

    /** Catches what the host would show: each menu as "text:id:enabled" entries, "-" for a
        separator, and the call-back that the menu would call. */
    struct CapturedMenus
    {
        // The lambda captures this, so the object has to stay where it was built while the
        // presenter exists.
        CapturedMenus()
            : presenter ([this] (juce::PopupMenu menu, const juce::PopupMenu::Options&, std::function<void (int)> chosen)
              {
                  juce::StringArray entries;

                  for (juce::PopupMenu::MenuItemIterator i (menu); i.next();)
                  {
                      const auto& item = i.getItem();
                      entries.add (item.isSeparator ? juce::String ("-")
                                                    : item.text + ":" + juce::String (item.itemID) + ":"
                                                          + (item.isEnabled ? "on" : "off"));
                      // Ticks are checked here because the entry text has no place for them.
                      EXPECT_FALSE (item.isTicked);
                  }

                  menus.add (entries.joinIntoString ("|"));
                  // Each new menu replaces the call-back, while the texts in menus accumulate. A
                  // test therefore has to choose before it shows the next menu.
                  lastChoice = std::move (chosen);
              })
        {
        }

        juce::StringArray menus;
        std::function<void (int)> lastChoice;
        // Declared last, so it is built after the two members its lambda writes to and destroyed
        // before them.
        PopUpMenuHost::ScopedPresenter presenter;
    };

    // The expected text of the common entries. Copyable governs Cut, Copy and Duplicate alike,
    // pasteable only Paste, and the rest are on in every case. With (false, true) the text starts
    // "Cut (Ctrl + X):4099:off" and contains "Paste (Ctrl + V):4101:on".
    juce::String editEntries (bool copyable, bool pasteable)
    {
        const juce::String c = copyable ? "on" : "off", p = pasteable ? "on" : "off";
        return "Cut (Ctrl + X):4099:" + c + "|Copy (Ctrl + C):4100:" + c + "|Paste (Ctrl + V):4101:" + p
               + "|Duplicate (Ctrl + D):4112:" + c + "|-|Delete (Del):4098:on|-|Undo (Ctrl + Z):4104:on|Redo (Ctrl + Y):4105:on";
    }

    using PopUpMenuHostTest = CommandKeysFixture;
}

TEST_F (PopUpMenuHostTest, TheMenuFollowsTheHostsAnswers)
{
    struct Case { bool copyable, pasteable, splittable, multi; };

    for (auto c : { Case { false, false, false, false }, Case { false, true, false, false }, Case { true, false, true, false },
                    Case { true, true, true, true }, Case { false, false, true, true } })
    {
        // Captures afresh for each case, so the size check below means exactly one menu per call.
        CapturedMenus captured;
        TestHost host (&controller, c.copyable, c.pasteable, c.splittable);

        if (c.multi)
            host.showMultiSelectionMenu();
        else
            host.showPopupMenu();

        // Split needs a single selection: the last case is splittable but multi, so its menu has
        // to end at Redo.
        const bool split = c.splittable && ! c.multi;
        ASSERT_EQ (captured.menus.size(), 1);
        EXPECT_EQ (captured.menus[0], editEntries (c.copyable, c.pasteable) + (split ? "|-|Split:4113:on" : ""))
            << c.copyable << c.pasteable << c.splittable << c.multi;
    }

    CapturedMenus captured;
    // The other answers are all true, so an empty capture can only come from menuAllowed() being
    // false.
    TestHost refusing (&controller, true, true, true, false);
    refusing.showPopupMenu();
    refusing.showMultiSelectionMenu();
    EXPECT_TRUE (captured.menus.isEmpty());
}

TEST_F (PopUpMenuHostTest, AChoiceCallsItsOperationOnlyWhileTheHostExists)
{
    CapturedMenus captured;
    auto host = std::make_unique<TestHost> (&controller, true, true, true);

    struct Choice { int id; const char* call; };

    // The last two choices must record nothing: 0 is what the framework passes when a menu is
    // dismissed without a choice, and 4200 is the id of no entry.
    for (auto c : { Choice { 4098, "delete" }, Choice { 4099, "cut" }, Choice { 4100, "copy" }, Choice { 4101, "paste" },
                    Choice { 4112, "duplicate" }, Choice { 4113, "split" }, Choice { 0, "" }, Choice { 4200, "" } })
    {
        host->calls.clear();
        host->showPopupMenu();
        captured.lastChoice (c.id);
        EXPECT_EQ (host->calls.joinIntoString (","), c.call) << c.id;
    }

    // A menu still open when its host goes: the choice reaches nothing. The default undo
    // would have undone the step through the dead host's controller.
    auto value = ScopedLockingValueSource::makeValue (1);
    auto& commands = controller.getCommandManager();
    commands.commit();
    // Takes the value from 1 to 2 as one undoable step. If the late choice did undo, the value
    // would be back at 1.
    commands.perform (std::make_unique<ValueChangeMessage> (&value, 2, [] { return true; }));

    struct PlainHost : public PopUpMenuHost
    {
        using PopUpMenuHost::PopUpMenuHost;
        bool menuAllowed() override { return true; }
    };

    // Showing this host's menu replaces lastChoice, so the call-back used below belongs to the
    // host that has just been destroyed.
    auto plain = std::make_unique<PlainHost> (&controller);
    plain->showPopupMenu();
    plain.reset();
    captured.lastChoice (4104);
    EXPECT_EQ (value.getValue(), juce::var (2));
    EXPECT_EQ (undoSteps(), 1);
}

TEST_F (PopUpMenuHostTest, MenuUndoAndRedoGoThroughTheCommandManagerWithTheFlagSet)
{
    CapturedMenus captured;
    TestHost host (&controller, true, true, false);
    auto value = ScopedLockingValueSource::makeValue (1);
    auto& commands = controller.getCommandManager();

    // An operation still pending is committed as its own step and is the one undone.
    commands.push (std::make_unique<UndoableOperation> (&controller,
                                                        [&] { value = 2; return true; },
                                                        [&] { value = 1; return true; }));
    // The push has already run the operation, taking the value from 1 to 2 before any commit.
    ASSERT_EQ (value.getValue(), juce::var (2));

    host.showPopupMenu();
    captured.lastChoice (4104);
    EXPECT_EQ (value.getValue(), juce::var (1));
    EXPECT_TRUE (commands.isUndoRedoInProgress()) << "until the undo's queued work has run";
    // The undo restores the value at once, but the flag drops only when the GUI queue is
    // processed, so both states are checked around this call.
    controller.processGuiQueue (1.0e9);
    EXPECT_FALSE (commands.isUndoRedoInProgress());

    // Redo is chosen from a newly shown menu, and runs through the same sequence: value first,
    // flag cleared by the queue.
    host.showPopupMenu();
    captured.lastChoice (4105);
    EXPECT_EQ (value.getValue(), juce::var (2));
    EXPECT_TRUE (commands.isUndoRedoInProgress());
    controller.processGuiQueue (1.0e9);
    EXPECT_FALSE (commands.isUndoRedoInProgress());
}

TEST_F (PopUpMenuHostTest, TheShownMenuClosesWithoutEffectOnceItsHostIsGone)
{
    // The framework's menu, shown inside a component rather than as a window of its own.
    juce::Component canvas;
    canvas.setSize (360, 420);
    juce::Point<int> target;
    // Starts at -1 so that a dismissal, which reports 0, can be told from a call-back that has not
    // run.
    int chosenId = -1;
    PopUpMenuHost::ScopedPresenter presenter ([&] (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                                                   std::function<void (int)> chosen)
    {
        // Keeps the position the host asked for before the next statement replaces it with one
        // inside the canvas.
        target = options.getTargetScreenArea().getPosition();
        // The menu is asynchronous and outlives this lambda's call, so the host's call-back is
        // copied into the inner lambda, while chosenId is a local of the test and can be held by
        // reference.
        menu.showMenuAsync (options.withParentComponent (&canvas).withTargetScreenArea ({ 10, 10, 0, 0 }),
                            [&chosenId, chosen] (int id) { chosenId = id; chosen (id); });
    });

    auto host = std::make_unique<TestHost> (&controller, true, false, true);
    host->showPopupMenu();
    // The host places its menu 5 pixels right of the mouse: with the pointer at (100, 40) the
    // target is (105, 40).
    EXPECT_EQ (target, juce::Desktop::getMousePosition() + juce::Point<int> (5, 0));
    // The menu becomes a child of the canvas, so a first child means that it is open. The
    // assertion also guards the access to child 0 below.
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return canvas.getNumChildComponents() > 0; }));
    MessageLoop::pumpFor (50);
    auto* menuWindow = canvas.getChildComponent (0);
    writeScreenshot (*menuWindow, "edit-menu");

    // The host goes first, so the dismissal runs its call-back with no host left to receive the
    // id.
    host.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return chosenId == 0; }));
}

namespace
{
    // A row that is both a tree item and a menu host, so that a selected item can itself receive
    // the paste, which it counts.
    struct PastingItem : public juce::TreeViewItem,
                         public PopUpMenuHost
    {
        explicit PastingItem (Controller* c) : PopUpMenuHost (c) {}
        bool mightContainSubItems() override { return true; }
        void paste() override { ++pastes; }
        int pastes = 0;
    };
}

TEST_F (PopUpMenuHostTest, PasteGoesToTheLastSelectedRowOfTheFocusedTree)
{
    PastingItem root (&controller);
    // The rows are allocated with new because addSubItem() hands them to the root, which deletes
    // them.
    auto* first = new PastingItem (&controller);
    auto* second = new PastingItem (&controller);
    root.addSubItem (first);
    root.addSubItem (second);

    juce::TreeView tree;
    tree.setRootItem (&root);
    tree.setMultiSelectEnabled (true);
    juce::Component inside, elsewhere;
    tree.addAndMakeVisible (inside);

    EXPECT_FALSE (PopUpMenuHost::pasteInto (nullptr)) << "no focus";
    EXPECT_FALSE (PopUpMenuHost::pasteInto (&tree)) << "nothing selected";

    first->setSelected (true, false);
    // Passing false as the second argument keeps the first row selected, so two rows compete for
    // the paste.
    second->setSelected (true, false);
    // Rows are selected by now, so this failure is due to the component lying outside the tree.
    EXPECT_FALSE (PopUpMenuHost::pasteInto (&elsewhere)) << "no tree";
    EXPECT_TRUE (PopUpMenuHost::pasteInto (&tree));
    EXPECT_TRUE (PopUpMenuHost::pasteInto (&inside)) << "a child of the tree has the focus";
    // Both successful calls went to the later selection: two pastes there and none in the first
    // row.
    EXPECT_EQ (second->pastes, 2);
    EXPECT_EQ (first->pastes, 0);

    tree.removeChildComponent (&inside);
    // The tree does not own its root item, which is a local here, so it is detached while both
    // still exist.
    tree.setRootItem (nullptr);
}
