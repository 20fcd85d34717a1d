#include "support/LearningFixture.h"

#include "Model/MappingEntities/ControllerME.h"

#include <iostream>

namespace
{
    /** A device address bound to its namespace on the input's location, and the
        program's controller entity, which follows every address: what a show has when
        a device sends addresses its namespace lacks. */
    class LearningCost : public LearningFixture
    {
    protected:
        LearningCost()
        {
            builder().setLimits ({ 64, 255, 1000000, 1000000 });
            settings.switchOffIncomingLog();
            device = addNamespace ("Desk");
            addRootAddress ("Desk", loc)->setNode (device, true);
            controller.addMappingEntity (new ControllerME ("Global Editor", &controller, true), -1);
        }

        /** Milliseconds to learn count new addresses. */
        double learn (int first, int count)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();

            for (int i = first; i < first + count; ++i)
                receive ("/fader/" + juce::String (i), "f", { 0.5 });

            drain();
            return juce::Time::getMillisecondCounterHiRes() - start;
        }

        NodeRoot* device = nullptr;
    };
}

// Prints what learning 500 addresses costs as the learnt namespace grows; run with
// --gtest_also_run_disabled_tests. The lookup index is rebuilt after every learnt
// address, so the cost still grows with the model.
TEST_F (LearningCost, DISABLED_MeasureLearningAsTheModelGrows)
{
    constexpr int batch = 500;

    for (int learnt = 0; learnt < 4000; learnt += batch)
        std::cout << learnt << " learnt: " << learn (learnt, batch) << " ms for the next " << batch << std::endl;

    EXPECT_NE (findInstance ("/fader/3999", "f"), nullptr);
}
