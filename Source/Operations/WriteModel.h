#pragma once

#include "ProjectFormat.h"
#include "../Patterns/Visitor/Visitor.h"

#include <memory>

class Controller;

/** The project writer: every model object becomes one XML element named after its
    class, children included; references become paths.

    Each visit returns a new element that the caller owns, or null for an object that is
    not written. The visits of one element group live in one source file each:
    WriteModel.cpp (frame and shared steps), WriteModelCore.cpp (model, namespaces,
    type tags and instances), WriteModelLocations.cpp, WriteModelEntities.cpp,
    WriteModelPresets.cpp and WriteModelTimeline.cpp.

    The writer runs on the message thread, which owns the view-context objects it writes.
    Documents are built under the model lock, so that no structural edit on another thread
    changes the tree meanwhile; files are written after the lock is released (see
    writeModelFile). One writer serves one write and keeps nothing between calls. */
class WriteModel final : public Visitor
{
public:
    /** The controller gives the user string, the model lock and the console. */
    explicit WriteModel (Controller* controller);

    juce::XmlElement* visit (Comp::Component&) override;
    juce::XmlElement* visit (Comp::Composite&) override;
    juce::XmlElement* visit (Comp::Collection&) override;

    juce::XmlElement* visit (Model&) override;
    juce::XmlElement* visit (Node&) override;
    juce::XmlElement* visit (NodeRoot&) override;

    juce::XmlElement* visit (Location&) override;
    juce::XmlElement* visit (OscLocation&) override;
    juce::XmlElement* visit (OscQueryLocation&) override;
    juce::XmlElement* visit (DmxLocation&) override;
    juce::XmlElement* visit (MidiLocation&) override;
    juce::XmlElement* visit (InternalLocation&) override;

    juce::XmlElement* visit (Address&) override;
    juce::XmlElement* visit (OscAddress&) override;
    juce::XmlElement* visit (OscAddressRoot&) override;
    juce::XmlElement* visit (OSCQueryAddress&) override;
    juce::XmlElement* visit (DmxAddress&) override;
    juce::XmlElement* visit (DmxAddressRoot&) override;
    juce::XmlElement* visit (InternalAddress&) override;
    juce::XmlElement* visit (MidiAddress&) override;

    juce::XmlElement* visit (TypeTag&) override;
    juce::XmlElement* visit (TypeTagString&) override;
    juce::XmlElement* visit (TypeTagInstance&) override;
    juce::XmlElement* visit (AddressInstance&) override;

    juce::XmlElement* visit (MappingEntity&) override;
    juce::XmlElement* visit (MatrixME&) override;
    juce::XmlElement* visit (ControllerME&) override;
    juce::XmlElement* visit (IndexPoint&) override;

    juce::XmlElement* visit (PresetBase&) override;
    juce::XmlElement* visit (NodePreset&) override;
    juce::XmlElement* visit (AiPresetTuple&) override;
    juce::XmlElement* visit (ControllerPreset&) override;
    juce::XmlElement* visit (ControllerPresetTuple&) override;
    juce::XmlElement* visit (MatrixPreset&) override;
    juce::XmlElement* visit (IndexPointPresetTuple&) override;
    juce::XmlElement* visit (GlobalPreset&) override;
    juce::XmlElement* visit (ZombieContainer&) override;

    juce::XmlElement* visit (ExpanderME&) override;
    juce::XmlElement* visit (ExpanderTypaTagTuple&) override;
    juce::XmlElement* visit (ExpanderBucket&) override;
    juce::XmlElement* visit (RouterME&) override;

    juce::XmlElement* visit (MidiNode&) override;
    juce::XmlElement* visit (MidiNodeRoot&) override;
    juce::XmlElement* visit (DmxNode&) override;
    juce::XmlElement* visit (DmxNodeRoot&) override;

    juce::XmlElement* visit (GroupController&) override;
    juce::XmlElement* visit (Recorder&) override;
    juce::XmlElement* visit (RecorderTake&) override;
    juce::XmlElement* visit (RecorderMessage&) override;

    juce::XmlElement* visit (TimelineLane&) override;
    juce::XmlElement* visit (StateTimelineLane&) override;
    juce::XmlElement* visit (GlobalTransport&) override;
    juce::XmlElement* visit (TimelineInterpolator&) override;

