#pragma once

#include "PresetBase.h"

#include <memory>

class IndexPoint;
class IndexPointPresetRunningPair;

/** One cell of a matrix with the cell value it held at capture. It removes itself,
    undoably, when the cell is deleted. */
class IndexPointPresetTuple final : public PresetBase,
                                    public Comp::Component::Listener
{
public:
    IndexPointPresetTuple (const juce::String& name, Controller* controller, bool createCollections);
    ~IndexPointPresetTuple() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    bool isValid() const override;
    int getPresetType() const override { return indexPointPresetTupleType; }
    void removeInvalidTuples() override {}

    void setIndexPoint (IndexPoint* cell);
    IndexPoint* getIndexPoint() const;
    void setStoredValue (const juce::var& value) { storedValue = value; }
    const juce::var& getStoredValue() const noexcept { return storedValue; }

    /** A pair towards the stored value; null when the cell holds it already. */
    std::unique_ptr<IndexPointPresetRunningPair> createRunningPair();

    void willBeDeleted (Comp::Component* component) override;

private:
    void listenToCell();
    void stopListeningToCell();

    juce::WeakReference<IndexPoint> cell;
    juce::var storedValue;

    IndexPointPresetTuple& operator= (const IndexPointPresetTuple&) = delete;
};
