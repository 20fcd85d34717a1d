/*
 * Checks that model changes made on another thread reach the free layout canvas only once the
 * message thread has run the pending work. Each test binds the canvas, makes one change through
 * onControllerThread, checks that the boxes are still as they were, then calls settle or drain and
 * checks the result. The middle check has to come before that call, or it would say nothing about
 * the hop.
 */
#include "FreeLayoutFixture.h"
#include "support/ControllerThread.h"

#include "Program/Controller.h"

#include <thread>

namespace
{
    class FreeLayoutThreadsTest : public FreeLayoutFixture {};
}

TEST_F (FreeLayoutThreadsTest, AStringAddedToTheBoundNodeOnAnotherThreadAddsItsBoxOnlyAfterTheHop)
{
    auto* w = new Node ("w", Node::continuous, 3, &controller, true);
    root->insertSubNode (w, -1);
    bind (w);
    ASSERT_EQ (canvas().getNumHandles(), 3);

    onControllerThread (controller, [this, w]
    {
        auto* tts = new TypeTagString ("Sig", &controller, true);
        auto* tag = new TypeTag (0, "f", &controller);
        tag->setType ("f");
        tts->addTypeTag (tag);
        controller.addTypeTagString (tts, w, -1);
    });

    EXPECT_EQ (canvas().getNumHandles(), 3) << "no component made off the message thread";
    settle();
    ASSERT_EQ (canvas().getNumHandles(), 4);
    ASSERT_NE (canvas().getHandleFor (w), nullptr);
    EXPECT_EQ (canvas().getHandleFor (w)->getY(), handleOf (z).getBottom()) << "placed below the right-most box";
}

TEST_F (FreeLayoutThreadsTest, APositionWrittenOnAnotherThreadMovesTheBoxOnlyAfterTheHop)
{
    bind();
    // Only x is written, so the expected end point takes its y from here.
    const auto before = handleOf (z).getPosition();

    onControllerThread (controller, [this] { z->setPositionX (300); });

    EXPECT_EQ (handleOf (z).getPosition(), before);
    drain();
    EXPECT_EQ (handleOf (z).getPosition(), juce::Point<int> (300, before.y));
}

TEST_F (FreeLayoutThreadsTest, ANodeDeletedOnAnotherThreadLosesItsBoxOnlyAfterTheHop)
{
    bind();
    // A SafePointer turns null when its component is deleted, so the test can ask whether the box
    // still exists without touching freed memory.
    juce::Component::SafePointer<NodeHandle> gone (&handleOf (z));
    // Selected first, so that losing the box also has to empty the selection.
    canvas().getDragger().setSelected (gone.getComponent(), true);

    onControllerThread (controller, [this] { root->removeSubNode (z, true); });
    z = nullptr;

    EXPECT_NE (gone.getComponent(), nullptr) << "no component deleted off the message thread";
    drain();
    EXPECT_EQ (gone.getComponent(), nullptr);
    EXPECT_EQ (canvas().getNumHandles(), 2);
    EXPECT_EQ (canvas().getSelection().getNumSelected(), 0);
}

TEST_F (FreeLayoutThreadsTest, AnInstanceAddedToTheBoundAddressOnAnotherThreadBindsItsBoxAfterTheHop)
{
    bind (y, address);
    ASSERT_FALSE (handleOf (y).isEnabled());

    onControllerThread (controller, [this] { makeInstance (y->getTypeTagString (0), AddressInstance::sourceSide); });

    EXPECT_FALSE (handleOf (y).isEnabled());
    settle();
    EXPECT_TRUE (handleOf (y).isEnabled()) << "y's box shows the new instance";
    EXPECT_FALSE (handleOf (x).isEnabled());
}
