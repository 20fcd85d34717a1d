/*
 * Builds a component tree from a parsed XML document in two passes. The first walks the elements:
 * readElement looks up the reader for a tag, and that reader can come back to readChildren, which
 * reads, checks, names and appends each child. The second, in buildTree, resolves the references
 * between the finished components. Both passes share the reader's records of renamed components
 * and dropped elements. A failure stops the walk and discards the whole tree, while an element
 * that is merely unknown or misplaced is left out and reading goes on.
 */
#include "ReadModel.h"
#include "ReadModelPointers.h"
#include "ProjectDocumentLoader.h"

#include "../Model/Model.h"
#include "../Model/TimelineLanes/GlobalTransport.h"
#include "../Model/TimelineLanes/KeyframeBase.h"
#include "../Model/TimelineLanes/TimelineLane.h"
#include "../Patterns/Composite/Collection.h"
#include "../Patterns/Composite/Composite.h"
#include "../Patterns/ViewContextObjectCreator.h"
#include "../Program/Controller.h"
#include "../SettingsModel.h"

#include <typeinfo>

namespace Format = ProjectFormat;

//==============================================================================
const ReadElementKinds& ReadElementKinds::standard()
{
    // Built once, on first use, and const from then on, so the pointers that the find functions
    // return into it stay valid.
    static const ReadElementKinds table = []
    {
        ReadElementKinds k;
        addCoreKinds (k);
        addLocationKinds (k);
        addEntityKinds (k);
        addPresetKinds (k);
        addTimelineKinds (k);
        return k;
    }();

    return table;
}

void ReadElementKinds::add (const juce::String& tag, ReadElementKind kind)
{
    // One entry per tag: adding a tag again replaces its earlier reader.
    kinds[tag] = std::move (kind);
}

void ReadElementKinds::addKeyframe (const juce::String& tag, ReadKeyframeKind kind)
{
    keyframeKinds[tag] = std::move (kind);
}

void ReadElementKinds::addLists (const juce::String& tag, std::vector<ReadListKind> lists, int fromVersion)
{
    auto& byVersion = listKinds[tag];
    byVersion.emplace_back (fromVersion, std::move (lists));
    // Newest first, because findList takes the first layout whose starting version the element
    // reaches. With layouts from 1 and 5, an element of version 3 skips 5 and gets 1.
    std::sort (byVersion.begin(), byVersion.end(), [] (const auto& a, const auto& b) { return a.first > b.first; });
}

const ReadListKind* ReadElementKinds::findList (const juce::XmlElement& element, int index) const
{
    const auto found = listKinds.find (element.getTagName());

    if (found == listKinds.end())
        return nullptr;

    const int version = ReadModel::elementVersion (element);

    // The first layout reached decides alone: an index past its end gives null and does not fall
    // through to an older layout. Null means that nothing is prescribed for that position.
    for (const auto& [fromVersion, lists] : found->second)
        if (version >= fromVersion)
            return juce::isPositiveAndBelow (index, static_cast<int> (lists.size())) ? &lists[static_cast<size_t> (index)] : nullptr;

    return nullptr;
}

const ReadElementKind* ReadElementKinds::find (const juce::String& tag) const
{
    const auto found = kinds.find (tag);
    return found != kinds.end() ? &found->second : nullptr;
}

const ReadKeyframeKind* ReadElementKinds::findKeyframe (const juce::String& tag) const
{
    const auto found = keyframeKinds.find (tag);
    return found != keyframeKinds.end() ? &found->second : nullptr;
}

//==============================================================================
ReadModel::ReadModel (Controller* c, ViewContextObjectCreator* vcoCreator, const ReadElementKinds& table)
    : controller (c), creator (vcoCreator), kinds (table)
{
    jassert (controller != nullptr);
    random.setSeedRandomly();
}

ReadModel::~ReadModel() = default;

int ReadModel::drawColour()
{
    auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;
    // Random::nextInt needs a positive bound, so a missing or empty palette counts as 100 colours.
    // The result runs from 0 to count - 1.
    const int count = settings != nullptr && settings->getNumPaletteColours() > 0 ? settings->getNumPaletteColours() : 100;
    return random.nextInt (count);
}

