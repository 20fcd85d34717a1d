/*
 * Walks a document's elements beside the components already built from them and turns textual
 * references into component pointers. Control starts in resolveTree, and resolveElement hands each
 * pair to a handler from the reader's kind table, which gets this object so it can call the child
 * walkers and lookups. Pairing is purely by position, so the walkers must skip the same elements
 * as the first pass and keep their index right when a pair is dropped. Failures are collected in
 * shared state while the walk continues. Roots recorded by convertRootAddressPart affect only the
 * lookups made after it.
 */
#include "ReadModelPointers.h"

#include "../Model/Node.h"
#include "../Model/TimelineLanes/KeyframeBase.h"
#include "../Model/TimelineLanes/TimelineLane.h"
#include "../Patterns/Composite/Composite.h"
#include "../Program/Controller.h"
#include "../Program/ModelChecker.h"

namespace Format = ProjectFormat;

// The reader is held by reference and must outlive this object. The controller may be null, in
// which case find searches no built-in objects.
ReadModelPointers::ReadModelPointers (Controller* c, ReadModel& r) : controller (c), reader (r)
{
}

bool ReadModelPointers::resolveTree (Comp::Component* root, Comp::Component& top, juce::XmlElement& element)
{
    lookupRoot = root;
    ok = true;
    resolveElement (top, element, nullptr);
    return ok;
}

bool ReadModelPointers::resolveElement (Comp::Component& component, juce::XmlElement& element, const juce::XmlElement* parent)
{
    const auto* kind = reader.getKinds().find (element.getTagName());

    // An unknown tag, a kind without a handler or an element at the depth limit is left
    // unresolved, yet returns true so that the caller keeps the component and advances its index.
    if (kind == nullptr || kind->resolve == nullptr || depth >= Format::maxElementDepth)
        return true;

    ++depth;
    const bool keep = kind->resolve (*this, component, element, parent);
    --depth;
    return keep;
}

namespace
{
    /** The elements that the first pass passes over too: every other one made the child
        at its position, so the pairing holds wherever a file puts them. */
    bool isPassedOver (const juce::XmlElement& child)
    {
        // This set has to match what the first pass skips. One tag too few or too many would shift
        // every later sibling onto the wrong component.
        for (auto* tag : { ProjectFormat::namedValue, ProjectFormat::vcoContainer, "AP", "RecordingKeyframe", "StateKeyframe" })
            if (child.hasTagName (tag))
                return true;

        return false;
    }

    // Once the child is removed its next sibling takes over the position, so callers must not
    // advance their index afterwards.
    void dropChild (Comp::Component& list, Comp::Component* child)
    {
        child->markDeleted();
        list.removeChild (child, true, false);
    }

}

void ReadModelPointers::resolveChildren (Comp::Component& component, juce::XmlElement& element)
{
    int index = 0;

    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (isPassedOver (*child) || reader.isDropped (*child))
            continue;

        auto* paired = component.getChild (index);

        if (paired == nullptr)
            break;

        // The index moves only when the pair is kept. With three elements of which the second is
        // dropped, the third is paired at index 1, where its component has moved.
        if (resolveElement (*paired, *child, &element))
        {
            ++index;
        }
        else
        {
            // Recording the drop makes isDropped skip this element in any later walk, which keeps
            // element and child positions in step.
            reader.drop (*child);
            dropChild (component, paired);
        }
    }
}

void ReadModelPointers::resolveChildrenTagged (Comp::Component* list, juce::XmlElement& element, const juce::String& tag)
{
    if (list == nullptr)
        return;

    int index = 0;

    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        // Elements with other tags use up no index: for tags X, Y, X and a wanted tag X, the last
        // element pairs with list child 1.
        if (! child->hasTagName (tag) || reader.isDropped (*child))
            continue;

        auto* paired = list->getChild (index);

        if (paired == nullptr)
            break;

        if (resolveElement (*paired, *child, &element))
        {
            ++index;
        }
        else
        {
            reader.drop (*child);
            dropChild (*list, paired);
        }
    }
}

