#include "support/ModelFixture.h"

#include "Model/MappingEntities/Recorder.h"
#include "Operations/Commands/DeleteRecorderTake.h"
#include "Operations/Commands/StartRecordingInRecorder.h"

namespace
{
    /** A recorder in "Controllers" with the takes A, B and C, B current. */
    class RecorderTakeCommands : public ModelFixture
    {
    protected:
        RecorderTakeCommands()
        {
            recorder = new Recorder ("Recorder", &controller, true);
            model->insertMappingEntity (recorder, -1);

            for (auto* name : { "A", "B", "C" })
            {
                auto* take = new RecorderTake (name, &controller, true);
                recorder->addTake (take);
                takes.push_back (take);
            }

            recorder->setCurrentTake (takes[1]);
            commands().commit();
        }

        ~RecorderTakeCommands() override
        {
            {
                const juce::ScopedLock ml (controller.getModelLock());   // its end marker is captured as the router would
                recorder->stopRecording();
            }

            commands().clear();
        }

        void perform (std::unique_ptr<UndoableOperation> command)
        {
            commands().commit();
            commands().perform (std::move (command));
            commands().commit();
        }

        void undo() { commands().undo(); drain(); }
        void redo() { commands().redo(); drain(); }

        juce::StringArray takeNames() const
        {
            juce::StringArray names;

            for (int i = 0; i < recorder->getNumTakes(); ++i)
                names.add (recorder->getTake (i)->getName());

            return names;
        }

        Recorder* recorder = nullptr;
        std::vector<RecorderTake*> takes;
    };
}

// However often it is undone and redone, one take is made and one start marker recorded.
TEST_F (RecorderTakeCommands, StartingARecordingMakesOneTakeThroughUndoAndRedo)
{
    auto command = std::make_unique<StartRecordingInRecorder> (&controller, recorder);
    auto* start = command.get();
    perform (std::move (command));

    auto* made = start->getTake();
    ASSERT_NE (made, nullptr);
    EXPECT_EQ (takeNames(), juce::StringArray ({ "A", "B", "C", "Take" }));
    EXPECT_EQ (recorder->getCurrentTake(), made);
    EXPECT_TRUE (recorder->isRecording());
    ASSERT_EQ (made->getNumMessages(), 1);
    EXPECT_TRUE (made->getAddressTable()[made->getMessage (0)->getAddressIndex()].endsWith ("/Recorder/Start"));

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        undo();
        EXPECT_EQ (takeNames(), juce::StringArray ({ "A", "B", "C" }));
        EXPECT_EQ (start->getTake(), made);   // held
        EXPECT_TRUE (recorder->isRecording());

        redo();
        EXPECT_EQ (takeNames(), juce::StringArray ({ "A", "B", "C", "Take" }));
        EXPECT_EQ (recorder->getCurrentTake(), made);
        EXPECT_EQ (made->getNumMessages(), 1);
    }
}

// Undo puts the take back where it was and makes current the take that was current when
// the deletion was made.
TEST_F (RecorderTakeCommands, DeletingATakeIsUndoneToItsPlace)
{
    struct Case { int deleted; juce::StringArray left; };

    for (const auto& c : { Case { 1, { "A", "C" } }, Case { 0, { "B", "C" } }, Case { 2, { "A", "B" } } })
    {
        SCOPED_TRACE (c.deleted);
        perform (std::make_unique<DeleteRecorderTake> (&controller, recorder, takes[(size_t) c.deleted]));
        EXPECT_EQ (takeNames(), c.left);
        EXPECT_EQ (recorder->getCurrentTake(), recorder->getTake (1));

        undo();
        EXPECT_EQ (takeNames(), juce::StringArray ({ "A", "B", "C" }));
        EXPECT_EQ (recorder->getTake (c.deleted), takes[(size_t) c.deleted]);
        EXPECT_EQ (recorder->getCurrentTake(), takes[1]);
        commands().clear();
    }
}

// A take that is out of its recorder already is not taken (and so not held) a second time.
TEST_F (RecorderTakeCommands, DeletingATakeThatIsGoneAlreadyDoesNothing)
{
    perform (std::make_unique<DeleteRecorderTake> (&controller, recorder, takes[2]));
    perform (std::make_unique<DeleteRecorderTake> (&controller, recorder, takes[2]));
    EXPECT_EQ (takeNames(), juce::StringArray ({ "A", "B" }));

    undo();
    EXPECT_EQ (takeNames(), juce::StringArray ({ "A", "B" }));
    undo();
    EXPECT_EQ (takeNames(), juce::StringArray ({ "A", "B", "C" }));
    commands().clear();
    EXPECT_EQ (recorder->getTake (2), takes[2]);
}
