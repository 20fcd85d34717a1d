/*
 * Builds the model objects an OSC message lacks: either nodes with a type tag string under a root,
 * or a chain of OSC addresses bound to a root. buildForMessage is the common way in; the posted
 * form runs it later from an action message, and the remote form runs it with ranges applied and
 * the object limits lifted. Both kinds of learning search first, count what is missing, ask spend
 * for that number and only then build, so a refused message leaves the model unchanged. The
 * building runs under the model lock, which the same thread may take again in nested calls.
 */
#include "NodeTreeBuilder.h"
#include "Clock.h"
#include "Controller.h"
#include "ModelChecker.h"
#include "../ConsoleEntry.h"
#include "../Model/Address.h"
#include "../Model/Addresses/OscAddressRoot.h"
#include "../Model/Location.h"
#include "../Model/Model.h"
#include "../Model/Node.h"
#include "../Model/TypeTag.h"
#include "../Model/TypeTagString.h"
#include "../OSC/OscTypes.h"
#include "../Operations/ActionMessageWrapper.h"
#include "../SettingsModel.h"

#include <algorithm>
#include <vector>

namespace
{
    constexpr juce::int64 warningIntervalMs = 10000;
    constexpr int maxQuotedAddressLength = 80;

    juce::String idOf (Comp::Component* c) { return c->getIDValue().toString(); }

    // Cuts long text so that one address cannot flood the console: 200 characters come out as the
    // first 80 and three dots.
    juce::String quoted (const juce::String& addressText)
    {
        if (addressText.length() <= maxQuotedAddressLength)
            return "\"" + addressText + "\"";

        return "\"" + addressText.substring (0, maxQuotedAddressLength) + "...\"";
    }

    /** Sets the builder's range flag for as long as it lives, then restores it. */
    class ScopedApplyRanges
    {
    public:
        // Reads the flag before changing it, so a scope opened inside another gives back the outer
        // scope's value rather than plain false.
        ScopedApplyRanges (NodeTreeBuilder& b, bool apply) : builder (b), previous (b.isApplyingRanges())
        {
            builder.setApplyRanges (apply);
        }

        ~ScopedApplyRanges() { builder.setApplyRanges (previous); }

    private:
        NodeTreeBuilder& builder;
        bool previous;
    };
}

NodeTreeBuilder::NodeTreeBuilder (Controller* c) : controller (c) {}
NodeTreeBuilder::~NodeTreeBuilder() = default;

void NodeTreeBuilder::setLimits (const Limits& newLimits)
{
    const juce::ScopedLock ml (controller->getModelLock());
    limits = newLimits;
}

NodeTreeBuilder::Limits NodeTreeBuilder::getLimits() const
{
    const juce::ScopedLock ml (controller->getModelLock());
    return limits;
}

// The count belongs to the document last learnt into. For a newly loaded one this gives 0 at once,
// even before a message makes followDocument reset the counter.
int NodeTreeBuilder::getNumLearntObjects() const
{
    const juce::ScopedLock ml (controller->getModelLock());
    return document.get() == controller->getModel() ? learntInDocument : 0;
}

//==============================================================================
void NodeTreeBuilder::buildForMessage (const juce::String& addressText, const NewNodeMetadata& metadata, Location* source)
{
    const juce::ScopedLock ml (controller->getModelLock());
    auto* model = controller->getModel();

    // A new root is named after the source, and new addresses live on it.
    if (model == nullptr || model->isBeingDestroyed() || source == nullptr)
        return;

    // Has to come before spend, which would otherwise charge a new document with what the former
    // one learnt.
    followDocument();

    const auto parts = splitAddress (addressText);

    // Past a bound nothing is learnt, so nothing is searched either.
    if (! isWithinAddressBounds (parts, addressText) || ! spend (0))
        return;

    auto* settings = controller->getSettingsModel();
    const bool buildHierarchy = settings != nullptr
                             && static_cast<bool> (settings->getBuildAddressHierarchyValue().getValue());

    // With the setting off, "N" is learnt like any other type string, as a type tag string with
    // one tag.
    if (buildHierarchy && metadata.typeString == "N")
        learnAddressHierarchy (parts, source);
    else
        learnNamespace (parts, metadata, source);
}

