/*
 * Changes the selection, the addresses and the locations on a second thread and checks that the
 * panel keeps its old state until the message thread runs. The work is finished before each check,
 * so only the hop is outstanding. The last test needs no second thread: it clicks in a property
 * panel and checks that the tree row still follows through its hop.
 */
#include "SceneWindowFixture.h"

#include "GUI/Components/PropertyPanels/AddressPropertyPanel.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/MultiBoolPropertyComponent.h"

#include <thread>

// The Scene panel beside engine threads (also run under ThreadSanitizer).

namespace
{
    class SceneWindowThreadsTest : public SceneWindowFixture
    {
    protected:
        // Runs the work to its end before returning, so captures by reference stay valid. The
        // calling thread is blocked meanwhile, so work that waited for the message thread would
        // hang here.
        static void onOtherThread (std::function<void()> work)
        {
            std::thread worker (std::move (work));
            worker.join();
        }
    };
}

TEST_F (SceneWindowThreadsTest, TheEditorFollowsASelectionAndADeletionElsewhereOnlyAfterTheHop)
{
    auto* shown = addAddress (1);
    bindNamespace (shown, { "fader" });
    showWindow();

    onOtherThread ([&] { controller.getSelector().selectAddress (shown); });
    EXPECT_EQ (window->getShownAddress(), nullptr) << "the editor waits for the message thread";
    drain();
    EXPECT_TRUE (editorIsBoundTo (shown));

    // Learnt addresses come and go on the controller thread.
    onOtherThread ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        controller.removeAddress (shown);
        delete shown;
    });
    added.clear();
    // The address is gone from the model, yet the editor keeps its controllers' state until the
    // drain.
    EXPECT_TRUE (editor().isEnabled());
    EXPECT_NE (editor().getCanvas().getValueMode(), 3);

    drain();
    EXPECT_TRUE (editorIsEmpty());
    settle (addressRows());
    EXPECT_EQ (addressPane().getRoot().findItemFor (shown), nullptr);
}

TEST_F (SceneWindowThreadsTest, AnAddressAndALocationAddedElsewhereReachThePanesOnlyAfterTheHop)
{
    showWindow();
    const int addressRowsBefore = addressPane().getRoot().getNumSubItems();
    added.push_back (std::make_unique<AddAddress> (&controller, 1));
    // The command has its address from construction on, so the pointer can be taken before
    // perform() puts it into the model.
    auto* learnt = added.back()->getAddress();
    // Ownership is released here because addLocation() is given the plain pointer.
    auto* location = factory.createLocation (2).release();

    onOtherThread ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        added.back()->perform();
        controller.addLocation (location, -1);
    });

    EXPECT_EQ (addressPane().getRoot().getNumSubItems(), addressRowsBefore);
    EXPECT_EQ (locationPane().getRoot().findItemShowing (location), nullptr);

    settle (addressRows());
    settle (locationRows());
    ASSERT_EQ (addressPane().getRoot().getNumSubItems(), addressRowsBefore + 1);
    EXPECT_EQ (dynamic_cast<ATBase*> (addressPane().getRoot().getSubItem (addressRowsBefore))->getAddress(), learnt);
    auto* row = locationPane().getRoot().findItemShowing (location);
    ASSERT_NE (row, nullptr);
    // The arriving location's row is selected without a click.
    EXPECT_TRUE (row->isSelected());
}

TEST_F (SceneWindowThreadsTest, AMuteToggledInThePropertyColumnIsOneStepAndReachesTheRowThroughTheHop)
{
    auto* muted = addAddress (2);
    showWindow();
    auto* row = paneRowOf (muted);
    ASSERT_NE (row, nullptr);

    // A second view of the same address, separate from the window, so the row can only learn of
    // the click through the model.
    AddressPropertyPanel properties (&controller, &gui);
    properties.setAddress (muted);
    properties.setBounds (0, 0, 400, 1400);
    auto* mute = dynamic_cast<MultiBoolPropertyComponent*> (rowNamed (properties.getPropertyPanel(), "Mute"));
    ASSERT_NE (mute, nullptr);

    clickButton (mute->getButton (1));
    // The click changes the model at once and makes its undo step, while the row's label is still
    // waiting.
    EXPECT_TRUE (muted->isMutedOut());
    EXPECT_EQ (stepsSinceShown(), 1);
    EXPECT_FALSE (row->getOutputMutedLabel().isVisible()) << "the row follows through its hop";

    drain();
    EXPECT_TRUE (row->getOutputMutedLabel().isVisible());

    undo();
    EXPECT_FALSE (muted->isMutedOut());
    EXPECT_FALSE (row->getOutputMutedLabel().isVisible());
    EXPECT_EQ (paneRowOf (muted), row) << "a value change rebuilds no rows";
}
