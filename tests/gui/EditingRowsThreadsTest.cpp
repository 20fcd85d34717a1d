#include "EditingRowsFixture.h"

#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"

#include <thread>

namespace
{
    using EditingRowsThreadsTest = EditingRowsFixture;
}

// A type-tag editing lane taken out on another thread under the model lock takes its row
// with it only after the hop.
TEST_F (EditingRowsThreadsTest, ATypeTagLaneRemovedElsewhereTakesItsRowAfterTheHop)
{
    auto rows = openAllRows();
    ASSERT_EQ (rows.size(), 6);
    auto* ttsLane = dynamic_cast<TtsEditingLane*> (clipLane->getEditingLane (0));
    ASSERT_NE (ttsLane, nullptr);
    auto* gone = ttsLane->getTypeTagEditingLane (1);

    std::thread ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        gone->markDeleted();
        ttsLane->removeTypeTagEditingLane (gone);
    }).join();

    EXPECT_EQ (window->getLaneRoot().getSubItem (0)->getSubItem (0)->getNumSubItems(), 3) << "no row touched there";
    settle();
    EXPECT_EQ (window->getLaneRoot().getSubItem (0)->getSubItem (0)->getNumSubItems(), 2);
    std::unique_ptr<TypeTagEditingLane> removed (gone);   // out of the model: ours now
    window.reset();
}
