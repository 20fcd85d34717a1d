/*
 * Exercises a window that creates, saves, loads and deletes namespaces in a node tree, mostly by
 * clicking its buttons while a prompts object supplies the chosen files. File work and tree
 * updates finish some time after a click, so tests pump the message loop and drain the queues
 * until a condition holds, then assert it. Outcomes are read from the number of namespaces, the
 * undo steps, the console entries and the state of the rows and panes. Files are written to a
 * temporary folder that is deleted with the fixture.
 */
#include "NodeTreeFixture.h"
#include "ShellFixture.h"

#include "ConsoleEntry.h"
#include "GUI/Components/NodeDefinitionWindow/NamespaceWindow.h"

namespace
{
    class NamespaceWindowTest : public NodeTreeFixture
    {
    protected:
        NamespaceWindowTest()
        {
            // createTempFile only picks an unused name, so the directory itself still has to be
            // made.
            folder.createDirectory();
            window.setBounds (0, 0, 1200, 690);
            MessageLoop::pumpFor (20);
        }

        ~NamespaceWindowTest() override { folder.deleteRecursively(); }

        NodeDefinitionPanel& panel() { return window.getNodePanel(); }
        juce::TreeView& nodeTree()   { return panel().getTreeView(); }

        /** Selects the node's row alone, as a click does. */
        void selectRow (Node* node)
        {
            auto* item = panel().getRoot().findItemFor (node);
            // A fatal assertion in a helper leaves only the helper; the calling test carries on
            // and fails at its own checks.
            ASSERT_NE (item, nullptr);
            item->setSelected (true, true);
            drain();
        }

        /** The shown item of the node, found without opening any item. */
        juce::TreeViewItem* itemOfIn (Node* node)
        {
            // A std::function rather than a plain lambda, so that the body can call itself by
            // name.
            std::function<juce::TreeViewItem* (juce::TreeViewItem&)> find = [&] (juce::TreeViewItem& i) -> juce::TreeViewItem*
            {
                for (int k = 0; k < i.getNumSubItems(); ++k)
                {
                    auto* child = dynamic_cast<NodeTNode*> (i.getSubItem (k));

                    if (child != nullptr && child->getNode() == node)
                        return child;

                    // Children of a closed row are not searched, so a node below one gives null
                    // even though it is in the model.
                    if (auto* found = child != nullptr && child->isOpen() ? find (*child) : nullptr)
                        return found;
                }

                return nullptr;
            };

            return find (panel().getRoot());
        }

        bool isOpen (Node* node)
        {
            auto* item = panel().getRoot().findItemFor (node);
            // A node without a row counts as closed.
            return item != nullptr && item->isOpen();
        }

        int numNamespaces()
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            return model->getNumNodes();
        }

        void drainUntil (std::function<bool()> done)
        {
            // The condition is tested before each round, so nothing runs if it already holds.
            // After 100 rounds, at least half a second of pumping, it gives up without failing, so
            // callers assert the condition again themselves.
            for (int i = 0; i < 100 && ! done(); ++i)
            {
                drain();
                MessageLoop::pumpFor (5);
            }
        }

        bool hasErrorNaming (const juce::File& file)
        {
            // Other kinds of entry are ignored, and the message must contain the full path, not
            // just the file name.
            for (auto& entry : owner.consoleEntries)
                if (entry->kind == ConsoleEntry::error && entry->message.contains (file.getFullPathName()))
                    return true;

            return false;
        }

        // Folder and prompts are declared before the window, which is given the prompts and a
        // lambda that reads the folder. Members are destroyed in reverse order, so both outlive
        // it.
        juce::File folder { juce::File::createTempFile ("namespaces") };
        TestPrompts prompts;
        // The lambda supplies a path in the test folder. The round-trip test expects the save
        // prompt to suggest a file in that same folder.
        NamespaceWindow window { &controller, &gui, prompts, [this] { return folder.getChildFile ("Show.qel"); } };
    };
}

