/*
 * Writes to the model from a second thread and checks that the controllers change only once the
 * message thread has drained its queue. The writing threads take the model lock for a write and
 * are joined before the first check, so the tests do not depend on timing. The same pattern covers
 * the string field, the LED and the colour swatch.
 */
#include "ValueControllersFixture.h"

#include "GUI/Components/CommonComponents/ControllerComponents/ColourController.h"
#include "GUI/Components/CommonComponents/ControllerComponents/NumericalController.h"
#include "GUI/Components/CommonComponents/ControllerComponents/StringController.h"

#include <thread>

namespace
{
    class ValueControllersThreadsTest : public ValueControllersFixture
    {
    protected:
        ValueControllersThreadsTest()
        {
            // Argument 0 is a float from 0 to 1 for the numerical controller, argument 1 a string
            // for the text field.
            signature = makeSignature ("fs");
            ranged (signature->getTypeTag (0), 0.0, 1.0);
            instance = makeInstance (signature, AddressInstance::sourceSide);
        }

        TypeTagInstance* argument (int i) const { return instance->getTypeTagInstance (i); }

        TypeTagString* signature = nullptr;
        AddressInstance* instance = nullptr;
    };
}

TEST_F (ValueControllersThreadsTest, AControllerThreadWriteReachesTheStringFieldOnlyAfterTheHop)
{
    StringController field (&controller);
    field.setTypeTagInstance (argument (1), 2);
    drain();

    // As the controller thread writes: under the model lock.
    std::thread writer ([this]
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        argument (1)->setValue ("from the wire", false);
    });
    // After the join the write is surely done, so the old text in the next check proves a pending
    // hop and not a slow thread.
    writer.join();

    EXPECT_NE (field.getLabel().getText(), "from the wire");
    drain();
    EXPECT_EQ (field.getLabel().getText(), "from the wire");
    EXPECT_EQ (undoSteps(), 0) << "a model write is no user edit";
}

TEST_F (ValueControllersThreadsTest, AFloodOfMessagesFlashesTheLedThroughOneHopAndEndsOnTheLast)
{
    NumericalController numerical (&controller, signature->getTypeTag (0), ValueChanger::horizontal,
                                   NumericalController::horizontalBar, true, juce::Colour (XandrelColours::orange));
    numerical.setBounds (0, 0, 200, 50);
    numerical.setTypeTagInstance (argument (0), NumericalController::messageValueBinding);
    drain();
    const auto queuedBefore = controller.getGuiQueueSize();

    std::thread router ([this]
    {
        for (int i = 1; i <= 1000; ++i)
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            // The last write is 1000 / 1000.0 = 1.0, which the LED shows as "1.000".
            argument (0)->setMessageValue (i / 1000.0);
        }
    });
    router.join();
    // Emptied before the count, so GUI messages posted from there are included in it.
    controller.drainControllerQueues();

    // The LED's hop and the widget's watch: one message each, however many arrived.
    EXPECT_LE (controller.getGuiQueueSize() - queuedBefore, 2);
    drain();
    EXPECT_EQ (numerical.getActivityLed().getText(), "1.000");
    EXPECT_EQ (numerical.getActivityLed().getTextColour(), juce::Colour (ActivityLed::flashColour));
    // The widget has a deferred update of its own, which draining the queue does not replace.
    numerical.getValueComponent().handleUpdateNowIfNeeded();
    EXPECT_EQ (static_cast<double> (numerical.getValueComponent().getValueChanger().getValueObject().getValue()), 1.0);
}

TEST_F (ValueControllersThreadsTest, IncomingColourChannelsReachTheSwatchOnlyThroughTheHop)
{
    // The control type is set first, because the colour format below is worked out from both the
    // signature and the node.
    x->setControlType (Node::colourRgbA);
    auto* rgb = makeSignature ("iii", x);
    auto* lamp = makeInstance (rgb, AddressInstance::sourceSide, x);
    ColourController colour (&controller, x, rgb, ColourController::getColourFormat (rgb, x));
    colour.setBounds (0, 0, 200, 200);
    colour.setAddressInstance (lamp, ColourController::messageValueBinding);
    drain();
    const auto shown = colour.getModelColour();

    std::thread router ([this, lamp]
    {
        // Red climbs from 0 to 255 while green and blue stay 0, so the last state is opaque red,
        // 0xffff0000. The lock is taken anew for a single channel, so the swatch must end on the
        // final state whatever came between.
        for (int i = 0; i <= 255; ++i)
            for (int channel = 0; channel < 3; ++channel)
            {
                const juce::ScopedLock modelLock (controller.getModelLock());
                lamp->getTypeTagInstance (channel)->setMessageValue (channel == 0 ? i : 0);
            }
    });
    router.join();

    EXPECT_EQ (colour.getModelColour(), shown);
    drain();
    EXPECT_EQ (colour.getModelColour(), juce::Colour (0xffff0000));
    EXPECT_EQ (colour.getSelector().getCurrentColour(), juce::Colour (0xffff0000));
    EXPECT_EQ (undoSteps(), 0);
}