    juce::XmlElement* visit (KeyframeBase&) override;
    juce::XmlElement* visit (StateKeyframe&) override;
    juce::XmlElement* visit (MessageClip&) override;
    juce::XmlElement* visit (ClipLane&) override;
    juce::XmlElement* visit (ClipKeyframe&) override;
    juce::XmlElement* visit (EditingLane&) override;
    juce::XmlElement* visit (TtsEditingLane&) override;
    juce::XmlElement* visit (TypeTagEditingLane&) override;

    //==============================================================================
    // Whole documents, built under the model lock.

    /** The "Xandrel-Model" document of a model. */
    std::unique_ptr<juce::XmlElement> createModelDocument (Model& model);

    /** The "OSC-Namespace" (mode 0) or "OSC-State" (mode 1) document of one component;
        null for any other mode. */
    std::unique_ptr<juce::XmlElement> createNodeTreeDocument (Comp::Component& top, int mode);

    //==============================================================================
    // Steps that several visits share.

    /** "ID", "Description" when not empty, and the "VCOs" child when the component holds
        view-context objects (in the order of their keys, so that the text is stable). */
    void writeComponentBase (Comp::Component& component, juce::XmlElement& element);

    /** Appends a "Var" child: "name", "type" (code) and "value". */
    void writeNamedValue (const juce::String& name, const juce::var& value, juce::XmlElement& element);

    /** Appends one "CollectionItem" with the path of each referenced component. */
    void writeCollectionItems (Comp::Component& list, juce::XmlElement& element);

    /** Appends a child with the given tag and the single attribute "val". */
    void writeValueChild (const juce::String& tag, const juce::String& text, juce::XmlElement& element);

    /** "User" and then "QEL_Version". */
    void addProgramAttributes (juce::XmlElement& root);

    /** The attributes every address element starts with (after "ID" and "Description"). */
    void writeAddressAttributes (Address& address, juce::XmlElement& element);

    Controller* getController() const noexcept { return controller; }

    //==============================================================================
    /** How a reference attribute is written. */
    enum class Reference
    {
        pathOrNull,  ///< the path, or "nullptr" when unset
        pathIfSet,   ///< the path; no attribute when unset
        pathAlways   ///< the path; expected to be set ("nullptr" when it is not)
    };

    static void setReference (juce::XmlElement& element, const juce::String& name,
                              Comp::Component* target, Reference form);

    /** Sets the keyword of value; leaves the attribute out when the value has none. */
    static void setWord (juce::XmlElement& element, const juce::String& name,
                         ProjectFormat::Words words, int value);

private:
    /** A new element with its tag and "V", and for components the common part. */
    std::unique_ptr<juce::XmlElement> beginElement (const ProjectFormat::ElementKind& kind, Comp::Component* component);

    /** Appends the element of every child of the component (or of its first count
        children), in child order. */
    void appendChildren (Comp::Component& component, juce::XmlElement& element, int count = -1);

    /** Appends the elements of the members of one child list, without a list element. */
    void appendMembers (Comp::Component* list, juce::XmlElement& element);

    /** A lane's child lists, then its keyframes in lane order. */
    void appendLaneContent (TimelineLane& lane, juce::XmlElement& element);

    /** The attributes every node element carries. */
    void writeNodeAttributes (Node& node, juce::XmlElement& element);

    /** A node element of any node class: the common part, its type-tag strings and
        sub-nodes directly under it, then the node attributes. */
    std::unique_ptr<juce::XmlElement> writeNode (const ProjectFormat::ElementKind& kind, Node& node);

    std::unique_ptr<juce::XmlElement> createDocument (const char* rootTag, Comp::Component* top);

    Controller* controller;

    JUCE_DECLARE_NON_COPYABLE (WriteModel)
};

//==============================================================================
/** Writes the project document of the model to the file: a temporary file first, which
    then replaces the target. A failure is posted to the event console as an error and
    returned, so that the document is not taken as saved. */
juce::Result writeModelFile (WriteModel& writer, const juce::File& file, Model& model);

/** Writes a namespace (mode 0) or a state (mode 1) file of the component, like
    writeModelFile. Without a component, or with another mode, nothing is written and a
    failure is returned (not posted: nothing was tried). */
juce::Result writeNodeTreeFile (WriteModel& writer, const juce::File& file, Comp::Component* top, int mode);

/** Writes a document as UTF-8 with CR LF line ends through a temporary file that replaces
    the target; the result names the file and the reason of a failure. */
juce::Result writeXmlDocument (const juce::XmlElement& document, const juce::File& file);

/** Posts a failed write to the controller's event console as an error entry. */
void reportWriteFailure (Controller* controller, const juce::Result& result);
