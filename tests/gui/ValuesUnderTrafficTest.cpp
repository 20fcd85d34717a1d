#include "support/EngineFixture.h"

#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "Operations/Commands/CommandManager.h"
#include "Patterns/Composite/Leaf.h"
#include "Patterns/ScopedLockingValueSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <thread>

namespace
{
    /** A row that shows one model value: a label whose text refers to the mirror. It
        counts every call that reaches it off the message thread. */
    class Row : public juce::Component,
                private AsyncValue::Listener
    {
    public:
        Row (Controller& c, Comp::Component& owner, juce::Value& modelValue, std::atomic<int>& offThread)
            : mirror (&c, &owner, &modelValue), label (offThread), offMessageThread (offThread)
        {
            label.getTextValue().referTo (mirror.getValueObject());
            mirror.addListener (this);
            addAndMakeVisible (label);
        }

        ~Row() override { mirror.removeListener (this); }

        juce::String getShownText() const { return label.getText(); }

    private:
        struct ProbeLabel : public juce::Label
        {
            explicit ProbeLabel (std::atomic<int>& counter) : offThread (counter) {}

            void valueChanged (juce::Value& value) override
            {
                if (! juce::MessageManager::existsAndIsCurrentThread())
                    ++offThread;

                juce::Label::valueChanged (value);
            }

            std::atomic<int>& offThread;
        };

        void asyncValueChanged (AsyncValue*, juce::var) override
        {
            if (! juce::MessageManager::existsAndIsCurrentThread())
                ++offMessageThread;
        }

        AsyncValue mirror;
        ProbeLabel label;
        std::atomic<int>& offMessageThread;
    };

    using ValuesUnderTraffic = EngineFixture;
}

// An engine thread floods a model Value while the message thread keeps rebuilding the
// rows that watch it: listeners are attached and detached, mirrors made and deleted and
// widget Values referred to mirrors, all during the notifications.
TEST_F (ValuesUnderTraffic, RowsRebuiltDuringAFloodStayOnTheMessageThreadAndShowTheLastValue)
{
    Comp::Leaf shown ("Shown", &controller);
    auto modelValue = ScopedLockingValueSource::makeValue (0);
    constexpr int writes = 100000;
    constexpr int rowsPerRebuild = 8;
    std::atomic<int> offThread { 0 };
    std::atomic<bool> done { false };

    auto buildRows = [&]
    {
        std::vector<std::unique_ptr<Row>> rows;

        for (int i = 0; i < rowsPerRebuild; ++i)
            rows.push_back (std::make_unique<Row> (controller, shown, modelValue, offThread));

        return rows;
    };

    std::thread writer ([&]
    {
        for (int i = 1; i <= writes; ++i)
            modelValue = i;

        done = true;
    });

    int rebuilds = 0;

    while (! done || rebuilds < 3)
    {
        auto rows = buildRows();
        controller.processGuiQueue (1.0e9);
        ++rebuilds;
    }

    writer.join();

    auto rows = buildRows();
    controller.processGuiQueue (1.0e9);

    for (auto& row : rows)
        EXPECT_EQ (row->getShownText(), juce::String (writes));

    modelValue = writes + 1;
    controller.processGuiQueue (1.0e9);

    for (auto& row : rows)
        EXPECT_EQ (row->getShownText(), juce::String (writes + 1));

    EXPECT_EQ (offThread, 0);
    EXPECT_EQ (controller.getCommandManager().getUndoManager().getUndoDescriptions().size(), 0);
}