TEST (NamespaceSavePath, ANameWithoutExtensionGetsTheNamespaceExtension)
{
    const auto folder = juce::File::createTempFile ("savepath");
    folder.createDirectory();
    // This file has to exist on disk: a name without extension is kept when it already names a
    // file, while "Osc", which is not there, becomes "Osc.namespace".
    folder.getChildFile ("Existing").replaceWithText ("x");

    const struct { const char* chosen; const char* written; } cases[] = {
        { "Osc", "Osc.namespace" },
        { "Osc.namespace", "Osc.namespace" },
        { "Osc.xml", "Osc.xml" },
        { "Existing", "Existing" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (NodeDefinitionPanel::fileToWrite (folder.getChildFile (c.chosen)), folder.getChildFile (c.written))
            << c.chosen;

    // An empty choice stays empty instead of turning into a file that is only an extension.
    EXPECT_EQ (NodeDefinitionPanel::fileToWrite ({}), juce::File());
    folder.deleteRecursively();
}

TEST_F (NamespaceWindowTest, SaveThenLoadRoundTripsEveryNamespaceKind)
{
    for (auto* top : { osc, midi, dmx })
    {
        SCOPED_TRACE (top->getName());
        const int subNodes = top->getNumSubItems();
        // Read anew in each pass, because every earlier pass has left one more loaded namespace in
        // the model.
        const int namespacesBefore = numNamespaces();
        selectRow (top);

        // The choice has no extension, so the file to wait for is the one with ".namespace" added.
        prompts.fileToSave = folder.getChildFile (top->getName());
        panel().getSaveButton().triggerClick();
        MessageLoop::pumpFor (5);
        const auto written = folder.getChildFile (top->getName() + ".namespace");
        drainUntil ([&] { return written.existsAsFile(); });
        ASSERT_TRUE (written.existsAsFile());
        // The last recorded prompt holds the mode, title, file pattern and suggested path,
        // separated by bars. The suggestion already carries the extension.
        EXPECT_EQ (prompts.choosers.getReference (prompts.choosers.size() - 1),
                   "save|Choose namespace file to save|*.namespace|" + folder.getChildFile (top->getName() + ".namespace").getFullPathName());

        // Counted after the selection and the save, so the one step expected below belongs to the
        // load alone.
        const int stepsBefore = undoSteps();
        prompts.fileToOpen = written;
        panel().getLoadButton().triggerClick();
        MessageLoop::pumpFor (5);
        // Waits for any growth and then asserts exactly one more, so a file loaded twice by then
        // would fail.
        drainUntil ([&] { return numNamespaces() > namespacesBefore; });

        ASSERT_EQ (numNamespaces(), namespacesBefore + 1);
        EXPECT_EQ (undoSteps(), stepsBefore + 1);
        const juce::ScopedLock modelLock (controller.getModelLock());
        // A loaded namespace is added at the end. numNamespaces() takes the model lock again here,
        // which works because a juce::CriticalSection can be re-entered by the thread holding it.
        auto* read = model->getNode (numNamespaces() - 1);
        EXPECT_EQ (read->getNamespaceType(), top->getNamespaceType());
        EXPECT_EQ (read->getNumSubItems(), subNodes);
    }

    EXPECT_TRUE (owner.consoleEntries.empty());
}

TEST_F (NamespaceWindowTest, AWriteToAReadOnlyFolderIsAConsoleError)
{
    selectRow (osc);
    // Linux lets no one create files under /proc, not even root, so the write fails whatever user
    // runs the test.
    prompts.fileToSave = juce::File ("/proc/self/Osc");
    panel().getSaveButton().triggerClick();
    MessageLoop::pumpFor (5);
    drainUntil ([&] { return ! owner.consoleEntries.empty(); });

    // The error must name the file with its added extension, the path actually tried, and not the
    // one chosen.
    EXPECT_TRUE (hasErrorNaming (juce::File ("/proc/self/Osc.namespace")));
}

TEST_F (NamespaceWindowTest, ABadFileLoadsNothingAndSaysSo)
{
    const auto bad = folder.getChildFile ("Bad.namespace");
    const auto noRoot = folder.getChildFile ("Empty.namespace");
    bad.replaceWithText ("not a namespace");
    noRoot.replaceWithText ("<?xml version=\"1.0\"?>\n<Nodes/>");

    // Three ways to fail: text that is not XML, well-formed XML with no namespace in it, and a
    // file that does not exist.
    for (const auto& file : { bad, noRoot, folder.getChildFile ("Missing.namespace") })
    {
        SCOPED_TRACE (file.getFileName());
        const int namespacesBefore = numNamespaces(), stepsBefore = undoSteps();
        // Emptied for each file, so that the wait below ends on this file's error and not on an
        // earlier one.
        owner.consoleEntries.clear();

        prompts.fileToOpen = file;
        panel().getLoadButton().triggerClick();
        MessageLoop::pumpFor (5);
        drainUntil ([&] { return ! owner.consoleEntries.empty(); });

        EXPECT_EQ (numNamespaces(), namespacesBefore);
        EXPECT_EQ (undoSteps(), stepsBefore);
        EXPECT_TRUE (hasErrorNaming (file));
    }
}

TEST_F (NamespaceWindowTest, OpennessAfterARemovalByUndoIsTheTreesOwn)
{
    selectRow (a);
    panel().getCreateButton().triggerClick();
    // The button adds a child to the selected node, which had one before.
    drainUntil ([&] { return a->getNumSubItems() == 2; });
    MessageLoop::pumpFor (5);
    drain();
    ASSERT_EQ (a->getNumSubItems(), 2);
    ASSERT_TRUE (isOpen (osc));

    // The parent row is selected and open, its new child shown.
    auto* parent = itemOfIn (a);
    ASSERT_NE (parent, nullptr);
    EXPECT_TRUE (parent->isSelected());
    EXPECT_TRUE (parent->isOpen());
    EXPECT_EQ (parent->getNumSubItems(), 2);

    // The user closes the namespace, then undoes the new node.
    panel().getRoot().findItemFor (osc)->setOpen (false);
    // One row is closed and another opened, so an undo that reopened everything or closed
    // everything would be caught either way.
    panel().getRoot().findItemFor (midi)->setOpen (true);
    drain();
    controller.getCommandManager().undo();
    drainUntil ([&] { return a->getNumSubItems() == 1; });
    MessageLoop::pumpFor (20);
    drain();

    ASSERT_EQ (a->getNumSubItems(), 1);
    // This lookup opens nothing, so it cannot disturb the openness being checked.
    auto* oscItem = itemOfIn (osc);
    auto* midiItem = itemOfIn (midi);
    ASSERT_NE (oscItem, nullptr);
    ASSERT_NE (midiItem, nullptr);
    EXPECT_FALSE (oscItem->isOpen());
    EXPECT_TRUE (midiItem->isOpen());
}

TEST_F (NamespaceWindowTest, ButtonsAndPanesFollowTheSelection)
{
    auto& deleteButton = panel().getDeleteButton();
    EXPECT_FALSE (deleteButton.isEnabled());
    EXPECT_FALSE (window.getTypeTagPanel().isEnabled());
    EXPECT_FALSE (window.getEditor().isEnabled());

    selectRow (b);
    EXPECT_TRUE (deleteButton.isEnabled());
    EXPECT_TRUE (window.getTypeTagPanel().isEnabled());
    EXPECT_EQ (window.getTypeTagPanel().getNode(), b);
    EXPECT_TRUE (window.getEditor().isEnabled());

    const int stepsBefore = undoSteps();
    deleteButton.triggerClick();
    // The deleted node was the only child, so its parent ends up with none.
    drainUntil ([&] { return a->getNumSubItems() == 0; });
    MessageLoop::pumpFor (5);
    drain();

    EXPECT_EQ (a->getNumSubItems(), 0);
    EXPECT_EQ (undoSteps(), stepsBefore + 1);
    EXPECT_FALSE (deleteButton.isEnabled());
    EXPECT_FALSE (window.getTypeTagPanel().isEnabled());
    EXPECT_EQ (window.getTypeTagPanel().getNode(), nullptr);
    EXPECT_FALSE (window.getEditor().isEnabled());

    // Save without a selected node asks nothing.
    panel().getSaveButton().triggerClick();
    // Nothing in this test has opened a file chooser before, so an empty list shows that the click
    // asked nothing.
    EXPECT_TRUE (prompts.choosers.isEmpty());
}

TEST_F (NamespaceWindowTest, NewShowsOnePickerWhoseButtonsAddANamespace)
{
    RecordingDialogs dialogs;

    // The same number serves as the button to press, the namespace type expected and, since the
    // loop counts 1, 2, 3, the number of dialogs that have ended so far.
    for (int kind : { 1, 2, 3 })
    {
        SCOPED_TRACE (kind);
        const int before = numNamespaces();
        panel().getNewButton().triggerClick();
        MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 2000);
        auto* picker = panel().getCreationPicker();
        ASSERT_NE (picker, nullptr);
        EXPECT_EQ (picker->getBounds().getWidth(), 200);
        picker->getButton (kind).triggerClick();
        MessageLoop::pumpFor (5);
        ASSERT_TRUE (dialogs.waitUntilEnded ((size_t) kind));
        drainUntil ([&] { return numNamespaces() == before + 1; });

        EXPECT_EQ (numNamespaces(), before + 1);
        const juce::ScopedLock modelLock (controller.getModelLock());
        // The count taken before the click is also the index of the namespace added at the end.
        EXPECT_EQ (model->getNode (before)->getNamespaceType(), kind);
    }

    EXPECT_EQ (dialogs.titles, juce::StringArray ({ "New...", "New...", "New..." }));
    EXPECT_EQ (dialogs.resultCodes(), std::vector<int> (3, (int) PickerDialog::applied));
}

TEST_F (NamespaceWindowTest, TouchModeMovesTheScrollBarLeftAndDoublesTheButtons)
{
    using R = juce::Rectangle<int>;
    // Touch mode doubles the bar's width and the buttons' height from 25 to 50. The buttons keep
    // their bottom edge, 349 + 25 = 324 + 50 = 374, so the tree loses 25 in height. The tree
    // starts 8 to the left of its free area in both modes: at -8 with the bar on the right, and at
    // 50 - 8 = 42 with the bar on the left.
    const struct { bool touch; R tree, bar, newButton, saveButton; } cases[] = {
        { false, { -8, 27, 373, 322 }, { 365, 27, 25, 322 }, { 0, 349, 78, 25 }, { 312, 349, 81, 25 } },
        { true,  { 42, 27, 348, 297 }, { 0, 27, 50, 297 },   { 0, 324, 78, 50 }, { 312, 324, 81, 50 } },
    };

    // The rectangles above hold for this panel size only, so a different size stops the test here.
    ASSERT_EQ (panel().getBounds(), R (0, 1, 390, 440));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.touch);
        settings.getMouseTouchSwitchValue().setValue (c.touch);
        // Lays the panel out at once, without waiting for a change message from the setting, which
        // a juce::Value delivers asynchronously.
        panel().resized();
        EXPECT_EQ (nodeTree().getBounds(), c.tree);
        EXPECT_EQ (panel().getScrollBar().getBounds(), c.bar);
        EXPECT_EQ (panel().getNewButton().getBounds(), c.newButton);
        EXPECT_EQ (panel().getSaveButton().getBounds(), c.saveButton);
    }
}

TEST_F (NamespaceWindowTest, Screenshots)
{
    for (auto* node : { b, d })
    {
        selectRow (node);
        window.getTypeTagPanel().getCreateStringButton().triggerClick();
        drainUntil ([node] { return node->getNumTypeTagStrings() == 1; });
    }

    // The pane shows the node selected last, so its single string has to appear as a row before
    // the picture is taken.
    drainUntil ([this] { return window.getTypeTagPanel().getRoot().getNumSubItems() == 1; });
    MessageLoop::pumpFor (50);
    drain();

    // On the main window's background, as the user sees it.
    auto shoot = [this] (const juce::String& name)
    {
        writeScreenshotOn (window, lookAndFeel.findColour (juce::ResizableWindow::backgroundColourId), name);
    };

    shoot ("namespace-window-arrange");
    window.getEditor().setEditMode (1);
    // Lays the editor out for the mode just set, before the second picture.
    window.getEditor().resized();
    MessageLoop::pumpFor (50);
    drain();
    shoot ("namespace-window-play");
}