void ReadModel::fail (const juce::String& reason)
{
    // The first reason is kept, so that later failures caused by it do not hide it from the user.
    if (failure.isEmpty())
        failure = reason;
}

void ReadModel::noteMisplaced (const juce::String& description)
{
    // Counts every misplaced element but describes only the first, which keeps the console to one
    // entry per load.
    if (misplaced++ == 0)
        firstMisplaced = description;
}

void ReadModel::reportMisplaced (const juce::String& name)
{
    if (misplaced == 0 || controller == nullptr)
        return;

    controller->postConsoleEntry (ConsoleEntry::warning,
                                  "Loading " + name + ": " + juce::String (misplaced)
                                      + (misplaced == 1 ? " element was" : " elements were")
                                      + " left out, because they do not belong where they are (the first: "
                                      + firstMisplaced + ").");
}

void ReadModel::report (const juce::String& text) const
{
    if (controller != nullptr)
        controller->postConsoleEntry (ConsoleEntry::error, text);
}

std::vector<std::function<void()>> ReadModel::takeActionsAfterInstall()
{
    // Leaves the member empty, so a second call gets nothing and no action is handed out twice.
    return std::exchange (afterInstall, {});
}

//==============================================================================
// Attribute rules

int ReadModel::elementVersion (const juce::XmlElement& element)
{
    // "Version" wins when an element has both attributes.
    const auto* name = element.hasAttribute ("Version") ? "Version" : (element.hasAttribute ("V") ? "V" : nullptr);

    // No version counts as 999, so version tests treat the element as the newest layout, not the
    // oldest. A negative number does the same, while text without digits reads as version 0.
    if (name == nullptr)
        return 999;

    const int version = Format::parseInt (element.getStringAttribute (name));
    return version < 0 ? 999 : version;
}

juce::var ReadModel::readTypedValue (const juce::XmlElement& element)
{
    // A missing "type" reads as code 0 and therefore gives void, whatever "value" holds.
    return Format::varFromText (Format::parseInt (element.getStringAttribute ("type")),
                                element.getStringAttribute ("value"));
}

juce::var ReadModel::readNamedValue (const juce::XmlElement& element, const juce::String& name)
{
    // The first child with the name wins. A void result can mean either no such child or a stored
    // value that reads as void.
    for (auto* child : element.getChildWithTagNameIterator (Format::namedValue))
        if (child->getStringAttribute ("name") == name)
            return readTypedValue (*child);

    return {};
}

bool ReadModel::readFlag (const juce::XmlElement& element, const juce::String& name, bool absent)
{
    // The absent value stands in only for a missing attribute. One that is present but empty is
    // parsed and gives false, and the number readers below give 0 in the same case.
    return element.hasAttribute (name) ? Format::parseFlag (element.getStringAttribute (name)) : absent;
}

int ReadModel::readInt (const juce::XmlElement& element, const juce::String& name, int absent)
{
    return element.hasAttribute (name) ? Format::parseInt (element.getStringAttribute (name)) : absent;
}

juce::int64 ReadModel::readTime (const juce::XmlElement& element, const juce::String& name, juce::int64 absent)
{
    return element.hasAttribute (name) ? Format::parseInt64 (element.getStringAttribute (name)) : absent;
}

double ReadModel::readDouble (const juce::XmlElement& element, const juce::String& name, double absent)
{
    return element.hasAttribute (name) ? Format::parseDouble (element.getStringAttribute (name)) : absent;
}

int ReadModel::readWord (const juce::XmlElement& element, const juce::String& name, Format::Words words, int fallback)
{
    // Unlike the readers above, an unknown keyword gives the same fallback as a missing attribute.
    return element.hasAttribute (name) ? Format::valueFor (words, element.getStringAttribute (name), fallback) : fallback;
}

//==============================================================================
// The walk

