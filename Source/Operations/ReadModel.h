#pragma once

#include "ProjectFormat.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

class Address;
class Controller;
class GlobalTransport;
class Location;
class KeyframeBase;
class Model;
class ReadModel;
class ReadModelPointers;
class TimelineLane;
class ViewContextObjectCreator;
namespace Comp { class Component; }

//==============================================================================
/** What the reader does with one element tag: the first pass makes the component and
    reads its attributes, the second resolves its references once the whole tree exists. */
struct ReadElementKind
{
    using Read = std::function<std::unique_ptr<Comp::Component> (ReadModel&, juce::XmlElement& element,
                                                                 const juce::XmlElement* parent)>;
    /** False removes the component (and its element): only for kinds whose Part says so. */
    using Resolve = std::function<bool (ReadModelPointers&, Comp::Component&, juce::XmlElement& element,
                                        const juce::XmlElement* parent)>;
    Read read;
    Resolve resolve;   ///< empty: nothing to resolve
};

/** The same for the keyframe elements of lanes, which are not components. */
struct ReadKeyframeKind
{
    using Read = std::function<std::unique_ptr<KeyframeBase> (ReadModel&, juce::XmlElement& element)>;
    using Resolve = std::function<void (ReadModelPointers&, KeyframeBase&, juce::XmlElement& element)>;
    Read read;
    Resolve resolve;
};

/** What one list of an element kind holds: the kind's list at a position among its
    children (positions count the components the element made, as the kind's getters do). */
struct ReadListKind
{
    bool references = false;    ///< a reference list (Collection), else a list that owns (Composite)
    juce::String what;          ///< its contents, for the warning: "recorded messages"
    std::function<bool (const Comp::Component&)> accepts;

    /** A list of components of one class. */
    template <typename Type>
    static ReadListKind of (const juce::String& what, bool references = false)
    {
        return { references, what, [] (const Comp::Component& c) { return dynamic_cast<const Type*> (&c) != nullptr; } };
    }

    /** A list that holds no components (a lane's keyframes are read by the lane). */
    static ReadListKind empty (const juce::String& what)
    {
        return { false, what, [] (const Comp::Component&) { return false; } };
    }
};

/** The reader's table of element tags. A tag that is not in it makes nothing, and its
    element is dropped with its subtree. The rows of each element group are added by one
    function in that group's source file: ReadModelCore.cpp (lists, model, namespaces,
    type tags, instances), ReadModelLocations.cpp, ReadModelEntities.cpp,
    ReadModelPresets.cpp, ReadModelTimeline.cpp. A new element kind is one row there. */
class ReadElementKinds
{
public:
    /** Every kind the reader knows. */
    static const ReadElementKinds& standard();

    void add (const juce::String& tag, ReadElementKind kind);
    void addKeyframe (const juce::String& tag, ReadKeyframeKind kind);

    /** The lists of an element kind, in the order of its children. A child made where a
        list belongs that is no list of that sort, and a component in such a list that is
        not of its kind, are left out (with one warning per document): the kind's getters
        would find nothing there, and its callers count on what they count. */
    void addLists (const juce::String& tag, std::vector<ReadListKind> lists, int fromVersion = 0);

    const ReadElementKind* find (const juce::String& tag) const;
    const ReadKeyframeKind* findKeyframe (const juce::String& tag) const;
    /** The list of the element's kind at this position; null when the kind (at the
        element's version) fixes none there. */
    const ReadListKind* findList (const juce::XmlElement& element, int index) const;

    static void addCoreKinds (ReadElementKinds&);
    static void addLocationKinds (ReadElementKinds&);
    static void addEntityKinds (ReadElementKinds&);
    static void addPresetKinds (ReadElementKinds&);
    static void addTimelineKinds (ReadElementKinds&);

private:
    std::map<juce::String, ReadElementKind> kinds;
    std::map<juce::String, ReadKeyframeKind> keyframeKinds;
    /** Per tag, the lists by the first element version they hold for, newest first. */
    std::map<juce::String, std::vector<std::pair<int, std::vector<ReadListKind>>>> listKinds;
};