void ReadModelPointers::resolveKeyframes (TimelineLane& lane, juce::XmlElement& element, bool inElement)
{
    int index = 0;

    // The index is captured by reference so that it runs on across holders: two holders with 2 and
    // 1 keyframes cover lane positions 0, 1 and 2.
    const auto resolveIn = [this, &lane, &index] (juce::XmlElement& holder)
    {
        for (auto* child : holder.getChildIterator())
        {
            const auto* kind = reader.getKinds().findKeyframe (child->getTagName());

            if (kind == nullptr || reader.isDropped (*child))
                continue;

            // The index advances even for a kind without a handler, since its keyframe still
            // occupies a place in the lane.
            auto* keyframe = lane.getKeyframe (index++);

            if (keyframe != nullptr && kind->resolve != nullptr)
                kind->resolve (*this, *keyframe, *child);
        }
    };

    // Above version 1, or when the caller says so, the keyframes are direct children of the
    // element. Otherwise they sit one level deeper, inside each of its children.
    if (inElement || ReadModel::elementVersion (element) > 1)
    {
        resolveIn (element);
        return;
    }

    for (auto* child : element.getChildIterator())
        resolveIn (*child);
}

//==============================================================================
bool ReadModelPointers::isAmbiguous (const Comp::Component* found) const
{
    const auto& renamed = reader.getRenamedSiblings();

    if (renamed.empty())
        return false;

    // Ancestors are checked too, because a path through a renamed sibling is as uncertain as one
    // that ends at it.
    for (auto* c = found; c != nullptr; c = c->getParent())
        if (renamed.count ({ c->getParent(), c->getName() }) > 0)
            return true;

    return false;
}

namespace
{
    // Depth first, with a component tested before its children, so the first accepted match in
    // that order wins. A null root finds nothing.
    Comp::Component* findById (Comp::Component* root, const juce::String& id, const ReadModelPointers::Accepts& accepts)
    {
        if (root == nullptr)
            return nullptr;

        if (root->getName() == id && (accepts == nullptr || accepts (root)))
            return root;

        // Only what a component owns: a reference list's items are found where they are
        // owned, and one may name an ancestor of its list.
        for (int i = 0; i < root->getNumChildren(); ++i)
            if (auto* child = root->getChild (i); child != nullptr && child->getParent() == root)
                if (auto* found = findById (child, id, accepts))
                    return found;

        return nullptr;
    }
}

Comp::Component* ReadModelPointers::find (const juce::String& text, bool byPath, const Accepts& accepts)
{
    if (text == Format::nullReference)
        return nullptr;

    auto* checker = controller != nullptr ? controller->getModelChecker() : nullptr;
    auto* builtIns = checker != nullptr ? checker->getBuiltInContainer() : nullptr;

    // Paths are followed with the children indexed by ID: a file may hold thousands of
    // references into lists of thousands.
    auto* found = byPath ? Comp::findComponentByPath (lookupRoot, text, &pathIndex)
                         : findById (lookupRoot, text, accepts);

    if (found == nullptr)
        found = byPath ? Comp::findComponentByPath (builtIns, text) : findById (builtIns, text, accepts);

    // This matters for paths, whose lookup ignores the filter. A path that hits a component of the
    // wrong class under the lookup root is not retried among the built-ins.
    if (found != nullptr && accepts != nullptr && ! accepts (found))
        return nullptr;

    // An ambiguous name fails the whole read, even where the caller would tolerate a miss, rather
    // than linking to an arbitrary sibling.
    if (found != nullptr && isAmbiguous (found))
    {
        fatal ("\"" + text + "\" names one of several siblings that share an ID");
        return nullptr;
    }

    return found;
}

ReadModelPointers::Lookup ReadModelPointers::lookUp (const juce::XmlElement& element, const juce::String& attribute,
                                                     bool byPath, const Accepts& accepts)
{
    Lookup lookup;

    // Tested separately so that callers can tell a missing attribute from one whose text finds
    // nothing.
    if (! element.hasAttribute (attribute))
    {
        lookup.absent = true;
        return lookup;
    }

    lookup.text = element.getStringAttribute (attribute);
    lookup.isNull = lookup.text == Format::nullReference;

    if (! lookup.isNull)
        lookup.found = find (lookup.text, byPath, accepts);

    return lookup;
}

