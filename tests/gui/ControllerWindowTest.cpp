/*
 * Checks the controller window on the message thread: its layout, its scroll positions, its value
 * mode and how it follows the model. Most tests set the visibility flag, open the window with
 * showEditor(), act on a button or on the model, and let settleEditor() finish the rebuild before
 * they compare both trees. Changes to the model are made under the model lock. State that outlives
 * a window, such as the mode and the visibility flag, sits in the entity, so a test can replace
 * the window and find that state again.
 */
#include "ControllerWindowFixture.h"

namespace
{
    using ControllerWindowTest = ControllerWindowFixture;

    // getBoundsInParent() applies the component's transform, so a turned tree reports the
    // rectangle it covers after the turn; getBounds() would give the one before it.
    juce::Rectangle<int> onScreen (juce::Component& c) { return c.getBoundsInParent(); }
}

TEST (ControllerWindowSnap, TheScrollBarComesToRestAtMultiplesOfTheStep)
{
    struct Case { double start; int cell; bool touch; int resting; };

    // The start is rounded to a whole pixel and then taken down to a multiple of the step. With
    // cell 50 the step is 25: 74.4 becomes 74 and rests at 50, while 74.6 becomes 75 and stays
    // there. With touch the step is the whole cell, so 37 falls to 0. A cell of 1 still needs a
    // step of 1, as half of it in whole numbers would be 0.
    for (const auto& c : { Case { 0.0, 50, false, 0 },   Case { 24.4, 50, false, 0 },  Case { 24.6, 50, false, 25 },
                           Case { 37.0, 50, false, 25 }, Case { 74.4, 50, false, 50 }, Case { 74.6, 50, false, 75 }, Case { 37.0, 50, true, 0 },
                           Case { 99.6, 50, true, 100 }, Case { 130.0, 40, false, 120 }, Case { 7.0, 1, false, 7 } })
    {
        SCOPED_TRACE (juce::String (c.start) + " cell " + juce::String (c.cell) + (c.touch ? " touch" : ""));
        EXPECT_EQ (ControllerWindow::snappedScrollStart (c.start, ControllerWindow::stepFor (c.cell, c.touch)), c.resting);
    }
}

// Dragging the window's bar moves the columns and the label strip together, to rest at
// multiples of half a cell, or of a cell with the touch switch.
TEST_F (ControllerWindowTest, TheColumnsAndLabelsComeToRestTogetherAtMultiplesOfTheStep)
{
    struct Case { bool touch; double dragTo; int resting; };

    // Without touch 80 lies between 75 and 100 and rests at 75; with touch 120 lies between 100
    // and 150 and rests at 100.
    for (const auto& c : { Case { false, 37.0, 25 }, Case { false, 80.0, 75 }, Case { true, 37.0, 0 }, Case { true, 120.0, 100 } })
    {
        SCOPED_TRACE (juce::String (c.dragTo) + (c.touch ? " touch" : ""));
        settings.getMouseTouchSwitchValue().setValue (c.touch);
        showEditor (500, 600);
        auto& bar = editor->getScrollBar();
        // A bar with less travel than dragTo would clamp the drag, and the resting place would
        // then say nothing about the step.
        ASSERT_GT (bar.getMaximumRangeLimit() - bar.getCurrentRangeSize(), c.dragTo) << "the columns overflow the window";

        // The synchronous notification reaches the bar's listeners within this call; the short
        // pump runs what they may have posted.
        bar.setCurrentRangeStart (c.dragTo, juce::sendNotificationSync);
        MessageLoop::pumpFor (20);

        // The trees are turned, so a sideways move on the screen is a vertical one in their
        // viewports: Y carries the scroll position and X stays 0.
        EXPECT_EQ (editor->getValueTree().getViewport()->getViewPositionY(), c.resting);
        EXPECT_EQ (editor->getLabelTree().getViewport()->getViewPositionY(), c.resting);
        EXPECT_EQ (editor->getValueTree().getViewport()->getViewPositionX(), 0);
        EXPECT_EQ (juce::roundToInt (bar.getCurrentRangeStart()), c.resting);
    }
}