void NodeTreeBuilder::postBuildForMessage (const juce::String& addressText, const NewNodeMetadata& metadata,
                                           Location* source, bool withRanges)
{
    // The location can be deleted while the message waits, so it is held weakly and looked up
    // again when the action runs. If it is gone, nothing is built and the action returns false.
    juce::WeakReference<Location> from (source);

    controller->postMessageAndNotify (new ActionMessageWrapper (controller, [this, addressText, metadata, from, withRanges]
    {
        auto* location = from.get();

        if (location == nullptr)
            return false;

        const ScopedApplyRanges ranges (*this, withRanges);
        buildForMessage (addressText, metadata, location);
        return true;
    }));
}

void NodeTreeBuilder::buildForRemoteNode (const juce::String& addressText, const NewNodeMetadata& metadata, Location* source)
{
    const juce::ScopedLock ml (controller->getModelLock());
    const ScopedApplyRanges ranges (*this, true);
    // Lifts the limits and the counting in spend and noteLearnt for this call. The bounds on the
    // address text still hold, since isWithinAddressBounds does not look at this flag.
    const juce::ScopedValueSetter<bool> unbounded (outsideBounds, true);
    buildForMessage (addressText, metadata, source);
}

juce::StringArray NodeTreeBuilder::splitAddress (const juce::String& addressText)
{
    juce::StringArray parts;
    parts.addTokens (addressText, "/", {});

    // Goes backwards so that a removal does not shift the indices still to visit. "/a//b/" leaves
    // a and b. Spaces around a part stay, as trim serves only the test.
    for (int i = parts.size(); --i >= 0;)
        if (parts[i].trim().isEmpty())
            parts.remove (i);

    return parts;
}

// A limit itself is still allowed: with a limit of 8 parts, eight pass and nine are refused. An
// address without parts passes here and is left to the learning methods.
bool NodeTreeBuilder::isWithinAddressBounds (const juce::StringArray& parts, const juce::String& addressText)
{
    if (parts.size() > limits.maxPartsPerAddress)
    {
        warn (Bound::partsPerAddress, "Address learning skipped " + quoted (addressText) + ": it has more than "
                                          + juce::String (limits.maxPartsPerAddress) + " parts.");
        return false;
    }

    for (auto& part : parts)
    {
        if (part.length() > limits.maxPartLength)
        {
            warn (Bound::partLength, "Address learning skipped " + quoted (addressText) + ": a part is longer than "
                                         + juce::String (limits.maxPartLength) + " characters.");
            return false;
        }

        if (OscTypes::hasControlCharacter (part.toRawUTF8()))
        {
            warn (Bound::partCharacters, "Address learning skipped "
                                             + quoted (OscTypes::describeBytes (addressText.toRawUTF8()))
                                             + ": a part holds control characters.");
            return false;
        }
    }

    return true;
}

//==============================================================================
// Namespace learning

void NodeTreeBuilder::learnNamespace (juce::StringArray parts, const NewNodeMetadata& metadata, Location* source)
{
    // Read before parts is replaced by the candidate's remaining parts, which can be empty even
    // for a message that had some.
    const bool noParts = parts.isEmpty();
    const auto candidates = scoreCandidates (surveyAddresses (parts, source), parts);
    const int chosen = chooseCandidate (candidates);
    NodeRoot* root = nullptr;

    if (chosen >= 0)
    {
        const auto& candidate = candidates.getReference (chosen);
        root = candidate.root;
        parts = candidate.remaining;
    }
    else if (noParts)
    {
        // An empty address names only the namespace of an address that ends exactly there.
        return;
    }

    // A root with building switched off ends the matter: no other candidate is tried and no new
    // root is made in its place.
    if (root != nullptr && ! static_cast<bool> (root->getBuildNamespaceValue().getValue()))
        return;

    // A root with an empty address part stands for itself as the first part.
    if (root == nullptr || idOf (root).isEmpty())
        parts.insert (0, {});

    // Nothing is left to build on a root whose own part the message does not name.
    if (parts.isEmpty())
        return;

    // The whole price is known before anything is built, so a message is learnt completely or not
    // at all. For a/b with "ff" and no root, parts is now "", a, b: 1 root, 3 - 1 = 2 nodes, 1
    // type tag string and 2 tags make 6.
    const int cost = (root == nullptr ? 1 : 0) + countMissingObjects (root, parts, metadata);

    // A cost of 0 still goes on to the building below, because tags that exist already may need a
    // wider range.
    if (cost > 0 && ! spend (cost))
        return;

    noteLearnt (source, cost);

    if (root == nullptr)
        root = makeRoot (source->getName() + "_auto");

    if (auto* last = buildNodes (parts, root, metadata))
        ensureTypeTagString (last, metadata);
}

