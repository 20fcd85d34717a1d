#pragma once

#include "PresetBase.h"
#include "PresetRunningPairBase.h"

class MatrixME;

/** The preset of a matrix: the cell values (IndexPointPresetTuples), then the values of
    its source and destination instances (bound AiPresetTuples). It removes itself,
    undoably, when its matrix is deleted. */
class MatrixPreset final : public PresetBase,
                           public Comp::Component::Listener
{
public:
    MatrixPreset (const juce::String& name, Controller* controller, bool createCollections);
    ~MatrixPreset() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    bool isValid() const override { return true; }
    int getPresetType() const override { return matrixPresetType; }

    /** Follows the matrix (and no longer the one before). */
    void setMatrix (MatrixME* matrix);
    MatrixME* getMatrix() const;

    /** Replaces the tuples, undoably, by the matrix as it is; nothing while an undo or
        redo runs. */
    void captureState();

    /** Pairs for the cells that differ from their stored value, then for the matrix's
        source and destination instances (their "Value"). */
    PresetRunningPairBase::List createRunningPairs();

    void willBeDeleted (Comp::Component* component) override;

private:
    void listenToMatrix();
    void stopListeningToMatrix();

    juce::WeakReference<MatrixME> matrix;

    MatrixPreset& operator= (const MatrixPreset&) = delete;
};
