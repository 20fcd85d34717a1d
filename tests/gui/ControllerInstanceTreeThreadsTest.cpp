/*
 * Changes the model from a second thread and checks that the instance rows keep their old look
 * until the work queued for the message thread has run. Both tests show the rows, make a change
 * through a helper that waits for its thread to finish, compare the display with the old state,
 * then call drain() or settle() and compare it with the new one.
 */
#include "ControllerInstanceTreeFixture.h"

#include "GUI/Components/CommonComponents/ControllerComponents/NumericalController.h"

#include <thread>

namespace
{
    class ControllerInstanceTreeThreadsTest : public ControllerInstanceTreeFixture
    {
    protected:
        /** As the controller thread changes the model: under the model lock. */
        void onControllerThread (std::function<void()> change)
        {
            std::thread writer ([this, &change]
            {
                const juce::ScopedLock modelLock (controller.getModelLock());
                change();
            });
            // Joined before returning, so the change is complete when the checks start, and
            // change, captured by reference, outlives the thread.
            writer.join();
        }

        double shownValue (int rowIndex)
        {
            auto* bars = dynamic_cast<NumericalController*> (row (rowIndex)->getControllers().getController (0));
            // The result -1.0 marks a first controller that is not numerical; no check expects
            // that value.
            return bars != nullptr
                       ? static_cast<double> (bars->getValueComponent().getValueChanger().getValueObject().getValue())
                       : -1.0;
        }
    };
}

TEST_F (ControllerInstanceTreeThreadsTest, AnInstanceValueFromTheControllerThreadShowsOnlyAfterTheHop)
{
    stripState().setSelectedValue (1);
    show();
    ASSERT_EQ (shownRows(), juce::StringArray ({ "Out1:2", "Out2:2" }));
    ASSERT_EQ (shownValue (0), 0.0);

    onControllerThread ([this] { out1->getTypeTagInstance (0)->setValue (0.75, false); });

    EXPECT_EQ (shownValue (0), 0.0) << "no widget touched off the message thread";
    drain();
    EXPECT_EQ (shownValue (0), 0.75);
    EXPECT_EQ (shownValue (1), 0.0);
    EXPECT_EQ (undoSteps(), 0) << "a model write is no user edit";
}

TEST_F (ControllerInstanceTreeThreadsTest, AnInstanceAddedOnTheControllerThreadRebuildsTheRowsOnlyAfterTheHop)
{
    stripState().setSelectedValue (1);
    show();
    // Turns null when the item is deleted, so the rebuild can be detected without touching a dead
    // item.
    const juce::WeakReference<EditTreeBase> firstRow (item (0));

    onControllerThread ([this] { named (makeInstance (signature, AddressInstance::destinationSide), "Out3"); });

    EXPECT_EQ (firstRow.get(), item (0)) << "no item deleted off the message thread";
    EXPECT_EQ (shownRows(), juce::StringArray ({ "Out1:2", "Out2:2" }));
    settle();
    EXPECT_EQ (firstRow.get(), nullptr);
    EXPECT_EQ (shownRows(), juce::StringArray ({ "Out1:2", "Out2:2", "Out3:2" }));
    ASSERT_NE (row (2), nullptr);

    // An instance deleted on the controller thread: its item and row let go there, the
    // rows are built again without it in the hops.
    onControllerThread ([this] { address->removeAddressInstance (out2); delete out2; });
    EXPECT_EQ (item (1)->getInstance(), nullptr);
    // The count stays at three until the hop: the item has lost its instance but still has its
    // place under the root.
    EXPECT_EQ (instanceRoot->getNumSubItems(), 3);
    settle();
    EXPECT_EQ (shownRows(), juce::StringArray ({ "Out1:2", "Out3:2" }));
}