NodeTreeBuilder::AddressSurvey NodeTreeBuilder::surveyAddresses (const juce::StringArray& parts, Location* source) const
{
    AddressSurvey survey;
    auto* model = controller->getModel();

    // Every address tree depth first, each address before its sub-addresses, in one pass
    // and without recursion: this runs for every message that matches nothing.
    std::vector<Address*> pending;

    // The stack gives back what was pushed last, so addresses go on in reverse to come off in
    // model order. chooseCandidate keeps the first of equal scores, which lets this order decide
    // ties.
    for (int i = model->getNumAddresses(); --i >= 0;)
        pending.push_back (model->getAddress (i));

    while (! pending.empty())
    {
        auto* address = pending.back();
        pending.pop_back();

        if (address == nullptr)
            continue;

        for (int i = address->getNumSubAddresses(); --i >= 0;)
            pending.push_back (address->getSubAddress (i));

        // Has to stand before the location test: a root used by an address of another location is
        // not free either.
        if (auto* node = address->getNode())
            survey.boundNodes.insert (node);

        // The sub-addresses are on the stack already, so leaving this address out does not leave
        // them out.
        if (address->getLocation() != source)
            continue;

        const auto own = getAddressParts (address);
        // An address qualifies when all its parts, compared with case, open the message.
        // mixer/fader qualifies for mixer/fader/gain but not for mixer alone; an address without
        // parts qualifies for every message.
        bool startsMessage = own.size() <= parts.size();

        for (int i = 0; startsMessage && i < own.size(); ++i)
            startsMessage = own[i] == parts[i];

        if (startsMessage)
            survey.candidates.add (address);
    }

    return survey;
}

// Gives the parts in the form splitAddress uses, the location's root first, so that both lists can
// be compared index by index. An address of a kind other than the two OSC ones yields just the
// location's parts.
juce::StringArray NodeTreeBuilder::getAddressParts (Address* address)
{
    juce::StringArray parts;

    if (auto* location = address->getLocation())
        parts.addTokens (location->getRootOscAddress(), "/", {});

    const int kind = address->getAddressType();

    if (kind == Address::oscAddress || kind == Address::oscRootAddress)
        parts.addArray (address->getPathTokens());

    for (int i = parts.size(); --i >= 0;)
        if (parts[i].trim().isEmpty())
            parts.remove (i);

    return parts;
}

// Counts the leading parts that exist already. For mixer/fader/gain, a root mixer with a child
// fader gives 2 and a root desk gives 0. Without parts, parts[0] is an empty string, so a root
// that has a part of its own gives 0.
int NodeTreeBuilder::matchDepth (NodeRoot* root, const juce::StringArray& parts)
{
    int count = 0;
    const auto rootPart = idOf (root);

    if (rootPart.isNotEmpty())
    {
        if (rootPart != parts[0])
            return 0;

        count = 1;
    }

    Node* node = root;

    while (count < parts.size())
    {
        auto* next = dynamic_cast<Node*> (node->findSubItemNamed (parts[count], false));

        if (next == nullptr)
            break;

        node = next;
        ++count;
    }

    return count;
}

juce::Array<NodeTreeBuilder::Candidate> NodeTreeBuilder::scoreCandidates (const AddressSurvey& survey,
                                                                            const juce::StringArray& parts) const
{
    juce::Array<Candidate> candidates;

    for (auto* address : survey.candidates)
    {
        auto* root = dynamic_cast<NodeRoot*> (address->getNode());

        // Drops addresses that are bound to nothing or to a node that is not a root.
        if (root == nullptr)
            continue;

        const auto own = getAddressParts (address);
        auto remaining = parts;

        for (auto& part : own)
            remaining.removeString (part);

        // Parts taken by the address count as matched, and the root is measured against the rest.
        // For a/b/c, an address a bound to a root with an empty part and a child b scores 1 + 1 =
        // 2, with b and c remaining.
        candidates.add ({ root, own.size() + matchDepth (root, remaining), remaining });
    }

    // An empty address is learnt only where an address ends exactly.
    if (! candidates.isEmpty() || parts.isEmpty())
        return candidates;

    // A root is free when no address is bound to it (a root has no nodes above it).
    auto* model = controller->getModel();

    for (int i = 0; i < model->getNumNodes(); ++i)
        if (auto* root = dynamic_cast<NodeRoot*> (model->getNode (i)); root != nullptr && survey.boundNodes.count (root) == 0)
            candidates.add ({ root, matchDepth (root, parts), parts });

    return candidates;
}