std::unique_ptr<Comp::Component> ReadModel::readElement (juce::XmlElement& element, const juce::XmlElement* parent)
{
    if (hasFailed())
        return nullptr;

    // The stack holds the elements around this one, so 256 nested levels are read and the 257th
    // fails the whole load. This bounds the recursion.
    if (static_cast<int> (elementsBeingRead.size()) >= Format::maxElementDepth)
    {
        fail ("it nests elements deeper than " + juce::String (Format::maxElementDepth) + " levels.");
        return nullptr;
    }

    const auto* kind = kinds.find (element.getTagName());

    // An unknown tag is not a failure: the caller gets null and decides what to do with the
    // element.
    if (kind == nullptr || kind->read == nullptr)
        return nullptr;

    // getAncestor and listKindBeingFilled read this stack, so the element must be on top for
    // exactly as long as its reader runs.
    elementsBeingRead.push_back (&element);
    auto component = kind->read (*this, element, parent);
    elementsBeingRead.pop_back();

    // A failure further down can still leave a half-built component here; it is destroyed instead
    // of being passed up.
    return hasFailed() ? nullptr : std::move (component);
}

const juce::XmlElement* ReadModel::getAncestor (int generations) const
{
    // Generation 0 is the element being read and 1 its parent; going past the top of the tree
    // gives null.
    const auto index = static_cast<int> (elementsBeingRead.size()) - 1 - generations;
    return index >= 0 ? elementsBeingRead[static_cast<size_t> (index)] : nullptr;
}

void ReadModel::readComponentBase (Comp::Component& component, const juce::XmlElement& element)
{
    component.setName (element.getStringAttribute ("ID"));
    component.setDescription (element.getStringAttribute ("Description"));

    auto* vcos = element.getChildByName (Format::vcoContainer);

    if (vcos == nullptr || creator == nullptr)
        return;

    for (auto* child : vcos->getChildIterator())
    {
        const auto key = child->getStringAttribute ("ID");

        // Tags for which the creator makes no object are skipped, without failing the load.
        if (auto vco = creator->createViewContextObject (child->getTagName(), key))
        {
            vco->readFromXml (child);
            component.setVCO (key, std::move (vco));
        }
    }
}

void ReadModel::appendChild (Comp::Component& list, std::unique_ptr<Comp::Component> child)
{
    auto& entry = siblingNames[&list];
    auto& names = entry.names;

    // The set of names saves a scan of all siblings for each child. A differing count shows that
    // the list was changed elsewhere, so the set is rebuilt from the actual children.
    if (entry.count != list.getNumChildren())
    {
        names.clear();

        for (int i = 0; i < list.getNumChildren(); ++i)
            if (auto* sibling = list.getChild (i))
                names.insert (sibling->getName());
    }

    // The naming rule of ModelChecker::makeUniqueName, with the names at hand. A new name
    // is none of the IDs that siblings still to come carry in the file, so that it
    // cannot take the name a reference means.
    const auto name = child->getName();
    // Reserved names restrict only invented names. The child's own ID is normally among them, so
    // testing the original name against them would rename nearly every child.
    const auto& reserved = reservedNames[&list];
    const auto taken = [&] (const juce::String& n) { return names.count (n) > 0 || reserved.count (n) > 0; };
    // The text "nullptr" stands for no reference in the files, so no component may carry it as its
    // name.
    auto unique = name == Format::nullReference ? juce::String ("new") : name;

    if (names.count (unique) > 0)
    {
        const auto stem = unique.trimCharactersAtEnd ("0123456789");

        // A duplicate "Lane" becomes "Lane1" if that is free. A duplicate "Lane1" in a list of
        // three children loses its digits and tries "Lane4", then "Lane5" and so on, until a name
        // is neither used nor reserved.
        if (stem.length() == unique.length() && ! taken (unique + "1"))
        {
            unique = unique + "1";
        }
        else
        {
            for (int n = list.getNumChildren() + 1;; ++n)
            {
                const auto candidate = stem + juce::String (n);

                if (candidate != unique && ! taken (candidate))
                {
                    unique = candidate;
                    break;
                }
            }
        }
    }

    if (unique != name)
    {
        child->setName (unique);   // no parent yet: taken as it is
        // Keeps the name as the file has it, not the new one, together with the list in which it
        // was changed.
        renamed.insert ({ &list, name });
    }

    // The name is noted before release() empties the pointer and the list takes the component
    // over.
    names.insert (child->getName());
    list.insertChild (child.release(), -1, false);
    entry.count = list.getNumChildren();
}

