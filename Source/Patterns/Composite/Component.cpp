/*
 * Keeps a model object's ID, description, direction and continuity in Values, listens to them
 * itself and turns writes into listener calls, path updates and controller notices. Setters
 * therefore only write a Value; valueChanged does the rest. Paths flow down from the parent to the
 * owned children, at once or when a thread's deferral ends. Deletion tells the listeners first,
 * and weak references go null after that. The path lookups at the end walk the same tree by ID,
 * backtracking where several IDs fit the text.
 */
#include "Component.h"

#include <algorithm>
#include <optional>
#include <set>
#include "Composite.h"
#include "Collection.h"
#include "../ValueListeners.h"
#include "../../Model/TypeTagString.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelChecker.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/DeleteComponent.h"

namespace Comp
{

Component::Component (const juce::String& name, Controller* c, bool addressPartFlag)
    : continuity (ScopedLockingValueSource::makeValue()),
      messageDirection (ScopedLockingValueSource::makeValue()),
      id (ScopedLockingValueSource::makeValue (name)),
      addressPart (addressPartFlag),
      controller (c),
      description (ScopedLockingValueSource::makeValue()),
      path (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);
    attachOwnValues();
}

// Each Value gets a fresh source holding the other's current content, since copying a juce::Value
// would share its source and tie the two components together. Listeners, bound Values, deletion
// marks and lastDirection are not copied, and the path starts empty.
Component::Component (const Component& other)
    : juce::Value::Listener(),
      VisitorHost(),
      Sortable(),
      Selectable(),
      VCOHost(),
      continuity (ScopedLockingValueSource::makeValue (const_cast<Component&> (other).continuity.getValue())),
      messageDirection (ScopedLockingValueSource::makeValue (const_cast<Component&> (other).messageDirection.getValue())),
      id (ScopedLockingValueSource::makeValue (const_cast<Component&> (other).id.getValue())),
      addressPart (other.addressPart),
      parent (other.parent),
      controller (other.controller),
      description (ScopedLockingValueSource::makeValue (const_cast<Component&> (other).description.getValue())),
      path (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);
    attachOwnValues();
}

Component::~Component()
{
    // Before the weak references go null, so that listeners can still resolve theirs during the
    // call. After an earlier markDeleted, only listeners added since then are left to tell.
    notifyWillBeDeleted();
    masterReference.clear();
    detachOwnValues();
}

void Component::attachOwnValues()
{
    ValueListeners::attach (continuity, this);
    ValueListeners::attach (messageDirection, this);
    ValueListeners::attach (id, this);
    ValueListeners::attach (description, this);
}

void Component::detachOwnValues()
{
    ValueListeners::detach (continuity, this);
    ValueListeners::detach (messageDirection, this);
    ValueListeners::detach (id, this);
    ValueListeners::detach (description, this);
}

//==============================================================================
juce::XmlElement* Component::accept (Visitor& visitor)
{
    return visitor.visit (*this);
}

void Component::copyFrom (const Component& other)
{
    if (&other == this)
        return;

    auto& source = const_cast<Component&> (other);
    description.setValue (source.description.getValue());
    id.setValue (source.id.getValue());
    continuity.setValue (source.continuity.getValue());
    messageDirection.setValue (source.messageDirection.getValue());
    parent = source.parent;
    controller = source.controller;
    addressPart = source.addressPart;
}

Component* Component::getChild (int) const                 { return nullptr; }
juce::OwnedArray<Component>* Component::getChildArray()     { return nullptr; }
int Component::getNumChildren() const                       { return 0; }
void Component::createCollection (const juce::String&)      {}

void Component::addListener (Listener* listener)
{
    listeners.add (listener);
}

void Component::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void Component::callListeners (const std::function<void (Listener&)>& callback)
{
    listeners.call (callback);
}

bool Component::getFlag() const              { return addressPart; }
void Component::setFlag (bool addressPartFlag) { addressPart = addressPartFlag; }
juce::Value& Component::getIDValue()         { return id; }
TypeTagString* Component::getTypeTagString (int) const { return nullptr; }
int Component::getNumTypeTagStrings() const  { return 0; }

bool Component::hasTypeTagString (const juce::String& typeString) const
{
    for (int i = 0; i < getNumTypeTagStrings(); ++i)
        if (auto* tts = getTypeTagString (i); tts != nullptr && tts->getTypeString() == typeString)
            return true;

    return false;
}
juce::Value& Component::getContinuityValue() { return continuity; }
juce::Value& Component::getMessageDirectionValue() { return messageDirection; }

