#pragma once

#include "../../Patterns/Composite/Composite.h"

/** The base of every preset ("State") and of every tuple inside one, so that presets
    nest: a preset's tuples are presets themselves. Its first child list "Tuples" owns the
    tuples; the second, "RunningPairs", stays empty (the pairs of a recall live in the
    PresetRunner).

    Presets are captured on the message thread and recalled on the controller thread or
    the state lane's timer thread, each under the model lock. */
class PresetBase : public Comp::Composite
{
public:
    enum PresetType
    {
        controllerPresetType = 2, controllerPresetTupleType = 3, matrixPresetType = 4,
        nodePresetType = 5, indexPointPresetTupleType = 6, aiPresetTupleType = 7, globalPresetType = 8
    };

    /** With createCollections the lists "Tuples" and "RunningPairs" are made; the reader
        rebuilds them from the file instead. */
    PresetBase (const juce::String& name, Controller* controller, bool createCollections);
    ~PresetBase() override;

    juce::XmlElement* accept (Visitor& visitor) override;

    virtual int getNumTuples() const;
    /** The tuple at the index, or null (also for a child of another class). */
    virtual PresetBase* getTuple (int index) const;
    /** Valid tuples clean up after themselves; invalid ones are removed and deleted, not
        undoably (for a state read from a file). */
    virtual void removeInvalidTuples();
    virtual bool isValid() const = 0;
    virtual int getPresetType() const = 0;
    /** Appends to "Tuples" with a name unique among its siblings. */
    virtual void addTuple (PresetBase* tuple);
    /** Takes the tuple out of "Tuples" and marks it deleted, without deleting it. */
    virtual void removeTuple (PresetBase* tuple);
    virtual void moveTuple (PresetBase* tuple, int index);
    /** Asks every tuple to delete itself undoably; nothing while an undo or redo runs. */
    virtual void deleteAllTuples();

    Comp::Component* getTupleList() const { return getChild (0); }

protected:
    /** Whether the command manager is replaying an undo or redo. */
    bool isUndoRedoInProgress() const;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetBase)
    PresetBase& operator= (const PresetBase&) = delete;
};