// Turned a quarter turn, the label tree is the strip along the top and the value tree
// the columns below it down to the button row; the button row fits the window.
TEST_F (ControllerWindowTest, TheTurnedTreesAndTheButtonRowFillTheWindow)
{
    struct Case { bool touch; int width, height; };

    for (const auto& c : { Case { false, 900, 600 }, Case { true, 900, 600 }, Case { false, 1200, 480 } })
    {
        SCOPED_TRACE (juce::String (c.width) + (c.touch ? " touch" : ""));
        settings.getMouseTouchSwitchValue().setValue (c.touch);
        showEditor (c.width, c.height);
        const int C = cell(), S = c.touch ? C : C / 2;
        // With a cell of 50, a window of 900 by 600 without touch has S = 25, h = 900 - 100 - 25 =
        // 775 and l = 600 - 25 - 50 = 525. Touch makes S 50, which gives h = 750 and l = 500.
        const int h = c.width - 2 * C - S, l = c.height - S - C;

        // Each rectangle is relative to the component's direct parent, not to the window.
        EXPECT_EQ (onScreen (editor->getLabelTree()), juce::Rectangle<int> (0, 0, h, C));
        EXPECT_EQ (onScreen (editor->getValueTree()), juce::Rectangle<int> (0, 0, h, l));
        EXPECT_EQ (editor->getScrollBar().getBounds().getY(), l);
        EXPECT_EQ (editor->getScrollBar().getHeight(), S);

        juce::Component* previous = &editor->getScrollBar();

        for (auto* b : std::initializer_list<juce::Component*> { &editor->getCurrentButton(), &editor->getOffsetButton(),
                                                                 &editor->getAllButton(), &editor->getSelectedButton() })
        {
            EXPECT_TRUE (editor->getLocalBounds().contains (b->getBounds())) << b->getName();
            // The walk starts at the scroll bar and goes from left to right. getRight() is the
            // first pixel past a component, so neighbours may touch but not overlap.
            EXPECT_GE (b->getX(), previous->getRight()) << b->getName();
            previous = b;
        }

        // The quarter turn swaps the axes: the width of an item in the tree is its height on the
        // screen.
        EXPECT_EQ (editor->getValueRoot().getItemWidth(), l) << "a strip is as long as the columns are high";
        EXPECT_TRUE (editor->getScrollBar().isAlwaysOnTop());
        EXPECT_FALSE (editor->getValueTree().getViewport()->getHorizontalScrollBar().isVisible())
            << "the content is wider than a row: no bar across the columns";
        EXPECT_FALSE (editor->getValueTree().getViewport()->getVerticalScrollBar().isVisible());
    }
}