int Component::getMessageDirection() const { return static_cast<int> (messageDirection.getValue()); }
int Component::getContinuity() const       { return static_cast<int> (continuity.getValue()); }

void Component::notifyMoved()
{
    callListeners ([this] (Listener& l) { l.moved (this); });
    refreshPath();
}

void Component::markDeleted()
{
    deleted = true;
    // This also drops the listeners; unmarkDeleted does not bring them back.
    notifyWillBeDeleted();
}

void Component::unmarkDeleted()
{
    deleted = false;
}

//==============================================================================
void Component::valueChanged (juce::Value& value)
{
    bool directionChanged = false;
    int oldDirection = 0, newDirection = 0;

    if (value.refersToSameSourceAs (id))
    {
        // The parent's name index is brought up to date first, then the paths, so idChanged
        // listeners see both under the new ID.
        if (auto* p = parent.get())
            p->childRenamed (*this);

        const auto newId = id.toString();
        refreshPath();
        callListeners ([&] (Listener& l) { l.idChanged (this, newId); });
        return;
    }

    // Each Value notifies under its own lock, which also keeps lastDirection to one
    // writer at a time.
    if (value.refersToSameSourceAs (description))
    {
        const auto text = description.toString();
        callListeners ([&] (Listener& l) { l.descriptionChanged (this, text); });
    }
    else if (value.refersToSameSourceAs (getMessageDirectionValue()))
    {
        newDirection = static_cast<int> (getMessageDirectionValue().getValue());

        // Writing the same direction again tells no one. From 0 to 2, listeners are called while
        // lastDirection is still 0, then the controller gets 0 and 2; a second write of 2 stops
        // here.
        if (newDirection != lastDirection)
        {
            callListeners ([this] (Listener& l) { l.messageDirectionChanged (this); });
            oldDirection = lastDirection;
            directionChanged = true;
        }

        lastDirection = newDirection;
    }
    else if (value.refersToSameSourceAs (continuity))
    {
        const auto code = static_cast<int> (continuity.getValue());
        callListeners ([&] (Listener& l) { l.continuityChanged (this, code); });
    }
    else if (value.refersToSameSourceAs (getIDValue()))
    {
        // Reached only where an override of getIDValue returns another Value than id, as id itself
        // has returned above.
        notifyAddressChanged();
    }

    if (directionChanged && controller != nullptr)
        controller->notifyNodeChanged (this, oldDirection, newDirection);
}

//==============================================================================
void Component::setName (const juce::String& name)
{
    // Renames change the paths of a whole subtree: one at a time, like every structural edit.
    std::optional<juce::ScopedLock> modelLock;

    // Held to the end of the method, so that no other holder of the lock can take the chosen name
    // between the check and the write. juce::ScopedLock is re-entrant, so a thread already inside
    // the model lock may rename.
    if (controller != nullptr)
        modelLock.emplace (controller->getModelLock());

    auto unique = controller != nullptr && controller->getModelChecker() != nullptr
                      ? controller->getModelChecker()->makeUniqueName (name, this)
                      : name;
    id.setValue (unique);
}

juce::String Component::getName() const
{
    return id.toString();
}

bool Component::hasChildNamed (const juce::String& name, const Component* except) const
{
    for (int i = getNumChildren(); --i >= 0;)
        if (auto* child = getChild (i); child != except && child != nullptr && child->getName() == name)
            return true;

    return false;
}

void Component::setDescription (const juce::String& text)
{
    description.setValue (text);
}

// Climbs to the root, then joins the IDs from the top down: b below a gives "/a/b". IDs go in as
// they are, so an ID "/x" at the root gives "//x".
juce::String Component::computePath() const
{
    std::vector<const Component*> chain;

    for (const Component* c = this; c != nullptr; c = c->getParent())
        chain.push_back (c);

    juce::String result;

    for (auto c = chain.rbegin(); c != chain.rend(); ++c)
        result << "/" << (*c)->id.toString();

    return result;
}

// Covers this component alone and calls no path listeners, unlike refreshPath.
juce::Value& Component::updatePath()
{
    path.setValue (computePath());
    pathDirty = false;
    return path;
}

void Component::refreshPath()
{
    // The way up is walked once here; below, each child adds its ID to the path handed down.
    const auto* p = getParent();
    refreshPathBelow (p != nullptr ? p->computePath() : juce::String());
}