namespace
{
    // Tags that other functions read, such as readNamedValue, readComponentBase and readKeyframes.
    // Without this test readChildren would handle them as child components and could mark them as
    // dropped.
    bool isReadByItsOwner (const juce::XmlElement& child)
    {
        for (auto* tag : { ProjectFormat::namedValue, ProjectFormat::vcoContainer, "AP", "RecordingKeyframe", "StateKeyframe" })
            if (child.hasTagName (tag))
                return true;

        return false;
    }
}

void ReadModel::drop (const juce::XmlElement& element)
{
    // Elements are remembered by address, so the document must stay alive and unchanged while
    // these marks are in use.
    dropped.insert (&element);
}

bool ReadModel::isDropped (const juce::XmlElement& element) const
{
    return dropped.count (&element) > 0;
}

// Collects the IDs that the children carry in the file; an empty tag takes all children. It has to
// run before the first child is appended, because appendChild checks invented names against the
// result.
void ReadModel::reserveNames (const Comp::Component& list, const juce::XmlElement& element, const juce::String& tag)
{
    auto& reserved = reservedNames[&list];

    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (tag.isEmpty() || child->hasTagName (tag))
            if (child->hasAttribute ("ID"))
                reserved.insert (child->getStringAttribute ("ID"));
}

const ReadListKind* ReadModel::listKindBeingFilled (const juce::XmlElement& element) const
{
    // Only meaningful while the element is the one being read, since the owner is found through
    // the two stacks.
    if (componentsBeingFilled.empty() || getAncestor (0) != &element)
        return nullptr;

    const auto [owner, ownerElement] = componentsBeingFilled.back();

    // The innermost component being filled is the owner only if its element is the direct parent.
    // Otherwise another reader stands in between and no rule applies.
    if (ownerElement != getAncestor (1))
        return nullptr;

    // Not yet the owner's child: it goes in at the end.
    return kinds.findList (*ownerElement, owner->getNumChildren());
}

// Checks a new child from two sides: whether its parent expects a list of a certain type at this
// position, and whether the parent is itself a list that accepts only certain items. Where neither
// rule exists, the child fits.
bool ReadModel::fits (const Comp::Component& component, const juce::XmlElement& element, const ReadListKind* holds,
                      const Comp::Component& made, const juce::XmlElement& childElement)
{
    const auto quoted = [] (const juce::XmlElement& e) { return "\"" + e.getTagName() + "\""; };

    // The next position equals the number of children so far. A rejected child is not appended, so
    // the following element is tested against the same position.
    if (const auto* slot = kinds.findList (element, component.getNumChildren()))
    {
        const auto& listType = slot->references ? typeid (Comp::Collection) : typeid (Comp::Composite);

        // Compares exact types: a class derived from Composite or Collection does not pass as the
        // plain list.
        if (typeid (made) != listType)
        {
            noteMisplaced ("a " + quoted (childElement) + " element where the list of " + slot->what + " of a "
                           + quoted (element) + " belongs");
            return false;
        }
    }

    if (holds != nullptr && ! holds->accepts (made))
    {
        // The child's element has already left the stack, so generation 0 is the list and 1 its
        // owner.
        const auto* owner = getAncestor (1);
        noteMisplaced ("a " + quoted (childElement) + " element among the " + holds->what
                       + (owner != nullptr ? " of a " + quoted (*owner) : juce::String()));
        return false;
    }

    return true;
}

void ReadModel::forget (const Comp::Component& left)
{
    // Walks the whole subtree before it is destroyed. The records are keyed by address, and a
    // component created later could get the same address and inherit stale names.
    std::vector<const Comp::Component*> pending { &left };

    while (! pending.empty())
    {
        const auto* c = pending.back();
        pending.pop_back();

        // Otherwise the pointer would outlive the transport that is about to be destroyed.
        if (c == static_cast<const Comp::Component*> (currentTransport))
            currentTransport = nullptr;

        siblingNames.erase (c);
        reservedNames.erase (c);

        // The entries are ordered by list and then by name, so those of one list lie together and
        // the search starts at the first of them.
        for (auto it = renamed.lower_bound ({ c, {} }); it != renamed.end() && it->first == c;)
            it = renamed.erase (it);

        for (int i = 0; i < c->getNumChildren(); ++i)
            if (auto* child = c->getChild (i))
                pending.push_back (child);
    }
}