//==============================================================================
/** The project reader, first pass: turns the elements of a project, namespace or state
    document into a detached tree of model components, depth first, one component per
    element, through the table of element kinds; it reads attributes, rebuilds view-context
    objects and converts older element names and layouts as it goes. References are left
    to the second pass (ReadModelPointers), which pairs elements and components by
    position: every element that makes nothing is dropped (ReadModel::drop) here.

    One reader serves one document. Building takes the model lock (the second pass looks
    into the open model and the built-in objects); reading and parsing the file happens
    before, without it (ProjectDocumentLoader). Every failure is posted to the event
    console as an error naming its cause, and nothing is returned: a caller never gets a
    partly read tree. */
class ReadModel
{
public:
    /** The controller is required (its lock, checker and console); the creator may be
        null (view-context objects are then skipped). */
    ReadModel (Controller* controller, ViewContextObjectCreator* creator,
               const ReadElementKinds& kinds = ReadElementKinds::standard());
    ~ReadModel();

    //==============================================================================
    // Entry points

    /** Reads a project file (plain XML or a ZIP archive holding "Model.qel") into a
        detached model whose references are resolved; null when it cannot be read. */
    std::unique_ptr<Model> readModelFile (const juce::String& path);

    /** The same from a parsed document (the building half of readModelFile). */
    std::unique_ptr<Model> readModelDocument (juce::XmlElement& document, const juce::String& name);

    /** Reads a namespace (mode 0) or state (mode 1) file; its references are resolved
        against the open model. */
    std::unique_ptr<Comp::Component> readNodeTreeFile (const juce::File& file, int mode);
    std::unique_ptr<Comp::Component> readNodeTreeDocument (juce::XmlElement& document, int mode, const juce::String& name);

    /** Work that must wait until the read tree is the open model (starting connections,
        sACN universes): the second pass queues it, whoever installs the tree runs it. */
    std::vector<std::function<void()>> takeActionsAfterInstall();

    //==============================================================================
    // The walk

    /** Makes the component of an element (the caller owns it), or null for a tag that
        makes nothing. */
    std::unique_ptr<Comp::Component> readElement (juce::XmlElement& element, const juce::XmlElement* parent);
    /** Name from "ID", description, view-context objects. */
    void readComponentBase (Comp::Component& component, const juce::XmlElement& element);
    /** Every child element but the named values, view-context objects, address parts and
        keyframes, each appended to the component; elements that make nothing are dropped. */
    void readChildren (Comp::Component& component, juce::XmlElement& element);
    /** The same over the children with one tag, appended to the given child list. */
    void readChildrenTagged (Comp::Component* list, juce::XmlElement& element, const juce::String& tag);
    /** The keyframe elements of a lane (one level deeper for lane versions 1 and below). */
    /** From the lane element itself (always for inElement, else from version 2), or from
        inside each of its children (older lanes). */
    void readKeyframes (TimelineLane& lane, juce::XmlElement& element, bool inElement = false);
    /** Adds the lists that models of older documents lack, and the interpolation speed. */
    void upgradeModel (Model& model, const juce::XmlElement& element);

    /** Leaves an element out of the document: it made nothing, so the second pass, which
        pairs elements and components by position, passes over it (as if removed). */
    void drop (const juce::XmlElement& element);
    bool isDropped (const juce::XmlElement& element) const;

    /** Notes an element left out because it does not belong where it stands; one warning
        names the first and counts them all once the document has been read. */
    void noteMisplaced (const juce::String& description);

    /** Refuses the document: the read fails with this text (the first one is kept). */
    void fail (const juce::String& reason);
    bool hasFailed() const noexcept { return failure.isNotEmpty(); }

    //==============================================================================
    // State the element readers share
    Controller* getController() const noexcept              { return controller; }
    ViewContextObjectCreator* getCreator() const noexcept   { return creator; }
    GlobalTransport* getCurrentTransport() const noexcept   { return currentTransport; }
    void setCurrentTransport (GlobalTransport* t) noexcept  { currentTransport = t; }
    int getNamespaceKind() const noexcept                   { return namespaceKind; }
    void setNamespaceKind (int kind) noexcept               { namespaceKind = kind; }
    const ReadElementKinds& getKinds() const noexcept       { return kinds; }

    /** The element being read (0), its parent (1), its grandparent (2)...; null past the
        document's element. */
    const juce::XmlElement* getAncestor (int generations) const;