// The strict comparison keeps the first of equal scores: 1, 3, 3 picks index 1. A score of 0 never
// wins in this loop but falls through to the fallbacks below, so -1 comes back only when there are
// no candidates.
int NodeTreeBuilder::chooseCandidate (const juce::Array<Candidate>& candidates)
{
    int best = 0, chosen = -1;

    for (int i = 0; i < candidates.size(); ++i)
    {
        if (candidates.getReference (i).score > best)
        {
            best = candidates.getReference (i).score;
            chosen = i;
        }
    }

    if (chosen >= 0 || candidates.isEmpty())
        return chosen;

    // With nothing matched, a root with an empty part is preferred, because the message can go
    // below it whole without contradicting a name.
    for (int i = 0; i < candidates.size(); ++i)
        if (idOf (candidates.getReference (i).root).isEmpty())
            return i;

    return 0;
}

//==============================================================================
Node* NodeTreeBuilder::findNodeToBuildOn (Node* node, const juce::String& name, bool isFirstPart)
{
    // countMissingObjects and buildNodes both look parts up through here, so the number paid for
    // agrees with what is built. The first part is tested against the starting root itself, the
    // later ones against the items below it.
    if (isFirstPart)
        return idOf (node).equalsIgnoreCase (name) ? node : nullptr;

    return dynamic_cast<Node*> (node->findSubItemNamed (name, true));
}

int NodeTreeBuilder::countMissingObjects (Node* start, const juce::StringArray& parts, const NewNodeMetadata& metadata) const
{
    // One for the type tag string and one for each tag: "ff" costs 3, an empty type string
    // nothing.
    const int typeTagStringCost = metadata.typeString.isEmpty() ? 0 : 1 + metadata.typeString.length();

    // A new root stands for the first part itself; everything below it is new.
    if (start == nullptr)
        return parts.size() - 1 + typeTagStringCost;

    Node* node = start;

    // Take the parts "", a, b on a root with an empty part that already has a. The lookup fails at
    // i = 2, so 3 - 2 = 1 node is missing, plus the type tag string, which a new node cannot have
    // yet.
    for (int i = 0; i < parts.size(); ++i)
    {
        auto* found = findNodeToBuildOn (node, parts[i], i == 0);

        // A part that is missing here is missing with everything after it.
        if (found == nullptr)
            return parts.size() - i + typeTagStringCost;

        node = found;
    }

    return findTypeTagString (node, metadata.typeString) != nullptr ? 0 : typeTagStringCost;
}

Node* NodeTreeBuilder::buildNodes (const juce::StringArray& parts, Node* start, const NewNodeMetadata& metadata)
{
    Node* node = start;

    for (int i = 0; i < parts.size(); ++i)
    {
        if (auto* found = findNodeToBuildOn (node, parts[i], i == 0))
        {
            node = found;
            continue;
        }

        // The node gets its settings before it joins the model. It belongs to the unique_ptr until
        // release hands it to the controller.
        auto made = std::make_unique<Node> (parts[i], metadata.continuity, metadata.direction, controller, true);
        made->renameUnique (parts[i]);
        made->setDescription (metadata.text);
        made->setMuteIn (metadata.muted);
        made->setMuteOut (metadata.muted);
        made->setControlType (metadata.controlType);

        // The old position is saved as the parent before node moves on to the new one, under which
        // the next missing part goes.
        auto* parent = node;
        node = made.get();
        controller->addNode (made.release(), parent, -1);
    }

    return node;
}

// Case is ignored, so a message with "F" settles on an existing "f" string instead of adding a
// second one.
TypeTagString* NodeTreeBuilder::findTypeTagString (Node* node, const juce::String& typeString)
{
    for (int i = 0; i < node->getNumTypeTagStrings(); ++i)
        if (auto* tts = node->getTypeTagString (i); tts != nullptr && tts->getTypeString().equalsIgnoreCase (typeString))
            return tts;

    return nullptr;
}

