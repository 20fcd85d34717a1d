#include "MatrixWindowFixture.h"

#include <thread>

namespace
{
    class MatrixWindowThreadsTest : public MatrixWindowFixture
    {
    protected:
        MatrixWindowThreadsTest() { settings.getEnableFeedbackDetectionValue() = false; }

        AddressInstance* addOnThread (const juce::String& name, int index)
        {
            AddressInstance* added = nullptr;
            auto* tts = signature ("f", x);

            std::thread controllerThread ([&]
            {
                const juce::ScopedLock modelLock (controller.getModelLock());
                added = new AddressInstance (address, x, tts, name, &controller, AddressInstance::sourceSide);
                address->addAddressInstance (added);
                matrix->insertSourceInstance (added, index);
            });
            controllerThread.join();
            return added;
        }
    };
}

//==============================================================================
// A source removed and another added on the controller thread, all queued before the
// message thread runs: the removal closes the root, the add finds it closed, and the
// refresh reopens it listing the new source once, with the openness it had.
TEST_F (MatrixWindowThreadsTest, ASourceAddedWhileTheRootIsClosedShowsOnceTheRootReopens)
{
    auto& w = makeWindow();
    MatrixWindow::setRowOpen (*windowItem (Side::sourceSide, in2), false);
    settleWindow();

    std::thread controllerThread ([this]
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        controller.getCommandManager().push (std::make_unique<DeAssignAI> (&controller, in1, matrix));
    });
    controllerThread.join();
    auto* added = addOnThread ("In4", 1);

    EXPECT_EQ (windowNames (Side::sourceSide), juce::StringArray ({ "In1", "In2", "In3" })) << "nothing before the drain";
    settleWindow();

    EXPECT_EQ (windowNames (Side::sourceSide), juce::StringArray ({ "In2", "In4", "In3" }));
    EXPECT_FALSE (windowItem (Side::sourceSide, in2)->isOpen());
    EXPECT_EQ (w.getCellPanel().getCell (0, 1)->getSourceInstance(), added);

    // Added while the root stands open: one row, at the matrix's index.
    addOnThread ("In5", 0);
    settleWindow();
    EXPECT_EQ (windowNames (Side::sourceSide), juce::StringArray ({ "In5", "In2", "In4", "In3" }));
}

// Values written on a routing thread reach the window's cells only when the message
// thread drains.
TEST_F (MatrixWindowThreadsTest, ValuesFromARoutingThreadReachTheCellsOnlyAfterTheDrain)
{
    auto& w = makeWindow();
    auto& first = *w.getCellPanel().getCell (0, 0);   // In1 x Out1
    ASSERT_EQ (first.getSourceInstance(), in1);
    auto* point = first.getIndexPoint();
    ASSERT_NE (point, nullptr);
    const auto textBefore = first.getActivityLed().getText();
    auto* tti = in1->getTypeTagInstance (0);

    std::thread routing ([&]
    {
        for (int i = 1; i <= 1000; ++i)
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            tti->setMessageValue ((double) i / 1000);
        }

        const juce::ScopedLock modelLock (controller.getModelLock());
        point->setCellValue (1);
    });
    routing.join();

    EXPECT_EQ (first.getActivityLed().getText(), textBefore);
    EXPECT_EQ ((double) first.getValueChanger().getValueObject().getValue(), 0.0);

    drain();
    EXPECT_EQ (first.getActivityLed().getText(), juce::String (1.0, 3));
    EXPECT_EQ ((double) first.getValueChanger().getValueObject().getValue(), 1.0);
}