void Component::refreshPathBelow (const juce::String& parentPath)
{
    pathDirty = true;
    const auto oldPath = path.toString();
    // Called before the write, so the path Value still holds oldPath during the call.
    callListeners ([&] (Listener& l) { l.pathChanged (this, oldPath); });

    const auto newPath = parentPath + "/" + id.toString();
    path.setValue (newPath);
    pathDirty = false;

    for (int i = 0; i < getNumChildren(); ++i)
        if (auto* child = getChild (i); child != nullptr && child->getParent() == this)
            child->refreshPathBelow (newPath);
}

namespace
{
    thread_local Component::ScopedPathDeferral* pathDeferral = nullptr;
}

Component::ScopedPathDeferral::ScopedPathDeferral() : previous (pathDeferral)
{
    pathDeferral = this;
}

Component::ScopedPathDeferral::~ScopedPathDeferral()
{
    // Taken off first, so that setParent calls made by listeners during the refresh work at once,
    // or go to the outer deferral.
    pathDeferral = previous;

    // The last inserted first: the top of a tree built bottom up refreshes everything
    // below it at once, and what it covered is clean by then.
    for (auto c = inserted.rbegin(); c != inserted.rend(); ++c)
        if (auto* component = c->get(); component != nullptr && component->pathDirty)
            component->refreshPath();
}

Composite* Component::getParent() const
{
    return dynamic_cast<Composite*> (parent.get());
}

void Component::setParent (Composite* newParent)
{
    parent = newParent;

    if (pathDeferral != nullptr)
    {
        // Dirty marks it as still to do; the weak reference goes null if the component is deleted
        // before the deferral ends.
        pathDirty = true;
        pathDeferral->inserted.emplace_back (this);
        return;
    }

    refreshPath();
}

void Component::notifyWillBeDeleted()
{
    // During shutdown nobody is told and the listeners stay registered.
    if (controller != nullptr && controller->isShuttingDown())
        return;

    // Told without any lock of this component: its listeners detach Values and push
    // commands from the call.
    listeners.call ([this] (Listener& l) { l.willBeDeleted (this); });
    // Each listener is told once: markDeleted followed by the destructor must not tell it twice.
    listeners.clear();
}

void Component::requestDeletion (std::function<void()> beforeRemove, std::function<void()> afterRestore)
{
    if (controller == nullptr || deletionRequested)
        return;

    auto& commands = controller->getCommandManager();

    if (commands.isUndoRedoInProgress())
        return;

    // Set before the push, so a request made again from within it is turned away above.
    deletionRequested = true;
    commands.push (std::make_unique<DeleteComponent> (controller, this,
                                                      std::move (beforeRemove),
                                                      std::move (afterRestore)));
}

//==============================================================================
Component* findComponentById (Component* root, const juce::String& idToFind)
{
    if (root == nullptr)
        return nullptr;

    if (root->getName() == idToFind)
        return root;

    for (int i = 0; i < root->getNumChildren(); ++i)
        if (auto* found = findComponentById (root->getChild (i), idToFind))
            return found;

    return nullptr;
}

Component* findComponentByIdPath (Component* root, const juce::StringArray& ids)
{
    if (root == nullptr || ids.isEmpty() || ids[0] != root->getName())
        return nullptr;

    if (ids.size() == 1)
        return root;

    // Each level matches one ID and hands on the others: a, b, c becomes b, c for every child of
    // a. Siblings with the same ID are tried in turn until one leads to the end.
    juce::StringArray rest (ids);
    rest.remove (0);

    for (int i = 0; i < root->getNumChildren(); ++i)
        if (auto* found = findComponentByIdPath (root->getChild (i), rest))
            return found;

    return nullptr;
}

namespace
{
    /** The walk below one component; rest is the path text after the component's ID. */
    class PathWalk
    {
    public:
        PathWalk (const juce::String& p, PathIndex* i)
            : path (p), text (juce::CharPointer_UTF32 (chars.data())), pathLength (p.length()), index (i)
        {
        }

        // offset is where the last matched ID ended. For "/a//b" from a it is 2: children are
        // tried at 3, where an empty ID or "/b" would fit, then the slash is passed over and b is
        // found at 4.
        Component* follow (Component* component, int offset)
        {
            // Doubled separators between parts, and one at the end, name nothing.
            while (offset < pathLength && text[offset] == '/')
            {
                if (auto* found = followChildren (component, offset + 1))
                    return found;

                // The children went first, so a child with an empty ID wins over the trailing
                // separator.
                if (offset + 1 == pathLength)
                    return component;

                ++offset;
            }

            return offset >= pathLength ? component : nullptr;
        }