void NodeTreeBuilder::ensureTypeTagString (Node* node, const NewNodeMetadata& metadata)
{
    const auto& typeString = metadata.typeString;
    // Both must agree: the builder's flag, set per call, and the message's own wish to use ranges.
    const bool widening = applyRanges && metadata.useRanges;
    // Widened tags take their own entries; a tag without one (a float of a vector whose
    // server ranges only some of them) is left without a range.
    const int rangeCount = juce::jmin (metadata.rangeMinimums.size(), metadata.rangeMaximums.size());
    auto* tts = findTypeTagString (node, typeString);

    if (tts == nullptr && typeString.isNotEmpty())
    {
        auto made = std::make_unique<TypeTagString> ("TTS", controller, true);
        tts = made.get();
        controller->addTypeTagString (made.release(), node);

        for (int k = 0; k < typeString.length(); ++k)
        {
            const bool ranged = widening && k < rangeCount;
            auto tag = std::make_unique<TypeTag> (juce::var (0), "TT", controller);
            auto* t = tag.get();
            t->setType ("f");
            controller->addTypeTag (tag.release(), tts);
            t->setType (juce::String::charToString (typeString[k]));
            t->setClip (metadata.clip);
            // A ranged tag starts with its ends reversed, so that the first value replaces both.
            // For a tag of kind 2 or 3, a first 5 gives 5 to 5 and a later 9 gives 5 to 9.
            // Starting from 0 to 1 would keep those ends in the range for good.
            t->setRangeFrom (ranged ? 2147483647.0 : 0.0);
            t->setRangeTo (ranged ? -2147483648.0 : 1.0);
            // Without widening, a tag uses the plain 0 to 1 range. While widening, only tags with
            // an entry of their own use one.
            t->setUseRanges (ranged || ! widening);
        }
    }

    if (tts == nullptr || ! widening)
        return;

    // A string found in the model can have more or fewer tags than the message has range entries,
    // so the shorter list sets the end.
    for (int k = 0; k < juce::jmin (tts->getNumTypeTags(), rangeCount); ++k)
        widenRange (tts->getTypeTag (k), metadata.rangeMinimums[k], metadata.rangeMaximums[k]);
}

// Only ever moves an end outwards for kinds 2 and 3. A value inside the range, or equal to an end,
// sets nothing.
void NodeTreeBuilder::widenRange (TypeTag* tag, const juce::var& minimum, const juce::var& maximum)
{
    if (tag == nullptr)
        return;

    const auto lowest = static_cast<float> (static_cast<double> (minimum));
    const auto highest = static_cast<float> (static_cast<double> (maximum));

    switch (ModelChecker::getValueKindForTypeTag (tag->getType()))
    {
        case 2:
            // Both sides are narrowed to float, so a repeated 0.1 compares equal even where one
            // side was stored with less precision.
            if (static_cast<float> (static_cast<double> (tag->getRangeFromValue().getValue())) > lowest)
                tag->setRangeFrom (static_cast<double> (minimum));

            if (static_cast<float> (static_cast<double> (tag->getRangeToValue().getValue())) < highest)
                tag->setRangeTo (static_cast<double> (maximum));
            break;

        case 3:
            // The stored end is read as an int here, so any fraction in it is cut off before the
            // comparison.
            if (lowest < static_cast<float> (static_cast<int> (tag->getRangeFromValue().getValue())))
                tag->setRangeFrom (static_cast<double> (minimum));

            if (highest > static_cast<float> (static_cast<int> (tag->getRangeToValue().getValue())))
                tag->setRangeTo (static_cast<double> (maximum));
            break;

        case 8:
            // This kind has a fixed range, whatever values the message brought.
            tag->setRangeFrom (0.0);
            tag->setRangeTo (1.0);
            break;

        default:
            break;
    }
}

//==============================================================================
// Address-hierarchy learning

