#pragma once

#include "../LockedListenerList.h"
#include "../ScopedLockingValueSource.h"
#include "../Selectable.h"
#include "../Sortable.h"
#include "../VCOHost.h"
#include "../Visitor/VisitorHost.h"

#include <atomic>
#include <functional>
#include <map>
#include <vector>

class Controller;
class TypeTagString;

namespace Comp
{
class Composite;

/** The base of every model object: an ID that doubles as its unique name, a
    description, a message direction and continuity, a path from the root, an address
    string, listeners, deletion marking and undoable self-deletion. */
class Component : public virtual juce::Value::Listener,
                  public VisitorHost,
                  public Sortable,
                  public Selectable,
                  public VCOHost
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void componentChanged (Component*) {}
        virtual void idChanged (Component*, const juce::String& /*newId*/) {}
        virtual void pathChanged (Component*, const juce::String& /*oldPath*/) {}
        virtual void descriptionChanged (Component*, const juce::String& /*newText*/) {}
        virtual void willBeDeleted (Component*) {}
        virtual void addressChanged (Component*) {}
        virtual void moved (Component*) {}
        virtual void messageDirectionChanged (Component*) {}
        virtual void continuityChanged (Component*, int /*code*/) {}
    };

    Component (const juce::String& name, Controller* controller, bool addressPartFlag);
    Component (const Component& other);
    ~Component() override;

    //==============================================================================
    juce::XmlElement* accept (Visitor& visitor) override;
    virtual Component* clone() const = 0;

    virtual void insertChild (Component* child, int index, bool makeNameUnique) = 0;
    virtual void removeChild (Component* child, bool deleteIt, bool markDeleted) = 0;
    virtual void moveChild (Component* child, int newIndex) = 0;
    virtual int indexOfChild (const Component* child) const = 0;
    virtual void copyFrom (const Component& other);
    virtual Component* getChild (int index) const;
    virtual juce::OwnedArray<Component>* getChildArray();
    virtual int getNumChildren() const;
    virtual void clearChildren (bool deleteThem) = 0;
    virtual void createCollection (const juce::String& name);

    virtual void addListener (Listener* listener);
    virtual void removeListener (Listener* listener);

    virtual bool getFlag() const;
    virtual void setFlag (bool addressPart);

    virtual juce::Value& getIDValue();
    virtual TypeTagString* getTypeTagString (int index) const;
    virtual int getNumTypeTagStrings() const;
    /** Whether one of its type-tag strings has exactly this type string. */
    virtual bool hasTypeTagString (const juce::String& typeString) const;
    virtual juce::Value& getContinuityValue();
    virtual juce::Value& getMessageDirectionValue();

    virtual Component* getSubItem (int index) const = 0;
    virtual int getNumSubItems() const = 0;
    virtual int indexOfSubItem (const Component* item) const = 0;
    virtual juce::String getAddressString() = 0;

    virtual void notifyMoved();
    virtual void notifyAddressChanged() = 0;

    /** Whether inserting, removing or moving this component can change what an address
        lookup finds; addresses, address instances, nodes and type-tag strings say yes. */
    virtual bool affectsAddressLookup() const { return false; }

    /** Whether inserting, removing or moving this component can change what an address
        instance keeps of itself for routing, or what the router keeps of the model: what
        changes a lookup, type tags, type-tag instances and mapping entities. */
    virtual bool affectsRoutes() const { return affectsAddressLookup(); }

    /** Whether a child other than except is named name; by default a walk of the children. */
    virtual bool hasChildNamed (const juce::String& name, const Component* except) const;
    /** A child's name changed (its ID Value was written). */
    virtual void childRenamed (Component&) {}
    virtual void markDeleted();
    virtual void unmarkDeleted();

    //==============================================================================
    void valueChanged (juce::Value& value) override;

    void setName (const juce::String& name);
    juce::String getName() const;
    void setDescription (const juce::String& text);
    juce::Value& getDescriptionValue() noexcept { return description; }

    /** Recomputes the path, stores it and returns the path Value. */
    juce::Value& updatePath();
    juce::Value& getPathValue() noexcept { return path; }
    /** Tells the path listeners and stores the new paths of this component and of every
        component it owns, each built from its parent's (referred members of a
        collection keep theirs). */
    void refreshPath();

    /** While one lives on a thread, components given a parent on that thread leave their
        subtrees' paths to be computed once when it ends (the reader builds trees bottom
        up, so each path would otherwise be built again for every level above it). */
    class ScopedPathDeferral
    {
    public:
        ScopedPathDeferral();
        /** Refreshes the paths of what was inserted meanwhile and is still there. */
        ~ScopedPathDeferral();

    private:
        friend class Component;
        ScopedPathDeferral* previous;
        std::vector<juce::WeakReference<Component>> inserted;

        JUCE_DECLARE_NON_COPYABLE (ScopedPathDeferral)
    };

    Composite* getParent() const;
    void setParent (Composite* newParent);

    void notifyWillBeDeleted();
    bool isDeleted() const noexcept { return deleted; }
    bool isDeletionRequested() const noexcept { return deletionRequested; }
    /** Lets a restored component ask for its deletion again (its deletion was undone). */
    void clearDeletionRequest() noexcept { deletionRequested = false; }

    /** Pushes an undoable deletion of this component, once, unless an undo or redo runs. */
    void requestDeletion (std::function<void()> beforeRemove = {}, std::function<void()> afterRestore = {});

    juce::Array<juce::Value>& getBoundValues() noexcept { return boundValues; }
    int getIndex() const noexcept { return indexInParent; }
    void setIndex (int newIndex) noexcept { indexInParent = newIndex; }
    Controller* getController() const noexcept { return controller; }

    int getMessageDirection() const;
    int getContinuity() const;

