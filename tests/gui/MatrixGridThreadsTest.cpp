#include "MatrixGridFixture.h"

#include "GUI/ViewHop.h"

#include <thread>

namespace
{
    class MatrixGridThreadsTest : public MatrixGridFixture
    {
    protected:
        MatrixGridThreadsTest()
        {
            settings.getEnableFeedbackDetectionValue() = false;
            sourceItem (1)->setOpen (false);
            destinationItem (1)->setOpen (false);
            settle();
            updateGrid();
        }

        juce::StringArray sourceNames()
        {
            juce::StringArray names;

            for (int i = 0; i < sourceRoot->getNumSubItems(); ++i)
                if (auto* instance = sourceItem (i)->getInstance())
                    names.add (instance->getName());

            return names;
        }
    };
}

//==============================================================================
// A routing thread floods In1 with values and writes a cell's weight: nothing on screen
// changes until the message thread drains, each cell and row queues one hop however many
// values came, and all of them end on the last value.
TEST_F (MatrixGridThreadsTest, ValuesFromARoutingThreadReachCellsAndRowsOnlyAfterTheDrainOneHopEach)
{
    auto& first = *panel->getCell (0, 0);    // In1 x Out1
    auto& second = *panel->getCell (2, 0);   // In1 x Out3
    auto* row = sourceRow (0);
    ASSERT_NE (row, nullptr);
    ASSERT_NE (row->getActivityLed(), nullptr);
    ASSERT_EQ (controller.getGuiQueueSize(), 0);
    const auto textBefore = first.getActivityLed().getText();

    constexpr int writes = 5000;
    auto* tti = in1->getTypeTagInstance (0);
    auto* point = first.getIndexPoint();

    std::thread routing ([&]
    {
        for (int i = 1; i <= writes; ++i)
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            tti->setMessageValue ((double) i / writes);
        }

        const juce::ScopedLock modelLock (controller.getModelLock());
        point->setCellValue (1);
    });
    routing.join();

    EXPECT_EQ (first.getActivityLed().getText(), textBefore) << "no component touched on the routing thread";
    EXPECT_EQ (row->getActivityLed()->getText(), textBefore);
    EXPECT_EQ ((double) first.getValueChanger().getValueObject().getValue(), 0.0);
    // The weight makes the matrix send to Out1, whose row shows it too.
    EXPECT_LE (controller.getGuiQueueSize(), 5) << "two cell LEDs, the cell's weight, In1's and Out1's rows";

    drain();
    const auto last = juce::String (1.0, 3);
    EXPECT_EQ (first.getActivityLed().getText(), last);
    EXPECT_EQ (second.getActivityLed().getText(), last);
    EXPECT_EQ (row->getActivityLed()->getText(), last);
    EXPECT_EQ ((double) first.getValueChanger().getValueObject().getValue(), 1.0);
    EXPECT_EQ (panel->getCell (0, 2)->getActivityLed().getText(), textBefore) << "In3's cells saw nothing";
}

//==============================================================================
// The window's order of events when a source arrives while a removal has closed the
// root: the add is queued, the root is closed when it runs, and the reopen lists the
// matrix's sources, the new one once.
TEST_F (MatrixGridThreadsTest, ASourceAddedOnTheControllerThreadWhileTheRootIsClosedShowsOnceOnReopen)
{
    AddressInstance* added = nullptr;
    auto* tts = signature ("f", x);

    std::thread controllerThread ([&]
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        added = new AddressInstance (address, x, tts, "In4", &controller, AddressInstance::sourceSide);
        address->addAddressInstance (added);
        matrix->insertSourceInstance (added, 1);

        // What the window's listener posts: the new row, added at the matrix's index.
        ViewHop::post (controller, juce::Component::SafePointer<juce::TreeView> (&sourceTree),
                       [this, added] (juce::TreeView&)
                       {
                           sourceRoot->add (MatrixAITreeViewAI::create (matrix, added, &controller, &gui, 1), 1);
                       });
    });
    controllerThread.join();

    sourceRoot->setOpen (false);   // a removal's rebuild closed it meanwhile
    drain();
    EXPECT_EQ (sourceRoot->getNumSubItems(), 0);

    sourceRoot->setOpen (true);
    settle();
    EXPECT_EQ (sourceNames(), juce::StringArray ({ "In1", "In4", "In2", "In3" }));

    updateGrid();
    EXPECT_EQ (panel->getCell (0, 1)->getSourceInstance(), added);
    EXPECT_EQ (panel->getCell (0, 2)->getSourceInstance(), in2);
}
