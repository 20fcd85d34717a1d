/*
 * Covers the states of a matrix: capturing, recalling, deleting with undo, the factory and the
 * file format. The fixture's matrix has two cells, holding 0.25 and 0.5, between a source and a
 * destination instance of two values each. A captured preset therefore has four tuples, the two
 * cells first and then the two instances, and the tests rely on that order when they pick tuples
 * by index. Captures and deletions run inside act(), so that what they push joins one undo step.
 */
#include "PresetFixture.h"
#include "support/ReaderSupport.h"

#include "Model/MappingEntities/MatrixME.h"
#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/Presets/IndexPointPresetRunningPair.h"
#include "Model/Presets/IndexPointPresetTuple.h"
#include "Model/Presets/MatrixPreset.h"
#include "Model/Presets/TtiPresetRunningPair.h"
#include "Operations/ApplyPreset.h"
#include "Operations/ProjectDocumentLoader.h"
#include "QelFactory.h"

namespace
{
    /** A matrix in "Controllers" from Dev's source instance to its destination instance,
        with a cell from each source tag to the destination tag of the same index. */
    class MatrixStates : public PresetFixture
    {
    protected:
        MatrixStates()
        {
            matrix = new MatrixME ("Matrix", &controller, true);
            controller.addMappingEntity (matrix, -1);
            // Both instances are in the matrix before the cells that connect their tags are added.
            matrix->insertSourceInstance (source, -1);
            matrix->insertDestinationInstance (destination, -1);

            for (int i = 0; i < 2; ++i)
            {
                auto* cell = matrix->addCell (source, source->getTypeTagInstance (i), destination, destination->getTypeTagInstance (i));
                // Gives the cells different values, 0.25 for index 0 and 0.5 for index 1, so that
                // mixing them up would show.
                cell->setCellValue (0.25 * (i + 1));
                cells.add (cell);
            }

            {
                const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
                destination->getTypeTagInstance (0)->setValue (0.75, false);
            }

            commands().commit();
        }

        // Adds a new preset to the model and fills it in one undo step. The matrix is set before
        // captureState(), which takes no argument and so reads from the matrix the preset already
        // has. The pointer returned is not an owning one.
        MatrixPreset* capture()
        {
            auto* preset = new MatrixPreset ("MatrixState", &controller, true);
            act ([this, preset]
            {
                controller.addPreset (preset, -1);
                preset->setMatrix (matrix);
                preset->captureState();
            });
            return preset;
        }

        MatrixME* matrix = nullptr;
        juce::Array<IndexPoint*> cells;
    };
}

TEST_F (MatrixStates, AMatrixPresetHoldsItsCellsThenItsInstances)
{
    auto* preset = capture();
    ASSERT_EQ (preset->getNumTuples(), 4);

    for (int i = 0; i < 2; ++i)
    {
        auto* cellTuple = dynamic_cast<IndexPointPresetTuple*> (preset->getTuple (i));
        ASSERT_NE (cellTuple, nullptr);
        EXPECT_EQ (cellTuple->getIndexPoint(), cells[i]);
        // The stored value is the cell's value at capture: 0.25 for the first and 0.5 for the
        // second.
        EXPECT_EQ (cellTuple->getStoredValue(), juce::var (0.25 * (i + 1)));
        EXPECT_TRUE (cellTuple->getName().startsWith ("IP_P_T"));
    }

    EXPECT_EQ (dynamic_cast<AiPresetTuple*> (preset->getTuple (2))->getAddressInstance(), source);
    EXPECT_EQ (dynamic_cast<AiPresetTuple*> (preset->getTuple (3))->getAddressInstance(), destination);
}

TEST_F (MatrixStates, ARecallMovesOnlyTheCellsThatChangedAndTheInstances)
{
    auto* preset = capture();
    // Only the second cell leaves its stored value, from 0.5 to 1.0; the first stays at 0.25 and
    // should get no pair.
    cells[1]->setCellValue (1.0);

    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        destination->getTypeTagInstance (0)->setValue (0.0, false);
    }

    const auto pairs = preset->createRunningPairs();
    ASSERT_FALSE (pairs.empty());
    auto* cellPair = dynamic_cast<IndexPointPresetRunningPair*> (pairs[0].get());
    ASSERT_NE (cellPair, nullptr);
    EXPECT_EQ (cellPair->getIndexPoint(), cells[1]);   // the first cell holds its stored value
    // Cell pairs come before instance pairs, so a second cell pair would have to be here.
    EXPECT_EQ (dynamic_cast<IndexPointPresetRunningPair*> (pairs[1].get()), nullptr);
    EXPECT_EQ (pairs.size(), 5u);                        // one cell, two source and two destination values

    const QelMessage::Ptr recall (new ApplyPreset (0, 1.0, 2, matrix, preset, 1, 0, false));
    EXPECT_TRUE (recall->execute());
    drain();
    // The cell is back from 1.0 to its stored 0.5, and the destination's first value from 0.0 to
    // 0.75.
    EXPECT_EQ (cells[1]->getCellValue().getValue(), juce::var (0.5));
    EXPECT_EQ (valueOf (destination, 0), juce::var (0.75));

    // A matrix state on another kind of target starts nothing.
    EXPECT_FALSE (QelMessage::Ptr (new ApplyPreset (0, 1.0, 2, address, preset, 1, 0, false))->execute());
}

