#include "TypeTagValueLaneFixture.h"

#include "support/MessageLoop.h"

#include <thread>

namespace
{
    using TypeTagValueLaneThreads = TypeTagValueLaneFixture;
}

// A value written on another thread (playback, recording) touches no component there; its
// handle shows it once the hops have run.
TEST_F (TypeTagValueLaneThreads, AValueWrittenElsewhereReachesItsHandleAfterTheHop)
{
    addValueKeyframes ({ 1000 }, { 0.2f, 1 });
    show();
    MessageLoop::pumpFor (20);
    auto* h = handle (0);
    ASSERT_NE (h, nullptr);
    auto* bound = h->getBoundValue();
    ASSERT_NE (bound, nullptr);
    EXPECT_EQ (h->getValueEditor().getLabel().getText(), "0.200");

    std::thread ([bound] { *bound = 0.8f; }).join();

    settle();
    MessageLoop::pumpFor (20);   // the value editor's own update
    EXPECT_EQ (h->getValueEditor().getLabel().getText(), "0.800");
    EXPECT_FLOAT_EQ ((float) lane->getValueRange().second, 0.8f);
}
