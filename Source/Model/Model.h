#pragma once

#include "../Patterns/Composite/Composite.h"
#include "../Patterns/Composite/Collection.h"

class Address;
class ClipLane;
class GlobalTransport;
class Location;
class MappingEntity;
class MessageClip;
class Node;
class PresetBase;
class TimelineInterpolator;
class TimelineLane;

/** The root of the user's document: eleven fixed lists, one per kind of top-level object,
    and the document-wide interpolation speed and multiplier. */
class Model : public Comp::Composite
{
public:
    /** Positions of the lists among the model's children. */
    enum ListIndex
    {
        locationsList, nodesList, addressesList, controllersList, statesList, globalList,
        globalTransportList, timelineLanesList, recordingsList, recordingLanesList,
        timelineInterpolatorList, numLists
    };

    /** The IDs of the lists, in order. */
    static const char* const listNames[numLists];

    Model (const juce::String& name, Controller* controller, bool createChildren);
    ~Model() override;

    juce::XmlElement* accept (Visitor& visitor) override;

    bool isBeingDestroyed() const noexcept { return beingDestroyed; }

    /** The list at a position, or null when the model was built without lists. */
    Comp::Component* getList (ListIndex list) const;

    // Each insertion makes the name unique; each removal returns the former index.
    void insertLocation (Location* location, int index);
    int removeLocation (Location* location, bool deleteIt, bool markDeleted);
    int getNumLocations() const;
    Location* getLocation (int index) const;

    void insertNodeRoot (Node* root, int index);
    int removeNodeRoot (Node* root, bool deleteIt, bool markDeleted);
    void moveNodeRoot (Node* root, int index);
    int indexOfNodeRoot (Node* root) const;
    int getNumNodes() const;
    Node* getNode (int index) const;

    void insertAddress (Address* address, int index);
    int removeAddress (Address* address, bool deleteIt, bool markDeleted);
    int indexOfAddress (Address* address) const;
    int getNumAddresses() const;
    Address* getAddress (int index) const;

    void insertMappingEntity (MappingEntity* entity, int index);
    int removeMappingEntity (MappingEntity* entity, bool deleteIt, bool markDeleted);
    int getNumMappingEntities() const;
    MappingEntity* getMappingEntity (int index) const;

    void insertState (PresetBase* preset, int index);
    int removeState (PresetBase* preset, bool deleteIt, bool markDeleted);
    int getNumStates() const;
    PresetBase* getState (int index) const;

    void appendTimelineLane (TimelineLane* lane);
    /** Marks the lane deleted and deletes it. */
    int removeTimelineLane (TimelineLane* lane);
    int getNumTimelineLanes() const;
    TimelineLane* getTimelineLane (int index) const;

    void insertRecording (MessageClip* clip, int index);
    /** Marks the clip deleted; deletes it when asked. */
    int removeRecording (MessageClip* clip, bool deleteIt);
    int getNumRecordings() const;
    MessageClip* getRecording (int index) const;

    void appendRecordingLane (ClipLane* lane);
    /** Marks the lane deleted; deletes it when asked. */
    int removeRecordingLane (ClipLane* lane, bool deleteIt);
    int getNumRecordingLanes() const;
    ClipLane* getRecordingLane (int index) const;

    GlobalTransport* getGlobalTransport() const;
    TimelineInterpolator* getTimelineInterpolator() const;

    void setInterpolationSpeed (double speed);
    juce::Value& getInterpolationSpeedValue() noexcept { return interpolationSpeed; }
    juce::Value& getMultiplierValue() noexcept { return multiplier; }

protected:
    /** The built-in "InterpolationSpeed" and "Multiplier" roots into "Global". */
    void listGlobalRoots();
    /** The interpolation speed and multiplier join the bound Values of those roots. */
    void bindGlobalRoots();
    void unbindGlobalRoots();

    int countOf (ListIndex list) const;
    int insertInto (ListIndex list, Comp::Component* item, int index);
    int removeFrom (ListIndex list, Comp::Component* item, bool deleteIt, bool markDeleted);

private:
    juce::Value interpolationSpeed;
    juce::Value multiplier;
    std::atomic<bool> beingDestroyed { false };

    JUCE_DECLARE_WEAK_REFERENCEABLE (Model)
};
