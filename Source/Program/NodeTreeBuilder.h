#pragma once

#include "NewNodeMetadata.h"
#include "../Model/Location.h"

#include <atomic>
#include <optional>
#include <utility>
#include <vector>
#include <unordered_set>

class Address;
class Controller;
class Location;
class Model;
class Node;
class NodeRoot;
class TypeTag;
class TypeTagString;

/** Address learning: extends the model so that a message which matched nothing finds an
    address instance when it is routed again.

    - Namespace learning: a namespace root is chosen (the root behind the best matching
      address on the source location, else a root no address uses, else a new root
      "<location>_auto"), the nodes the rest of the address needs are made below it and
      the last one gets a type-tag string for the message's type tags.
    - Address-hierarchy learning, for messages without arguments ("N") while
      buildAddressHierarchy is on: an OSC address tree on the source location mirrors
      the path, and its last address is bound to a namespace root named after the last
      part. An address that exists and is bound already learns nothing.

    Learning takes outside input into the model, so it is bounded: parts per address,
    the length of a part, no control characters in a part, and the objects (roots, nodes, addresses, type-tag strings,
    type tags) made per second and per document. A message that would pass a bound
    learns nothing, with one console warning.

    Every build runs under the model lock on the controller thread: the OSC input calls
    buildForMessage there; inputs on other threads post through postBuildForMessage. */
class NodeTreeBuilder
{
public:
    struct Limits
    {
        int maxPartsPerAddress = 64;
        int maxPartLength = 255;
        int maxNewObjectsPerSecond = 1000;
        int maxNewObjectsPerDocument = 10000;
    };

    explicit NodeTreeBuilder (Controller* controller);
    ~NodeTreeBuilder();

    /** Learns the address text from the source location. Takes the model lock. */
    void buildForMessage (const juce::String& addressText, const NewNodeMetadata& metadata, Location* source);

    /** Queues the build on the controller thread (with the range flag set around it when
        asked): the entry for inputs that run on threads of their own. */
    void postBuildForMessage (const juce::String& addressText, const NewNodeMetadata& metadata, Location* source,
                              bool applyRanges);

    /** Learns one node of a mirrored remote tree, as buildForMessage with the ranges
        applied, but outside the per-second and per-document bounds: the mirror bounds
        the tree itself (its node count and depth), and a tree learnt in part would
        leave remote values without addresses. Takes the model lock. */
    void buildForRemoteNode (const juce::String& addressText, const NewNodeMetadata& metadata, Location* source);

    /** While set, new type tags start with an empty range that the description's minimums
        and maximums widen (when its useRanges is set). */
    void setApplyRanges (bool shouldApply) noexcept { applyRanges = shouldApply; }
    bool isApplyingRanges() const noexcept          { return applyRanges; }

    void setLimits (const Limits& newLimits);
    Limits getLimits() const;

    /** The objects learnt into the current document so far. */
    int getNumLearntObjects() const;

    /** Tells the console what was learnt, per location, since the last such report, when
        a second has passed since it (one notification per location); the builds call it
        themselves, and the controller thread when it has run out of work. Takes the model
        lock. */
    void reportLearntIfDue();

private:
    struct Candidate
    {
        NodeRoot* root = nullptr;
        int score = 0;
        juce::StringArray remaining;
    };

    struct AddressSurvey
    {
        /** The addresses of the source location whose parts start the message. */
        juce::Array<Address*> candidates;
        std::unordered_set<const Node*> boundNodes;
    };

    enum class Bound { partsPerAddress, partLength, partCharacters, perSecond, perDocument, messageSize, numBounds };

    static juce::StringArray splitAddress (const juce::String& addressText);
    bool isWithinAddressBounds (const juce::StringArray& parts, const juce::String& addressText);

    void learnNamespace (juce::StringArray parts, const NewNodeMetadata& metadata, Location* source);
    void learnAddressHierarchy (const juce::StringArray& parts, Location* source);

    AddressSurvey surveyAddresses (const juce::StringArray& parts, Location* source) const;
    static juce::StringArray getAddressParts (Address* address);
    static int matchDepth (NodeRoot* root, const juce::StringArray& parts);
    juce::Array<Candidate> scoreCandidates (const AddressSurvey& survey, const juce::StringArray& parts) const;
    static int chooseCandidate (const juce::Array<Candidate>& candidates);

    static Node* findNodeToBuildOn (Node* node, const juce::String& name, bool isFirstPart);
    int countMissingObjects (Node* start, const juce::StringArray& parts, const NewNodeMetadata& metadata) const;
    Node* buildNodes (const juce::StringArray& parts, Node* start, const NewNodeMetadata& metadata);
    static TypeTagString* findTypeTagString (Node* node, const juce::String& typeString);
    void ensureTypeTagString (Node* node, const NewNodeMetadata& metadata);
    static void widenRange (TypeTag* tag, const juce::var& minimum, const juce::var& maximum);

    static Address* findAddressToBuildOn (Address* parent, const juce::String& part);
    Address* findStartAddress (const juce::String& part, Location* source) const;
    NodeRoot* findFreeRootNamed (const juce::String& name) const;

    NodeRoot* makeRoot (const juce::String& name);
    bool spend (int objects);
    void noteLearnt (Location* source, int objects);
    void warn (Bound bound, const juce::String& text);
    void followDocument();

    Controller* controller;
    std::atomic<bool> applyRanges { false };
    // Set while a remote node is learnt; guarded by the model lock.
    bool outsideBounds = false;

    // Guarded by the model lock, under which every build runs.
    Limits limits;
    juce::WeakReference<Model> document;
    bool documentSeen = false;
    int learntInDocument = 0;
    juce::int64 secondStart = 0;
    int learntThisSecond = 0;
    /** Objects learnt per location since the last report, in the order first seen. */
    std::vector<std::pair<juce::WeakReference<Location>, int>> learntSinceReport;
    std::optional<juce::int64> lastLearntReport;
    std::atomic<bool> learntToReport { false };   // read without the lock
    juce::int64 lastWarning[static_cast<int> (Bound::numBounds)] {};
    bool warned[static_cast<int> (Bound::numBounds)] {};

    JUCE_DECLARE_NON_COPYABLE (NodeTreeBuilder)
};