// The mode goes into the entity and to every strip: Current shows the source-side
// instances, Offset the destination-side ones; a new window starts in the entity's mode.
TEST_F (ControllerWindowTest, TheValueModeReachesEveryStripAndStaysWithTheEntity)
{
    setShowAll (true);
    showEditor();
    // Taken before the first click, so the comparison after the loop covers each mode change.
    const int steps = undoSteps();
    ASSERT_EQ (entity->getSelectedValue(), 1) << "a new entity shows offsets";
    ASSERT_EQ (stripsShown(), (juce::Array<Address*> { first, second, third }));

    // The sides are compared as text, because sidesShownBy() turns the direction of an instance
    // into its number.
    const juce::String source (static_cast<int> (AddressInstance::sourceSide));
    const juce::String destination (static_cast<int> (AddressInstance::destinationSide));

    for (auto* a : { first, second, third })
        EXPECT_EQ (sidesShownBy (a), juce::StringArray (destination)) << a->getName();

    struct Case { juce::Button* click; int mode; juce::String side; };

    // Offset is clicked twice in a row to show that a click on the active mode does not switch it
    // off. The last click leaves mode 0, which the new strip and the new window below depend on.
    for (const auto& c : { Case { &editor->getCurrentButton(), 0, source }, Case { &editor->getOffsetButton(), 1, destination },
                           Case { &editor->getOffsetButton(), 1, destination }, Case { &editor->getCurrentButton(), 0, source } })
    {
        SCOPED_TRACE (c.click->getButtonText());
        clickButton (*c.click);
        settleEditor();

        EXPECT_EQ (entity->getSelectedValue(), c.mode);
        EXPECT_EQ (editor->getCurrentButton().getToggleState(), c.mode == 0);
        EXPECT_EQ (editor->getOffsetButton().getToggleState(), c.mode == 1);

        for (auto* a : { first, second, third })
        {
            EXPECT_EQ (stateOf (a)->getSelectedValue(), c.mode) << a->getName();
            EXPECT_EQ (sidesShownBy (a), juce::StringArray (c.side)) << a->getName();
        }
    }

    EXPECT_EQ (undoSteps(), steps) << "the mode is no undo step";

    // This address joins after the last click, so its strip has to take the mode when it is made
    // and not from a button.
    auto* fourth = addAddress (1);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        fourth->setNode (first->getNode(), false);
    }
    settleEditor();
    ASSERT_EQ (stripsShown(), (juce::Array<Address*> { first, second, third, fourth }));
    EXPECT_EQ (sidesShownBy (fourth), juce::StringArray (source)) << "a new strip shows the window's mode";

    showEditor();
    EXPECT_TRUE (editor->getCurrentButton().getToggleState());
    EXPECT_FALSE (editor->getOffsetButton().getToggleState());
    EXPECT_EQ (sidesShownBy (third), juce::StringArray (source));
}

// "All" and "Selected" set the entity's flag; its notice, and a strip's Visible switch,
// rebuild both trees, which with "Selected" leave hidden strips out.
TEST_F (ControllerWindowTest, VisibilityAndAHiddenStripRebuildBothTrees)
{
    setShowAll (true);
    showEditor();
    ASSERT_TRUE (editor->getAllButton().getToggleState());

    const juce::Array<Address*> all { first, second, third }, chosen { first, third };
    struct Case { const char* what; std::function<void()> act; bool showAll; juce::Array<Address*> shown; };

    // The cases build on one another and must keep their order: second stays hidden from the first
    // case on, which is why Selected leaves first and third, and hiding first at the end leaves
    // third alone. The rows are looked up inside the lambdas, when a case runs, because the
    // rebuild of an earlier case may have replaced them.
    const Case cases[] = {
        { "second hidden, all shown", [&] { clickButton (editorLabelRowOf (second)->getVisibleButton()); }, true, all },
        { "Selected",                 [&] { clickButton (editor->getSelectedButton()); },            false, chosen },
        { "All while on",             [&] { clickButton (editor->getAllButton()); },                 true, all },
        { "All again",                [&] { clickButton (editor->getAllButton()); },                 true, all },
        { "Selected again",           [&] { clickButton (editor->getSelectedButton()); },            false, chosen },
        { "first hidden",             [&] { clickButton (editorLabelRowOf (first)->getVisibleButton()); }, false, { third } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.act();
        settleEditor();
        EXPECT_EQ (static_cast<bool> (entity->getShowAllValue().getValue()), c.showAll);
        EXPECT_EQ (editor->getAllButton().getToggleState(), c.showAll);
        EXPECT_EQ (editor->getSelectedButton().getToggleState(), ! c.showAll);
        EXPECT_EQ (stripsShown(), c.shown);
        EXPECT_EQ (labelsShown(), c.shown);
    }
}

// Removing an address, or a string its instances use, rebuilds both trees.
TEST_F (ControllerWindowTest, AnAddressOrStringRemovedFromTheModelRebuildsBothTrees)
{
    setShowAll (true);
    showEditor();
    {
        const juce::ScopedLock sl (controller.getModelLock());
        // The address leaves the model before it is deleted, and both happen under one hold of the
        // lock, so no other holder of the lock finds a deleted address in the model.
        controller.removeAddress (second);
        delete second;
    }
    added.clear();
    settleEditor();
    EXPECT_EQ (stripsShown(), (juce::Array<Address*> { first, third }));
    EXPECT_EQ (labelsShown(), (juce::Array<Address*> { first, third }));

    // Makes sure there is an instance to lose; without it the empty list below could pass for the
    // wrong reason.
    ASSERT_EQ (sidesShownBy (first).size(), 1);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        controller.removeTypeTagString (level, true);
    }
    settleEditor();
    EXPECT_EQ (sidesShownBy (first), juce::StringArray()) << "the string's instances are gone";
    // The strip belongs to the address and not to its instances, so it stays when they go.
    EXPECT_EQ (stripsShown(), (juce::Array<Address*> { first, third }));
}