void ReadModel::readChildren (Comp::Component& component, juce::XmlElement& element)
{
    reserveNames (component, element, {});
    // Only a plain list holds what its owner's kind says; anything else in its place is
    // left out whole.
    const auto* holds = typeid (component) == typeid (Comp::Composite) ? listKindBeingFilled (element) : nullptr;
    // Pushed only after the lookup above, which needs the owner on top of this stack and not the
    // component itself.
    componentsBeingFilled.emplace_back (&component, &element);

    for (auto* child = element.getFirstChildElement(); child != nullptr && ! hasFailed(); child = child->getNextElement())
    {
        if (isReadByItsOwner (*child))
            continue;

        auto made = readElement (*child, &element);

        if (made != nullptr && fits (component, element, holds, *made, *child))
        {
            appendChild (component, std::move (made));
        }
        else
        {
            // Must happen while the component still exists; it is destroyed at the end of this
            // pass of the loop.
            if (made != nullptr)
                forget (*made);

            // Reached both by elements that gave no component and by those that did not fit.
            drop (*child);
        }
    }

    componentsBeingFilled.pop_back();
}

// Reads only the children with one tag and leaves the others unmarked, so that further calls can
// sort them into other lists. Unlike readChildren, it does not check whether a child fits.
void ReadModel::readChildrenTagged (Comp::Component* list, juce::XmlElement& element, const juce::String& tag)
{
    if (list != nullptr)
        reserveNames (*list, element, tag);

    for (auto* child = element.getFirstChildElement(); child != nullptr && ! hasFailed(); child = child->getNextElement())
    {
        if (! child->hasTagName (tag))
            continue;

        auto made = readElement (*child, &element);

        // Without a list the elements are still read, so a failure inside them still stops the
        // load, but they end up marked as dropped.
        if (made != nullptr && list != nullptr)
            appendChild (*list, std::move (made));
        else
            drop (*child);
    }
}

void ReadModel::readKeyframes (TimelineLane& lane, juce::XmlElement& element, bool inElement)
{
    const auto readIn = [this, &lane] (juce::XmlElement& holder)
    {
        for (auto* child = holder.getFirstChildElement(); child != nullptr && ! hasFailed(); child = child->getNextElement())
        {
            const auto* kind = kinds.findKeyframe (child->getTagName());

            // Not a keyframe, so it is passed over without a mark; only a keyframe that could not
            // be read is dropped.
            if (kind == nullptr)
                continue;

            if (auto keyframe = kind->read != nullptr ? kind->read (*this, *child) : nullptr)
                lane.addKeyframe (keyframe.release(), -1, true);
            else
                drop (*child);
        }
    };

    // From version 2 on, the keyframes are direct children of the element. An element without a
    // version counts as 999 and takes this path too.
    if (inElement || elementVersion (element) > 1)
    {
        readIn (element);
        return;
    }

    // In version 1 and below, the keyframes sit one level deeper, inside the element's children.
    for (auto* child : element.getChildIterator())
        readIn (*child);
}

//==============================================================================
// Entry points

