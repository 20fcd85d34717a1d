/*
 * Changes the model from a second thread and checks that the components are replaced only when the
 * test thread drains the queue. onAnotherThread makes a change and waits for it, so a test can
 * look in the gap before the drain, where the old component must still stand, and again
 * afterwards. SafePointers taken beforehand show whether a component has been deleted.
 */
#include "ValueControllersFixture.h"

#include "GUI/Components/CommonComponents/ControllerComponents/AutoControllerContainer.h"
#include "GUI/Components/CommonComponents/ControllerComponents/EnvelopeController.h"
#include "GUI/Components/CommonComponents/ControllerComponents/EnvelopeHandle.h"
#include "GUI/Components/CommonComponents/ControllerComponents/NumericalController.h"

#include <thread>

namespace
{
    class ControllerBoxThreadsTest : public ValueControllersFixture
    {
    protected:
        ControllerBoxThreadsTest()
        {
            signature = makeSignature ("ff");
            ranged (signature->getTypeTag (0), 0.0, 1.0);
            ranged (signature->getTypeTag (1), 0.0, 1.0);
            instance = makeInstance (signature, AddressInstance::sourceSide);
        }

        /** As the controller thread changes the model: under the model lock. */
        void onAnotherThread (std::function<void()> change)
        {
            // Capturing the change by reference works because join ends the thread before this
            // method returns. The caller must not hold the model lock: the writer would wait for
            // the lock and the caller for the writer.
            std::thread writer ([this, &change]
            {
                const juce::ScopedLock modelLock (controller.getModelLock());
                change();
            });
            writer.join();
        }

        TypeTagString* signature = nullptr;
        AddressInstance* instance = nullptr;
        // Owns the instance once a test has taken it off its address.
        std::unique_ptr<AddressInstance> removedInstance;
    };
}

TEST_F (ControllerBoxThreadsTest, ARangeChangedOnAnotherThreadRebuildsTheEnvelopeOnlyInTheHop)
{
    EnvelopeController envelopeController (&controller, y, signature);
    envelopeController.setAddressInstance (instance, 2);
    drain();
    juce::Component::SafePointer<juce::Component> before (envelopeController.getEnvelope());
    ASSERT_NE (before.getComponent(), nullptr);

    onAnotherThread ([this] { signature->getTypeTag (1)->setRangeTo (10.0); });

    EXPECT_EQ (before.getComponent(), envelopeController.getEnvelope()) << "no component made or deleted off the message thread";
    // The old envelope keeps the range it was built with, although the tag already says 10.
    EXPECT_EQ (envelopeController.getEnvelope()->getYMax(), 1.0);
    drain();
    ASSERT_NE (envelopeController.getEnvelope(), nullptr);
    EXPECT_EQ (before.getComponent(), nullptr);
    EXPECT_EQ (envelopeController.getEnvelope()->getYMax(), 10.0);
    EXPECT_TRUE (envelopeController.getEnvelope()->getHandle (0)->isBound()) << "the new envelope shows the live values";
}

TEST_F (ControllerBoxThreadsTest, AControlTypeChangedOnAnotherThreadRebuildsTheBoxOnlyInTheHop)
{
    y->setControlType (Node::horizontalSlider);
    AutoControllerContainer box (&controller, y, signature, true, Node::horizontalSlider);
    box.setAddressInstance (instance, 2);
    box.rebuild();
    drain();
    ASSERT_NE (dynamic_cast<NumericalController*> (box.getController (0)), nullptr);
    juce::Component::SafePointer<juce::Component> first (box.getController (0));

    // The 0.5 is stored while the box still shows bars. The envelope built later has to read it
    // from the instance, which the last check of this test confirms.
    onAnotherThread ([this] { instance->getTypeTagInstance (0)->setValue (0.5, false); });
    drain();
    EXPECT_EQ (first.getComponent(), box.getController (0)) << "a live value is no reason to rebuild";

    onAnotherThread ([this] { y->setControlType (Node::envelope); });

    EXPECT_EQ (first.getComponent(), box.getController (0));
    drain();
    EXPECT_EQ (first.getComponent(), nullptr);
    ASSERT_EQ (box.getNumControllers(), 1);
    auto* envelope = dynamic_cast<EnvelopeController*> (box.getController (0));
    ASSERT_NE (envelope, nullptr);
    EXPECT_EQ (box.getPreferredSize(), juce::Point<int> (200, 200));
    EXPECT_EQ (static_cast<double> (envelope->getEnvelope()->getHandle (0)->getValue()), 0.5);
}

TEST_F (ControllerBoxThreadsTest, ADeletedInstanceOrStringIsForgottenOnTheDeletingThread)
{
    AutoControllerContainer box (&controller, y, signature, true, Node::envelope);
    y->setControlType (Node::envelope);
    box.setAddressInstance (instance, 1);
    box.rebuild();
    drain();
    ASSERT_NE (dynamic_cast<EnvelopeController*> (box.getController (0)), nullptr);

    // The address lets go of the instance first, then the unique_ptr takes it over. The instance
    // is not freed here but lives on until the fixture goes.
    onAnotherThread ([this] { address->removeAddressInstance (instance); removedInstance.reset (instance); });
    drain();
    EXPECT_NE (box.getController (0), nullptr) << "kept until the next rebuild";

    onAnotherThread ([this] { takeOff (signature); });
    drain();
    // With the signature gone there are no tags to build for, so this rebuild leaves the box
    // empty.
    box.rebuild();
    EXPECT_EQ (box.getNumControllers(), 0);
}