// A window whose entity is deleted answers null and rebuilds nothing more.
TEST_F (ControllerWindowTest, AWindowOfADeletedEntityAnswersNullAndStaysInert)
{
    setShowAll (true);
    showEditor();
    ASSERT_EQ (editor->getMappingEntity(), entity);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        controller.removeMappingEntity (entity);
        delete entity;
    }
    // The fixture's member would otherwise keep pointing at the deleted entity.
    entity = nullptr;

    // Asked before any message is pumped: the window has to know of the deletion at once, not
    // after a rebuild.
    EXPECT_EQ (editor->getMappingEntity(), nullptr);
    // A new address, the mode and the visibility flag are the triggers that rebuild the trees in
    // the other tests. Here the three old items must stay, and the fourth address gets none.
    addAddress (1);
    clickButton (editor->getCurrentButton());
    clickButton (editor->getSelectedButton());
    settleEditor();
    EXPECT_EQ (editor->getMappingEntity(), nullptr);
    EXPECT_EQ (editor->getValueRoot().getNumSubItems(), 3) << "no refresh runs for a deleted entity";
}

// Three strips, the second hidden while only chosen strips show, in either value mode,
// which a new window's strips are built in from the start.
TEST_F (ControllerWindowTest, Screenshots)
{
    hide (second);
    setShowAll (false);
    {
        // The sides told apart: a quarter received, three quarters set.
        const juce::ScopedLock sl (controller.getModelLock());

        for (auto* a : { first, third })
            for (int i = 0; i < a->getNumAddressInstances(); ++i)
                if (auto* tag = a->getAddressInstance (i)->getTypeTagInstance (0))
                {
                    if (a->getAddressInstance (i)->getDirection() == AddressInstance::sourceSide)
                        tag->setMessageValue (0.25);
                    else
                        tag->setValue (0.75, false);
                }
    }

    for (const int mode : { 0, 1 })
    {
        {
            const juce::ScopedLock sl (controller.getModelLock());
            // The mode is set before the window exists, so no button takes part in choosing the
            // side.
            entity->setSelectedValue (mode);
        }
        showEditor (900, 560);
        ASSERT_EQ (stripsShown(), (juce::Array<Address*> { first, third }));

        for (auto* a : { first, third })
        {
            const auto side = mode == 0 ? AddressInstance::sourceSide : AddressInstance::destinationSide;
            ASSERT_EQ (sidesShownBy (a), juce::StringArray (juce::String (static_cast<int> (side)))) << a->getName();
            auto& instances = editorRowOf (a)->getInstanceTree();
            // The tree puts its own wrapper around the component of a row. The child's bounds
            // inside that wrapper show an indent as an X above 0.
            auto* wrapper = instances.getItemComponent (instances.getItemOnRow (0));
            ASSERT_TRUE (wrapper != nullptr && wrapper->getNumChildComponents() > 0);
            const auto shown = wrapper->getChildComponent (0)->getBoundsInParent();
            EXPECT_EQ (shown.getX(), 0) << "instance rows are not indented";
            EXPECT_LE (shown.getRight(), instances.getWidth()) << "nor cut off at the strip's edge";
        }

        ::writeScreenshot (*editor, mode == 0 ? "controller-window-current" : "controller-window-offset");
    }
}