protected:
    /** Sends a callback to every listener; none of the component's locks is held. */
    void callListeners (const std::function<void (Listener&)>& callback);

private:
    void attachOwnValues();
    void detachOwnValues();
    juce::String computePath() const;
    void refreshPathBelow (const juce::String& parentPath);

    juce::Value continuity;
    juce::Value messageDirection;
    juce::Value id;
    int lastDirection = 0;
    juce::Array<juce::Value> boundValues;
    bool addressPart;
    LockedListenerList<Listener> listeners;
    juce::WeakReference<Component> parent;
    Controller* controller;
    bool deleted = false;
    bool deletionRequested = false;
    int indexInParent = -1;
    juce::Value description;
    juce::Value path;
    std::atomic<bool> pathDirty { true };

    JUCE_DECLARE_WEAK_REFERENCEABLE (Component)
    Component& operator= (const Component&) = delete;
};

/** Depth-first, pre-order search for the first component whose ID is id. */
Component* findComponentById (Component* root, const juce::String& id);

/** Follows ids from root: the first must be root's own ID, the rest its descendants'. */
Component* findComponentByIdPath (Component* root, const juce::StringArray& ids);

/** The children of components by ID, for many path lookups in one tree: a component's
    entry is made on its first lookup and made again when its number of children changed.
    Reference lists are not indexed (they change while references are resolved). */
class PathIndex
{
public:
    static bool indexes (const Component& component);

    /** The children of the component with this ID, or null when it is not indexed. */
    const std::vector<Component*>* find (Component* component, const juce::String& id);
    void clear() { entries.clear(); }

private:
    struct Entry
    {
        int count = -1;
        std::map<juce::String, std::vector<Component*>> byId;
    };

    std::map<const Component*, Entry> entries;
};

/** Follows a path ("/" and the IDs from root down, joined by "/") from root, matching
    each child's whole ID against the rest of the text at a "/" boundary, longer IDs
    first, so that IDs may hold "/" themselves ("/synth", "a/b") or be empty. Where no
    ID matches, doubled separators and a trailing "/" are passed over. With an index,
    children are found by ID instead of by a scan. */
Component* findComponentByPath (Component* root, const juce::String& path, PathIndex* index = nullptr);

} // namespace Comp