std::unique_ptr<Comp::Component> ReadModel::buildTree (juce::XmlElement& treeElement, Comp::Component* lookupRoot,
                                                       const juce::String& name)
{
    // Held through both passes, so the model that references are looked up in cannot change under
    // another thread that respects the lock. The controller must not be null here.
    const juce::ScopedLock modelLock (controller->getModelLock());

    std::unique_ptr<Comp::Component> top;

    try
    {
        {
            // Built bottom up: every path once, when the tree is complete.
            const Comp::Component::ScopedPathDeferral deferral;
            // The deferral ends with this block, so the paths are complete before any reference is
            // resolved.
            top = readElement (treeElement, nullptr);
        }

        if (hasFailed())
        {
            report ("Loading " + name + " failed: " + failure);
            return nullptr;
        }

        // No failure was recorded, but the top element has an unknown tag or its reader made
        // nothing.
        if (top == nullptr)
        {
            report ("Loading " + name + " failed: it holds no element that can be read (\""
                    + treeElement.getTagName() + "\").");
            return nullptr;
        }

        // References wait until every component exists, so one can point to a component that comes
        // later in the file.
        ReadModelPointers pointers (controller, *this);

        // Without a lookup root, references are resolved within the new tree itself.
        if (! pointers.resolveTree (lookupRoot != nullptr ? lookupRoot : top.get(), *top, treeElement) || hasFailed())
        {
            if (! hasFailed() && pointers.failedOnMissingReference())
                report (juce::String (Format::missingReferenceText) + " " + pointers.getFailure() + " (" + name + ")");
            else
                report ("Loading " + name + " failed: " + (hasFailed() ? failure : pointers.getFailure()));

            // Actions collected for a tree that is now discarded must not run later.
            afterInstall.clear();
            return nullptr;
        }
    }
    catch (const std::exception& e)
    {
        // Exceptions end here: the caller sees a console entry and null, as with other failures.
        report ("Loading " + name + " failed: " + juce::String (e.what()));
        afterInstall.clear();
        return nullptr;
    }

    // Only a successful load gets this warning; a failed one has already reported its error.
    reportMisplaced (name);
    return top;
}

std::unique_ptr<Model> ReadModel::readModelDocument (juce::XmlElement& document, const juce::String& name)
{
    // Older documents have the model element as their root.
    auto* modelElement = document.hasTagName (Format::projectRoot) ? document.getFirstChildElement() : &document;

    if (modelElement == nullptr || ! modelElement->hasTagName (Format::model.tag))
    {
        report ("Loading " + name + " failed: it holds no \"Model\" element.");
        return nullptr;
    }

    auto top = buildTree (*modelElement, nullptr, name);
    // For a moment two pointers hold the same object, so release() must follow before anything can
    // return or throw. If the cast fails, top still owns the component and deletes it.
    std::unique_ptr<Model> model (dynamic_cast<Model*> (top.get()));

    if (model == nullptr)
        return nullptr;

    top.release();
    // Replaces whatever name the file gave the model.
    model->setName ("QEL");
    return model;
}

std::unique_ptr<Model> ReadModel::readModelFile (const juce::String& path)
{
    const juce::File file (path);
    auto loaded = ProjectDocumentLoader::loadProjectFile (file);

    if (loaded.document == nullptr)
    {
        report ("Loading file failed: " + loaded.error);
        return nullptr;
    }

    return readModelDocument (*loaded.document, "\"" + file.getFullPathName() + "\"");
}

std::unique_ptr<Comp::Component> ReadModel::readNodeTreeDocument (juce::XmlElement& document, int mode,
                                                                  const juce::String& name)
{
    // Only the frame that matches the mode is unwrapped; any other root is itself taken as the
    // tree element.
    const bool wrapped = (mode == Format::namespaceFile && document.hasTagName (Format::namespaceRoot))
                      || (mode == Format::stateFile && document.hasTagName (Format::stateRoot));
    auto* treeElement = wrapped ? document.getFirstChildElement() : &document;

    if (treeElement == nullptr)
    {
        report ("Loading " + name + " failed: it holds nothing.");
        return nullptr;
    }

    // References are looked up in the controller's current model, because a node tree can point to
    // components outside itself. A whole project passes null instead and refers only to its own
    // tree.
    return buildTree (*treeElement, controller->getModel(), name);
}

std::unique_ptr<Comp::Component> ReadModel::readNodeTreeFile (const juce::File& file, int mode)
{
    auto loaded = ProjectDocumentLoader::loadNodeTreeFile (file);

    if (loaded.document == nullptr)
    {
        report ("Loading file failed: " + loaded.error);
        return nullptr;
    }

    // The quoted full path becomes the name in each console entry about this load.
    return readNodeTreeDocument (*loaded.document, mode, "\"" + file.getFullPathName() + "\"");
}