void NodeTreeBuilder::learnAddressHierarchy (const juce::StringArray& parts, Location* source)
{
    if (parts.isEmpty())
        return;

    // How far the tree on the source location follows the path already.
    auto* address = findStartAddress (parts[0], source);
    // depth counts the parts that have an address, and address is the last one found. For a/b/c
    // with a and b present, the loop stops at depth 2 with address at b, and building goes on from
    // there.
    int depth = address != nullptr ? 1 : 0;

    for (; address != nullptr && depth < parts.size(); ++depth)
    {
        auto* next = findAddressToBuildOn (address, parts[depth]);

        if (next == nullptr)
            break;

        address = next;
    }

    // A complete path without a node is not finished: it needs no new address but still has to be
    // bound to a root.
    const bool complete = depth == parts.size();

    // Repeats of the message find their address bound already.
    if (complete && address->getNode() != nullptr)
        return;

    auto* root = findFreeRootNamed (parts[parts.size() - 1]);
    // For a/b/c with a and b present and no free root named c, this is 1 + 3 - 2 = 2. A complete
    // path with a free root costs 0 and is just bound.
    const int cost = (root == nullptr ? 1 : 0) + parts.size() - depth;

    if (cost > 0 && ! spend (cost))
        return;

    noteLearnt (source, cost);

    if (root == nullptr)
        root = makeRoot (parts[parts.size() - 1]);

    for (; depth < parts.size(); ++depth)
    {
        const auto& name = parts[depth];

        // Happens for the first part only, since address is set from then on. This top address is
        // the one given the source location, which findStartAddress looks for on the next message.
        if (address == nullptr)
        {
            auto made = std::make_unique<OscAddressRoot> (name, controller, true);
            made->setAddressPart (name);
            made->setLocation (source, true);
            address = made.get();
            controller->addAddress (made.release(), nullptr, -1);
        }
        else
        {
            auto made = std::make_unique<OscAddress> (name, controller, true);
            made->setAddressPart (name);
            auto* parent = address;
            address = made.get();
            controller->addAddress (made.release(), parent, -1);
        }
    }

    // Only the last address of the path is bound; the ones made on the way to it get no node here.
    address->setNode (root, false);
}

// The first part has to match with case and sit on the source location, so equal paths from two
// locations grow separate trees.
Address* NodeTreeBuilder::findStartAddress (const juce::String& part, Location* source) const
{
    auto* model = controller->getModel();

    for (int i = 0; i < model->getNumAddresses(); ++i)
        if (auto* osc = dynamic_cast<OscAddress*> (model->getAddress (i)))
            if (osc->getAddressPart() == part && osc->getLocation() == source)
                return osc;

    return nullptr;
}

// Below the top address case is ignored, so Fader continues on an existing fader.
Address* NodeTreeBuilder::findAddressToBuildOn (Address* parent, const juce::String& part)
{
    for (int i = 0; i < parent->getNumSubAddresses(); ++i)
        if (auto* osc = dynamic_cast<OscAddress*> (parent->getSubAddress (i)))
            if (osc->getAddressPart().equalsIgnoreCase (part))
                return osc;

    return nullptr;
}

NodeRoot* NodeTreeBuilder::findFreeRootNamed (const juce::String& name) const
{
    auto* model = controller->getModel();
    auto* checker = controller->getModelChecker();

    for (int i = 0; i < model->getNumNodes(); ++i)
    {
        auto* root = dynamic_cast<NodeRoot*> (model->getNode (i));

        if (root == nullptr || root->getName() != name)
            continue;

        juce::Array<Address*> users;
        checker->findAddressesUsingNode (root, users);

        // A root that is in use is passed over even if its name fits. After a/gain has bound the
        // root gain, b/gain finds no free one and gets a second root of that name.
        if (users.isEmpty())
            return root;
    }

    return nullptr;
}

//==============================================================================
NodeRoot* NodeTreeBuilder::makeRoot (const juce::String& name)
{
    // The plain pointer is taken before release gives the root to the controller, because the
    // callers go on building with it.
    auto made = std::make_unique<NodeRoot> (name, Node::continuous, 3, controller, true);
    auto* root = made.get();
    controller->addNodeRoot (made.release(), -1);
    return root;
}

void NodeTreeBuilder::followDocument()
{
    auto* model = controller->getModel();

    // documentSeen tells a builder that has not followed any document yet from one whose
    // remembered document is null.
    if (documentSeen && document.get() == model)
        return;

    document = model;
    documentSeen = true;
    learntInDocument = 0;
    // Only this warning is tied to the document. The others run on their own time interval and
    // carry over.
    warned[static_cast<int> (Bound::perDocument)] = false;
}