    /** A palette index drawn at random, for addresses of documents older than colours. */
    int drawColour();

    /** Siblings that were renamed on insertion because an earlier one had their name:
        (list, name). A path through such a name is ambiguous. */
    const std::set<std::pair<const Comp::Component*, juce::String>>& getRenamedSiblings() const noexcept { return renamed; }

    //==============================================================================
    // Attribute rules shared by the element readers

    /** "Version" when present, else "V", else 999; negative values count as 999. */
    static int elementVersion (const juce::XmlElement& element);
    /** The first "Var" child with this name, converted by its "type"; void otherwise. */
    static juce::var readNamedValue (const juce::XmlElement& element, const juce::String& name);
    /** A "Var"-like element's "type" and "value". */
    static juce::var readTypedValue (const juce::XmlElement& element);

    static bool readFlag (const juce::XmlElement& element, const juce::String& name, bool absent = false);
    static int readInt (const juce::XmlElement& element, const juce::String& name, int absent = 0);
    static juce::int64 readTime (const juce::XmlElement& element, const juce::String& name, juce::int64 absent = 0);
    static double readDouble (const juce::XmlElement& element, const juce::String& name, double absent = 0.0);
    /** The value of a keyword attribute; absent and other keywords give the fallback. */
    static int readWord (const juce::XmlElement& element, const juce::String& name, ProjectFormat::Words words, int fallback);

    /** "Root_OSC_Address", which every location element carries. */
    static void readLocationRoot (Location& location, const juce::XmlElement& element);

    /** The attributes every address element starts with, by address version: creator,
        colour (drawn at random below version 3), trigger and store switch (on below
        versions 4 and 5), then the mutes and echo switches when present. */
    void readAddressAttributes (Address& address, const juce::XmlElement& element, int addressVersion);

private:
    friend class ReadModelPointers;

    /** Both passes and the clean-up of one document; null (and an error posted) on failure. */
    std::unique_ptr<Comp::Component> buildTree (juce::XmlElement& treeElement, Comp::Component* lookupRoot,
                                                const juce::String& name);
    void report (const juce::String& text) const;
    void appendChild (Comp::Component& list, std::unique_ptr<Comp::Component> child);
    void reserveNames (const Comp::Component& list, const juce::XmlElement& element, const juce::String& tag);
    /** The list kind that the component being filled is, for its owner; null when its
        owner fixes none (or it is no list of an owner being read). */
    const ReadListKind* listKindBeingFilled (const juce::XmlElement& element) const;
    /** Whether a child made from childElement may go into the component: a plain list of
        the right sort where the component's kind has a list, a member of the list's kind
        in such a list. */
    bool fits (const Comp::Component& component, const juce::XmlElement& element, const ReadListKind* holds,
               const Comp::Component& made, const juce::XmlElement& childElement);
    void reportMisplaced (const juce::String& name);
    /** Lets go of everything the reader keeps about a component it made and left out
        (the transport lanes are read against, the names of its lists). */
    void forget (const Comp::Component& left);

    Controller* controller;
    ViewContextObjectCreator* creator;
    const ReadElementKinds& kinds;
    GlobalTransport* currentTransport = nullptr;
    int namespaceKind = 1;
    juce::Random random;
    std::vector<const juce::XmlElement*> elementsBeingRead;
    /** The components whose children are being read, with their elements. */
    std::vector<std::pair<const Comp::Component*, const juce::XmlElement*>> componentsBeingFilled;
    int misplaced = 0;
    juce::String firstMisplaced;
    juce::String failure;
    std::set<std::pair<const Comp::Component*, juce::String>> renamed;
    /** The names of each list's children, so that making names unique costs no scan of
        the siblings (lists of many thousand nodes are common). */
    struct SiblingNames
    {
        int count = -1;                 ///< the list's children when the names were taken
        std::set<juce::String> names;
    };

    std::map<const Comp::Component*, SiblingNames> siblingNames;
    /** The IDs that the elements of each list carry in the file. */
    std::map<const Comp::Component*, std::set<juce::String>> reservedNames;
    std::vector<std::function<void()>> afterInstall;
    std::set<const juce::XmlElement*> dropped;

    JUCE_DECLARE_NON_COPYABLE (ReadModel)
};