TEST_F (MatrixStates, ACellMovesAlongTheCurveOverATimedRecall)
{
    // Steps a pair by hand, without the runner or a clock: the cell goes from its current 0.25 to
    // 1.25 in 1000 ms.
    IndexPointPresetRunningPair pair ("RP", cells[0], 1.25, &controller);
    pair.start (0, 1000, 0);
    pair.step (500, false);
    // The distance is 1.25 - 0.25 = 1, so the curve's value at half time is added to the start
    // unscaled.
    EXPECT_NEAR (static_cast<double> (cells[0]->getCellValue().getValue()), 0.25 + PresetRunningPairBase::easeAt (0.5), 1.0e-9);
    // step() returns true once the end time is reached, and the cell then holds the target itself.
    EXPECT_TRUE (pair.step (1000, false));
    EXPECT_NEAR (static_cast<double> (cells[0]->getCellValue().getValue()), 1.25, 1.0e-9);
}

TEST_F (MatrixStates, TheStateGoesWithItsMatrixAndACellTupleWithItsCell)
{
    auto* preset = capture();

    // Deleting the cell takes its tuple out in the same undo step, from 4 tuples to 3, so one undo
    // restores both.
    act ([this] { cells[0]->requestDeletion(); });
    EXPECT_EQ (preset->getNumTuples(), 3);
    undo();
    EXPECT_EQ (preset->getNumTuples(), 4);

    // The preset is not removed by name: it follows its matrix out of the model and comes back
    // with the same undo.
    act ([this] { controller.removeMappingEntity (matrix); },
         [this] { controller.addMappingEntity (matrix, -1); });
    EXPECT_EQ (model->getNumStates(), 0);
    undo();
    EXPECT_EQ (model->getNumStates(), 1);
}

TEST_F (MatrixStates, GlobalStatesAndTheFactoryCoverMatrices)
{
    GlobalPreset state ("Show", &controller, true);
    act ([&] { state.captureState (1); });
    // The global state holds one nested preset for the matrix, not the cells and instances
    // themselves.
    ASSERT_EQ (state.getNumTuples(), 1);
    auto* matrixState = dynamic_cast<MatrixPreset*> (state.getTuple (0));
    ASSERT_NE (matrixState, nullptr);
    EXPECT_EQ (matrixState->getMatrix(), matrix);

    // Moves the first cell off its stored 0.25, which gives one cell pair; the instances add their
    // four whether or not they changed, 5 in all.
    cells[0]->setCellValue (0.0);
    EXPECT_EQ (state.createRunningPairs (1).size(), 5u);

    std::unique_ptr<PresetBase> made;
    // An empty name asks the factory for a default, here the matrix's name with "_State" added.
    act ([&] { made = factory.createEntityPreset (matrix, "", 1); });
    ASSERT_NE (dynamic_cast<MatrixPreset*> (made.get()), nullptr);
    EXPECT_EQ (made->getName(), "Matrix_State");
    EXPECT_EQ (made->getNumTuples(), 4);
}

TEST_F (MatrixStates, MatrixStatesRoundTripAndACellThatIsGoneDropsItsTuple)
{
    using namespace ReaderSupport;
    // The returned pointer is not needed: the preset is now the first child of the states list and
    // is fetched from there below.
    capture();

    const auto text = documentText (*model, &controller);
    EXPECT_TRUE (text.contains (R"(<MatrixME_Preset V="2" ID="MatrixState")")) << text;
    EXPECT_TRUE (text.contains (R"(<IndexPoint_PresetTuple V="2" ID="IP_P_T" IndexPoint="/QEL/Controllers/Matrix/Cells/Cell")"));
    EXPECT_TRUE (text.contains (R"(<Var name="PresetValue" type="3" value="0.25"/>)"));

    // The matrix element comes with the test's own kinds of address and location, which
    // the project reader does not know: the state is read into the open model instead.
    WriteModel writer (&controller);
    auto* preset = dynamic_cast<MatrixPreset*> (model->getList (Model::statesList)->getChild (0));
    auto document = writer.createNodeTreeDocument (*preset, ProjectFormat::stateFile);
    ReadModel reader (&controller, nullptr);
    // The paths in the document are looked up in the open model, so the preset read back must
    // point to the very same matrix and cells, not to copies.
    auto read = reader.readNodeTreeDocument (*document, ProjectFormat::stateFile, "state");
    auto* readPreset = dynamic_cast<MatrixPreset*> (read.get());
    ASSERT_NE (readPreset, nullptr);
    EXPECT_EQ (readPreset->getMatrix(), matrix);
    ASSERT_EQ (readPreset->getNumTuples(), 4);
    EXPECT_EQ (dynamic_cast<IndexPointPresetTuple*> (readPreset->getTuple (1))->getIndexPoint(), cells[1]);
    EXPECT_EQ (dynamic_cast<IndexPointPresetTuple*> (readPreset->getTuple (1))->getStoredValue(), juce::var (0.5));

    // Points the first cell's tuple to a path where there is no cell. Reading drops that tuple
    // alone: 4 become 3, and the second cell's tuple moves from index 1 to 0.
    document->getChildElement (0)->getChildElement (0)->getChildElement (0)->setAttribute ("IndexPoint", "/QEL/Controllers/Matrix/Cells/Gone");
    ReadModel again (&controller, nullptr);
    read = again.readNodeTreeDocument (*document, ProjectFormat::stateFile, "state");
    // The object read first is given up when read is assigned, so readPreset has to be taken again
    // before it is used.
    readPreset = dynamic_cast<MatrixPreset*> (read.get());
    ASSERT_NE (readPreset, nullptr);
    EXPECT_EQ (readPreset->getNumTuples(), 3);
    EXPECT_EQ (dynamic_cast<IndexPointPresetTuple*> (readPreset->getTuple (0))->getIndexPoint(), cells[1]);
}