void ReadModelPointers::fatal (const juce::String& what)
{
    // Only the first failure sets the message; later ones leave it alone. The full stop is added
    // here, so callers pass text without one.
    if (ok)
        failure = what + ".";

    ok = false;
}

void ReadModelPointers::fatalMissing (const Lookup& lookup, const juce::String& attribute, const juce::XmlElement& element)
{
    const auto owner = element.getTagName() + " \"" + element.getStringAttribute ("ID") + "\"";
    // Must run before fatal clears ok. If an ambiguous name has already failed the read, the flag
    // stays false, because the first failure was not a missing reference.
    missingReference = missingReference || ok;

    if (lookup.absent)
        fatal ("\"" + attribute + "\" of " + owner + " is missing");
    else
        fatal ("\"" + lookup.text + "\" (\"" + attribute + "\" of " + owner + ") was not found");
}

void ReadModelPointers::doAfterInstall (std::function<void()> action)
{
    reader.afterInstall.push_back (std::move (action));
}

//==============================================================================
void ReadModelPointers::convertRootAddressPart (Node& root, const juce::String& addressPart)
{
    // Taken before anything moves, since later references are matched against this path.
    const auto rootPath = root.updatePath().toString();

    auto* middle = new Node ("Node", root.getContinuity(), root.getMessageDirection(), controller, true);
    middle->setName (addressPart);   // through the node's naming rule ("/synth" gives "synth")

    const auto moveAll = [] (Comp::Component* from, Comp::Component* to)
    {
        if (from == nullptr || to == nullptr)
            return;

        // Taking child 0 each time works because removal shrinks the list; a counting loop would
        // skip every second child.
        while (from->getNumChildren() > 0)
        {
            auto* child = from->getChild (0);
            from->removeChild (child, false, false);
            to->insertChild (child, -1, true);
        }
    };

    moveAll (root.getTypeTagStringList(), middle->getTypeTagStringList());
    // The content has to move before the new node joins the same list, or the node would be moved
    // into its own child list.
    moveAll (root.getSubNodeList(), middle->getSubNodeList());

    if (auto* subNodes = root.getSubNodeList())
        subNodes->insertChild (middle, -1, true);
    else
        delete middle;

    // The name is read back from the node, as the naming rule may have changed addressPart.
    // Without a sub-node list the node was deleted above and must not be touched.
    if (root.getSubNodeList() != nullptr)
        convertedRoots.push_back ({ rootPath, middle->getName() });
}

std::optional<juce::String> ReadModelPointers::rewriteReference (const juce::String& text) const
{
    for (const auto& converted : convertedRoots)
    {
        // The added slash keeps a root "/A" from matching "/AB". With node name "synth", "/A"
        // becomes "/A/SubNodes/synth" and "/A/SubNodes/B" becomes "/A/SubNodes/synth/SubNodes/B".
        if (text == converted.path || text.startsWith (converted.path + "/"))
        {
            const auto rest = text.substring (converted.path.length());
            return converted.path + "/SubNodes/" + converted.nodeName + rest;
        }
    }

    return std::nullopt;
}

Comp::Component* ReadModelPointers::findRetryingConverted (const juce::String& text, const Accepts& accepts)
{
    if (auto* found = find (text, true, accepts))
        return found;

    if (const auto rewritten = rewriteReference (text))
        return find (*rewritten, true, accepts);

    return nullptr;
}

ReadModelPointers::Lookup ReadModelPointers::lookUpNode (const juce::XmlElement& element, const juce::String& attribute,
                                                         bool byPath, bool rewriteFirst)
{
    auto lookup = lookUpAs<Node> (element, attribute, byPath);

    // Bare IDs are never rewritten. A path that was found is returned as is unless rewriteFirst
    // asks for the converted node in its place.
    if (! byPath || lookup.absent || lookup.isNull || (lookup.found != nullptr && ! rewriteFirst))
        return lookup;

    // When a rewrite applies, its result replaces the earlier one even if it is null, so a root
    // found directly can still end up missing.
    if (const auto rewritten = rewriteReference (lookup.text))
        lookup.found = find (*rewritten, true, [] (const Comp::Component* c) { return dynamic_cast<const Node*> (c) != nullptr; });

    return lookup;
}
