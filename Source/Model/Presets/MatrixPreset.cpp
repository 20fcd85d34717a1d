/*
 * Captures a matrix as two kinds of tuples in one list, cell values and instance values, and
 * builds the running pairs that restore them. The matrix must be set before a capture, which reads
 * the cells, the source instances and the destination instances in that order. Playback takes the
 * cell pairs from the tuples themselves, but walks the instances of the matrix and looks up the
 * matching tuple for them. The matrix is held weakly, and its removal makes the preset request its
 * own deletion.
 */
#include "MatrixPreset.h"
#include "AiPresetTuple.h"
#include "IndexPointPresetRunningPair.h"
#include "IndexPointPresetTuple.h"
#include "TtiPresetRunningPair.h"
#include "../MappingEntities/MatrixME.h"
#include "../../Operations/Commands/AddPresetTuple.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Program/Controller.h"

MatrixPreset::MatrixPreset (const juce::String& name, Controller* c, bool createCollections)
    : PresetBase (name, c, createCollections)
{
}

MatrixPreset::~MatrixPreset()
{
    notifyWillBeDeleted();
    stopListeningToMatrix();
}

juce::XmlElement* MatrixPreset::accept (Visitor& visitor) { return visitor.visit (*this); }

void MatrixPreset::listenToMatrix()
{
    if (auto* m = matrix.get())
        m->addListener (static_cast<Comp::Component::Listener*> (this));
}

void MatrixPreset::stopListeningToMatrix()
{
    if (auto* m = matrix.get())
        m->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void MatrixPreset::setMatrix (MatrixME* newMatrix)
{
    // The old matrix is released before the reference changes, or this preset would stay
    // registered with it.
    stopListeningToMatrix();
    matrix = newMatrix;
    listenToMatrix();
}

MatrixME* MatrixPreset::getMatrix() const { return matrix.get(); }

void MatrixPreset::captureState()
{
    auto* c = getController();
    auto* m = matrix.get();

    // Returns before the deletion below, so a preset without a matrix keeps the tuples it has.
    if (c == nullptr || m == nullptr || isUndoRedoInProgress())
        return;

    auto& commands = c->getCommandManager();
    deleteAllTuples();

    for (int i = 0; i < m->getNumCells(); ++i)
    {
        if (auto* cell = m->getCell (i))
        {
            auto tuple = std::make_unique<IndexPointPresetTuple> ("IP_P_T", c, true);
            tuple->setIndexPoint (cell);
            // Cell and value are set before the push, since the move hands the tuple over to the
            // command.
            tuple->setStoredValue (cell->getCellValue().getValue());
            commands.push (std::make_unique<AddPresetTuple> (c, std::move (tuple), this));
        }
    }

    const auto captureInstance = [&] (AddressInstance* instance)
    {
        if (instance == nullptr)
            return;

        // Source and destination instances alike are captured with selected value 1, which matches
        // the direction 1 used for their pairs in createRunningPairs. When no tuple can be made
        // for an instance, it is left out.
        if (auto tuple = AiPresetTuple::createFromAddressInstance (instance, c, 1))
        {
            // Binds the tuple to this very instance, so that it belongs to more than just a type
            // of value.
            tuple->setAddressInstance (instance);
            commands.push (std::make_unique<AddPresetTuple> (c, std::move (tuple), this));
        }
    };

    for (int i = 0; i < m->getNumSourceInstances(); ++i)
        captureInstance (m->getSourceInstance (i));

    for (int i = 0; i < m->getNumDestinationInstances(); ++i)
        captureInstance (m->getDestinationInstance (i));
}

PresetRunningPairBase::List MatrixPreset::createRunningPairs()
{
    PresetRunningPairBase::List result;

    // The cast passes over the instance tuples in the same list. A cell that already holds its
    // stored value gives a null pair and is skipped.
    for (int i = 0; i < getNumTuples(); ++i)
        if (auto* tuple = dynamic_cast<IndexPointPresetTuple*> (getTuple (i)))
            if (auto pair = tuple->createRunningPair())
                result.push_back (std::move (pair));

    auto* m = matrix.get();

    // The cell pairs are still returned without a matrix, because the tuples reach their cells
    // through references of their own.
    if (m == nullptr)
        return result;

    const auto addPairsOf = [&] (AddressInstance* instance)
    {
        if (instance == nullptr)
            return;

        // The tuple is looked up by the instance and its present type tag, not by position, so the
        // order of the instances may differ from that at capture.
        auto pairs = createTtiRunningPairs (instance, findAiPresetTuple (instance, instance->getTypeTagString(), this),
                                            getController(), 1);
        PresetRunningPairBase::movePairs (pairs, result);
    };

    for (int i = 0; i < m->getNumSourceInstances(); ++i)
        addPairsOf (m->getSourceInstance (i));

    for (int i = 0; i < m->getNumDestinationInstances(); ++i)
        addPairsOf (m->getDestinationInstance (i));

    return result;
}

void MatrixPreset::willBeDeleted (Comp::Component* component)
{
    if (component == nullptr || component != static_cast<Comp::Component*> (matrix.get()))
        return;

    // Only a removal can be undone; a target destroyed outright (its model torn down, a
    // read tree discarded) just leaves, and its weak reference empties by itself.
    if (! component->isDeleted())
        return;

    // Held weakly because the callbacks can be called after this preset has been destroyed.
    juce::WeakReference<PresetBase> self (this);
    const auto follow = [self] (bool listen)
    {
        if (auto* preset = dynamic_cast<MatrixPreset*> (self.get()))
        {
            if (listen)
                preset->listenToMatrix();
            else
                preset->stopListeningToMatrix();
        }
    };

    requestDeletion ([follow] { follow (false); }, [follow] { follow (true); });
}
