#pragma once

#include "ReadModel.h"
#include "../Patterns/Composite/Component.h"

#include <optional>

class Address;
class Node;

/** The project reader, second pass: walks the elements that the first pass read, side by
    side with the components they made (paired by position), turns every reference the
    document stores as text into a link, lets components listen to what they refer to and
    converts namespace roots of older documents.

    A reference is a path (or "nullptr", or in older elements a bare ID) looked up first
    under the lookup root, then among the built-in objects. A miss is fatal or tolerated,
    as each element kind says; a fatal miss clears the success flag and names the
    reference, and the walk goes on so that the message names the first miss. */
class ReadModelPointers
{
public:
    ReadModelPointers (Controller* controller, ReadModel& reader);

    /** Resolves the tree of top against its element, looking references up under
        lookupRoot (the read tree itself for a project, the open model for a namespace or
        state file). Returns whether every fatal reference was found. */
    bool resolveTree (Comp::Component* lookupRoot, Comp::Component& top, juce::XmlElement& element);

    /** The dispatcher by the element's tag; false only when the kind asks for the
        component to be dropped. */
    bool resolveElement (Comp::Component& component, juce::XmlElement& element, const juce::XmlElement* parent);
    /** Pairs the n-th child element (named values, view-context objects, address parts
        and keyframes passed over, as in the first pass) with the n-th child; a pair whose
        kind asks to be dropped loses its element and child. */
    void resolveChildren (Comp::Component& component, juce::XmlElement& element);
    /** The same over the children with one tag and the members of one child list. */
    void resolveChildrenTagged (Comp::Component* list, juce::XmlElement& element, const juce::String& tag);
    /** The keyframe elements of a lane against its keyframes, in order. */
    void resolveKeyframes (TimelineLane& lane, juce::XmlElement& element, bool inElement = false);

    //==============================================================================
    // References

    /** The outcome of looking up one reference attribute. */
    struct Lookup
    {
        Comp::Component* found = nullptr;
        bool absent = false;     ///< no such attribute
        bool isNull = false;     ///< "nullptr"
        juce::String text;       ///< the reference as written

        /** Neither absent nor "nullptr", and not found. */
        bool missing() const noexcept { return found == nullptr && ! absent && ! isNull; }
    };

    /** Which components a reference may name; empty accepts any. */
    using Accepts = std::function<bool (const Comp::Component*)>;

    /** Looks the attribute up by path (or by ID when byPath is false). */
    Lookup lookUp (const juce::XmlElement& element, const juce::String& attribute, bool byPath, const Accepts& accepts = {});
    /** A reference text looked up by path or ID; "nullptr" finds nothing. An ID names the
        first component with that ID that the reference may name (an address and its node
        often share one). */
    Comp::Component* find (const juce::String& text, bool byPath, const Accepts& accepts = {});

    /** lookUp of a reference to a component of one class. */
    template <typename Type>
    Lookup lookUpAs (const juce::XmlElement& element, const juce::String& attribute, bool byPath)
    {
        return lookUp (element, attribute, byPath, [] (const Comp::Component* c) { return dynamic_cast<const Type*> (c) != nullptr; });
    }

    /** The found component as the wanted class; one of another class counts as missing. */
    template <typename Type>
    static Type* as (Lookup& lookup)
    {
        auto* typed = dynamic_cast<Type*> (lookup.found);

        if (typed == nullptr)
            lookup.found = nullptr;

        return typed;
    }

    /** Refuses the tree: the read fails with this reason (the first one is kept). */
    void fatal (const juce::String& what);
    /** A fatal miss: the read fails, naming what was not found and where. */
    void fatalMissing (const Lookup& lookup, const juce::String& attribute, const juce::XmlElement& element);
    bool isOk() const noexcept { return ok; }
    const juce::String& getFailure() const noexcept { return failure; }
    /** Whether the first failure was a reference that was not found. */
    bool failedOnMissingReference() const noexcept { return missingReference; }

    /** The child at an index as the wanted class; a missing child or one of another
        class is a fatal miss naming what was expected. */
    template <typename Type>
    Type* childAs (Comp::Component& component, int index, const juce::String& what)
    {
        auto* child = dynamic_cast<Type*> (component.getChild (index));

        if (child == nullptr)
            fatal (what + " of " + component.updatePath().toString() + " is missing");

        return child;
    }

    //==============================================================================
    // Namespace roots of older documents whose address part becomes an intermediate node

    /** Gives a plain namespace root's address part its own node between the root and its
        former content; references into the root are then rewritten (rewriteReference). */
    void convertRootAddressPart (Node& root, const juce::String& addressPart);
    /** The reference rewritten through the first converted root it lies in, if any. */
    std::optional<juce::String> rewriteReference (const juce::String& text) const;
    /** Looks up by path; when nothing is found, retries the rewritten reference. */
    Comp::Component* findRetryingConverted (const juce::String& text, const Accepts& accepts = {});
    /** lookUpAs<Node> that follows converted roots. With rewriteFirst (the nodes of
        instances and of their preset tuples) a path into a converted root is rewritten
        before the lookup, so that the root itself names the node that took its content;
        otherwise (addresses, states) a path that finds nothing is retried rewritten. */
    Lookup lookUpNode (const juce::XmlElement& element, const juce::String& attribute, bool byPath, bool rewriteFirst);

    /** Binds an address to the node its "Node" attribute names. "nullptr" (or no
        attribute) leaves it unbound, for every kind; a path that does not resolve is
        fatal when nodeRequired, else the address stays unbound. Paths from pathVersion,
        bare IDs below. */
    void resolveAddressNode (Address& address, const juce::XmlElement& element, int pathVersion, bool nodeRequired);

    Comp::Component* getLookupRoot() const noexcept { return lookupRoot; }
    Controller* getController() const noexcept      { return controller; }
    ReadModel& getReader() noexcept                 { return reader; }

    /** Queues work for after the read tree is installed. */
    void doAfterInstall (std::function<void()> action);

private:
    struct ConvertedRoot
    {
        juce::String path;       ///< the root's path when it was converted
        juce::String nodeName;   ///< the ID of the node that took its content
    };

    bool isAmbiguous (const Comp::Component* found) const;

    bool ok = true;
    bool missingReference = false;
    juce::String failure;
    Controller* controller;
    ReadModel& reader;
    Comp::Component* lookupRoot = nullptr;
    std::vector<ConvertedRoot> convertedRoots;
    Comp::PathIndex pathIndex;
    int depth = 0;

    JUCE_DECLARE_NON_COPYABLE (ReadModelPointers)
};