    private:
        Component* followChildren (Component* component, int start)
        {
            // start grows with every level, so a pair met again cannot be one still being tried:
            // it has failed before. This keeps the walk from trying the same component with the
            // same rest of the text more than once.
            if (! failed.insert ({ component, start }).second)
                return nullptr;   // tried before: IDs that are prefixes of each other meet again

            if (index != nullptr && PathIndex::indexes (*component))
                return followIndexed (component, start);

            std::vector<std::pair<Component*, juce::String>> candidates;

            for (int i = 0; i < component->getNumChildren(); ++i)
                if (auto* child = component->getChild (i))
                    if (auto id = child->getName(); namesChildAt (id, start))
                        candidates.emplace_back (child, std::move (id));

            // Longest first, so a child "a/b" is tried before "a". Candidates of equal length
            // match the same text and so share one ID; the stable sort keeps them in child order.
            std::stable_sort (candidates.begin(), candidates.end(), [] (const auto& a, const auto& b)
            {
                return a.second.length() > b.second.length();
            });

            for (const auto& [child, id] : candidates)
                if (auto* found = follow (child, start + id.length()))
                    return found;

            return nullptr;
        }

        /** The same through the index: each "/" boundary after start, farthest first,
            ends one candidate ID. */
        Component* followIndexed (Component* component, int start)
        {
            // For "/s/a/b" with start 3, the ends 6 and 4 give "a/b" and then "a". With end equal
            // to start the candidate is the empty ID.
            for (int end = pathLength; end >= start; --end)
            {
                if (end != pathLength && text[end] != '/')
                    continue;

                const auto id = path.substring (start, end);

                // An entry is made again only when the child count changes, so a renamed child may
                // still be filed under its old ID; its parent and name are checked before it is
                // followed.
                if (const auto* children = index->find (component, id))
                    for (auto* child : *children)
                        if (child->getParent() == component && child->getName() == id)
                            if (auto* found = follow (child, end))
                                return found;
            }

            return nullptr;
        }

        bool namesChildAt (const juce::String& id, int start) const
        {
            const int length = id.length();
            const int end = start + length;

            if (end > pathLength)
                return false;

            if (length > 0 && juce::CharacterFunctions::compareUpTo (text + start, id.getCharPointer(), length) != 0)
                return false;

            // The ID must stop at a separator or at the end of the path, or "a" would match the
            // start of "ab".
            return end == pathLength || text[end] == '/';
        }

        const juce::String& path;
        // The path as fixed-width characters, so that an index is one step.
        std::vector<juce::juce_wchar> chars = toChars (path);
        // Points into chars, so it must be declared, and thus initialised, after it.
        juce::CharPointer_UTF32 text;
        int pathLength;
        PathIndex* index;
        std::set<std::pair<Component*, int>> failed;

        static std::vector<juce::juce_wchar> toChars (const juce::String& s)
        {
            std::vector<juce::juce_wchar> result (static_cast<size_t> (s.length()) + 1, 0);
            s.copyToUTF32 (reinterpret_cast<juce::CharPointer_UTF32::CharType*> (result.data()),
                           result.size() * sizeof (juce::juce_wchar));
            return result;
        }
    };
}

bool PathIndex::indexes (const Component& component)
{
    return dynamic_cast<const Collection*> (&component) == nullptr;
}

// Null means that the component must be scanned; an empty list means that no child has the ID. The
// result stays valid while other components are looked up, as map nodes do not move, but not after
// this entry is made again or clear is called.
const std::vector<Component*>* PathIndex::find (Component* component, const juce::String& id)
{
    if (! indexes (*component))
        return nullptr;

    auto& entry = entries[component];

    // count starts at -1, so the first lookup builds the entry even for a component without
    // children.
    if (entry.count != component->getNumChildren())
    {
        entry.byId.clear();
        entry.count = component->getNumChildren();

        for (int i = 0; i < entry.count; ++i)
            if (auto* child = component->getChild (i))
                entry.byId[child->getName()].push_back (child);
    }

    static const std::vector<Component*> none;
    const auto found = entry.byId.find (id);
    return found != entry.byId.end() ? &found->second : &none;
}

Component* findComponentByPath (Component* root, const juce::String& path, PathIndex* index)
{
    if (root == nullptr)
        return nullptr;

    int start = 0;

    while (start < path.length() && path[start] == '/')
        ++start;

    const auto id = root->getName();

    if (path.substring (start, start + id.length()) != id)
        return nullptr;

    const int end = start + id.length();

    if (end == path.length())
        return root;

    // The root's ID must be followed by a separator: with root a, "/a/b" goes on from offset 2,
    // while "/ab" finds nothing.
    return path[end] == '/' ? PathWalk (path, index).follow (root, end) : nullptr;
}

} // namespace Comp