// Checks every limit before it charges either counter, so a refusal costs nothing. With 98 of 100
// objects used this second, a request for 5 is refused and the counter stays at 98, leaving room
// for a message that needs 2.
bool NodeTreeBuilder::spend (int objects)
{
    if (outsideBounds)
        return true;

    // Spending nothing asks whether anything is left at all.
    const int needed = juce::jmax (objects, 1);

    // A message that no document or second could take says so, and leaves the warning of
    // a full document for when the document is full.
    if (needed > limits.maxNewObjectsPerDocument || needed > limits.maxNewObjectsPerSecond)
    {
        const auto bound = needed > limits.maxNewObjectsPerDocument
                         ? juce::String (limits.maxNewObjectsPerDocument) + " learnt into a document"
                         : juce::String (limits.maxNewObjectsPerSecond) + " learnt in a second";
        warn (Bound::messageSize, "Address learning skipped a message that would make " + juce::String (needed)
                                      + " new objects, more than the " + bound + ".");
        return false;
    }

    // The limit itself can be reached. From then on even spend (0) fails, so buildForMessage
    // returns before searching, and messages that would merely widen a range stop as well.
    if (learntInDocument + needed > limits.maxNewObjectsPerDocument)
    {
        warn (Bound::perDocument, "Address learning stopped: " + juce::String (learntInDocument) + " of the "
                                      + juce::String (limits.maxNewObjectsPerDocument)
                                      + " objects a document may learn have been learnt into this document. Messages "
                                        "that match nothing are only listed until the document is reloaded.");
        return false;
    }

    const auto now = controller->getClock().getMilliseconds();

    // The second is a window opened by the first request after the former one ended. A clock that
    // went back opens a new one too, as the wait could otherwise last until the clock caught up.
    if (now - secondStart >= 1000 || now < secondStart)
    {
        secondStart = now;
        learntThisSecond = 0;
    }

    if (learntThisSecond + needed > limits.maxNewObjectsPerSecond)
    {
        warn (Bound::perSecond, "Address learning paused: more than " + juce::String (limits.maxNewObjectsPerSecond)
                                    + " new objects a second. Messages that match nothing are only listed meanwhile.");
        return false;
    }

    // Charges the number asked for, not needed, so the question spend (0) leaves both counters
    // alone.
    learntThisSecond += objects;
    learntInDocument += objects;
    return true;
}

void NodeTreeBuilder::noteLearnt (Location* source, int objects)
{
    if (objects <= 0 || outsideBounds)
        return;

    // Sums are kept per location. An entry whose location was deleted gives null, which matches no
    // live source, so its sum stays apart until it is reported.
    auto found = std::find_if (learntSinceReport.begin(), learntSinceReport.end(),
                               [source] (const auto& entry) { return entry.first.get() == source; });

    if (found == learntSinceReport.end())
        learntSinceReport.emplace_back (source, objects);
    else
        found->second += objects;

    learntToReport = true;
    reportLearntIfDue();
}

void NodeTreeBuilder::reportLearntIfDue()
{
    // Tested before the lock, so calls with nothing to tell do not wait for the model.
    if (! learntToReport)
        return;

    const juce::ScopedLock ml (controller->getModelLock());

    if (learntSinceReport.empty())
        return;

    const auto now = controller->getClock().getMilliseconds();

    // The first learning of a while is told at once, then once a second.
    if (lastLearntReport.has_value() && now - *lastLearntReport < 1000 && now >= *lastLearntReport)
        return;

    for (const auto& [from, count] : learntSinceReport)
    {
        auto* location = from.get();
        controller->postConsoleEntry (ConsoleEntry::notification,
                                      "Address learning: " + juce::String (count) + (count == 1 ? " object" : " objects")
                                          + " learnt from location \"" + (location != nullptr ? location->getName() : juce::String ("(gone)"))
                                          + "\" since the last report");
    }

    learntSinceReport.clear();
    learntToReport = false;
    lastLearntReport = now;
}

void NodeTreeBuilder::warn (Bound bound, const juce::String& text)
{
    const auto index = static_cast<int> (bound);
    const auto now = controller->getClock().getMilliseconds();

    // Each bound has its own flag and time, so one kind of warning does not silence another. The
    // full-document warning comes once until followDocument clears it. The others may repeat after
    // 10000 ms: one given at 0 is silent at 9999 and given again at 10000.
    if (warned[index] && (bound == Bound::perDocument || now - lastWarning[index] < warningIntervalMs))
        return;

    warned[index] = true;
    lastWarning[index] = now;
    controller->postConsoleEntry (ConsoleEntry::warning, text);
}
