/*
 * Builds and edits the nodes of a namespace tree. A node holds two child lists, type-tag strings
 * first and sub-nodes second, and keeps its switches in juce::Values that others can listen to.
 * Calls that work on a list do nothing, or report none, while that list is missing. A change of
 * the addressing ID arrives in valueChanged, which renames the node and passes the news on; a
 * NodeRoot puts its own address part in the ID's place and so keeps its name.
 */
#include "Node.h"
#include "TypeTagString.h"
#include "../Patterns/ValueListeners.h"
#include "../Program/ModelChecker.h"

Node::Node (const juce::String& name, int continuityCode, int direction, Controller* c, bool createChildren)
    : Comp::Composite (name, c),
      muteOut (ScopedLockingValueSource::makeValue (false)),
      muteIn (ScopedLockingValueSource::makeValue (false)),
      controlType (ScopedLockingValueSource::makeValue (static_cast<int> (horizontalSlider))),
      controlSize (ScopedLockingValueSource::makeValue (static_cast<int> (medium))),
      positionX (ScopedLockingValueSource::makeValue (juce::var::undefined())),
      positionY (ScopedLockingValueSource::makeValue (juce::var::undefined()))
{
    // Creates the shared weak pointer at once, so that no later WeakReference to this node has to
    // create it.
    masterReference.getSharedPointer (this);

    if (createChildren)
    {
        // The order fixes the indices: getTypeTagStringList reads child 0 and getSubNodeList child
        // 1. Without createChildren the lists have to be added later in this same order.
        addComposite ("TypeTagStrings")->setFlag (false);
        addComposite ("SubNodes")->setFlag (false);
    }

    setContinuity (continuityCode);
    setMessageDirection (direction);
}

// The settings are read out and put into new sources, since copying a juce::Value would share its
// source and tie the mutes and controls of both nodes together. The position is not taken over and
// starts undefined.
Node::Node (const Node& other)
    : juce::Value::Listener(),
      Comp::Composite (other),
      muteOut (ScopedLockingValueSource::makeValue (other.muteOut.getValue())),
      muteIn (ScopedLockingValueSource::makeValue (other.muteIn.getValue())),
      controlType (ScopedLockingValueSource::makeValue (other.controlType.getValue())),
      controlSize (ScopedLockingValueSource::makeValue (other.controlSize.getValue())),
      positionX (ScopedLockingValueSource::makeValue (juce::var::undefined())),
      positionY (ScopedLockingValueSource::makeValue (juce::var::undefined()))
{
    masterReference.getSharedPointer (this);
}

Node::~Node()
{
    // Listeners are told while weak references to this node still resolve:
    // AiPresetTuple::willBeDeleted recognises its target by comparing it with such a reference.
    notifyWillBeDeleted();
    masterReference.clear();
}

juce::XmlElement* Node::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* Node::clone() const              { return new Node (*this); }

TypeTagString* Node::getTypeTagString (int index) const
{
    // The result is null both without a list and when the child at the index is not a
    // TypeTagString.
    auto* list = getTypeTagStringList();
    return list != nullptr ? dynamic_cast<TypeTagString*> (list->getChild (index)) : nullptr;
}

int Node::getNumTypeTagStrings() const
{
    auto* list = getTypeTagStringList();
    return list != nullptr ? list->getNumChildren() : 0;
}

void Node::renameUnique (const juce::String& name)
{
    setName (name);
}

void Node::setContinuity (int code)        { getContinuityValue().setValue (code); }
void Node::setMessageDirection (int code)  { getMessageDirectionValue().setValue (code); }
void Node::setMuteIn (bool mute)           { muteIn.setValue (mute); }
void Node::setMuteOut (bool mute)          { muteOut.setValue (mute); }
// The code is stored without a range check: 7 is kept, and controlTypeName (7) then gives an empty
// string.
void Node::setControlType (int type)       { controlType.setValue (type); }
void Node::setControlSize (int size)       { controlSize.setValue (size); }
void Node::setPositionX (int x)            { positionX.setValue (x); }
void Node::setPositionY (int y)            { positionY.setValue (y); }

void Node::addTypeTagString (TypeTagString* tts, int index)
{
    if (auto* list = getTypeTagStringList(); list != nullptr && tts != nullptr)
        list->insertChild (tts, index, true);
}

void Node::unmarkDeleted()
{
    Comp::Composite::unmarkDeleted();

    for (auto* list : { getTypeTagStringList(), getSubNodeList() })
    {
        if (list == nullptr)
            continue;

        list->unmarkDeleted();

        // A child that is itself a Node runs this same override for its own two lists, so the
        // whole subtree comes back level by level.
        for (int i = 0; i < list->getNumChildren(); ++i)
            if (auto* child = list->getChild (i))
                child->unmarkDeleted();
    }
}

void Node::removeTypeTagString (TypeTagString* tts)
{
    if (auto* list = getTypeTagStringList(); list != nullptr && tts != nullptr)
        list->removeChild (tts, false, true);
}

void Node::insertSubNode (Node* node, int index)
{
    if (auto* list = getSubNodeList(); list != nullptr && node != nullptr)
        list->insertChild (node, index, true);
}

void Node::removeSubNode (Node* node, bool deleteIt)
{
    if (auto* list = getSubNodeList(); list != nullptr && node != nullptr)
        list->removeChild (node, deleteIt, true);
}

void Node::moveSubNode (Node* node, int index)
{
    if (auto* list = getSubNodeList(); list != nullptr && node != nullptr)
        list->moveChild (node, index);
}

void Node::valueChanged (juce::Value& value)
{
    Comp::Component::valueChanged (value);

    // This compares sources, not contents, so a switch whose value happens to equal the ID is not
    // taken for it.
    if (! value.refersToSameSourceAs (getIDValue()))
        return;

    // For a NodeRoot renameUnique does nothing, so an edit of its address part leaves the
    // namespace's name alone.
    renameUnique (ModelChecker::addressToName (getIDValue().toString()));

    // A root's addressing ID is not its ID: the component dispatch has told the
    // subtree already.
    if (value.refersToSameSourceAs (Comp::Component::getIDValue()))
        notifyAddressChanged();
}

juce::String Node::controlTypeName (int type)
{
    switch (type)
    {
        case horizontalSlider: return "HorisontalSlider";
        case verticalSlider:   return "VerticalSlider";
        case knob:             return "Knob";
        case colourRgbA:       return "Colour_RGB_A";
        case colourHsvA:       return "Colour_HSV_A";
        case envelope:         return "Envelope";
        default:               return {};
    }
}

juce::String Node::controlSizeName (int size)
{
    switch (size)
    {
        case extraSmall: return "XS";
        case small:      return "S";
        case medium:     return "M";
        case large:      return "L";
        case extraLarge: return "XL";
        default:         return {};
    }
}

//==============================================================================
NodeRoot::NodeRoot (const juce::String& name, int continuityCode, int direction, Controller* c, bool createChildren)
    : juce::Value::Listener(),
      Node (name, continuityCode, direction, c, createChildren),
      addressPart (ScopedLockingValueSource::makeValue (juce::String())),
      buildNamespace (ScopedLockingValueSource::makeValue (true))
{
    // NodeRoot declares a masterReference of its own beside the one in Node, so it has to be set
    // up here and cleared in this class's destructor as well.
    masterReference.getSharedPointer (this);
    // The address part is not the component's own ID, so it needs its own listener for edits to
    // reach valueChanged.
    ValueListeners::attach (addressPart, this);
}

NodeRoot::NodeRoot (const Node& other)
    : juce::Value::Listener(),
      Node (other),
      addressPart (ScopedLockingValueSource::makeValue()),
      buildNamespace (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);
    ValueListeners::attach (addressPart, this);
}

NodeRoot::~NodeRoot()
{
    notifyWillBeDeleted();
    masterReference.clear();
    ValueListeners::detach (addressPart, this);
}

juce::XmlElement* NodeRoot::accept (Visitor& visitor) { return visitor.visit (*this); }
// The cast selects the constructor that takes any Node, which gives the clone new address part and
// BuildNamespace values rather than the original's.
Comp::Component* NodeRoot::clone() const              { return new NodeRoot (static_cast<const Node&> (*this)); }

void NodeRoot::setBuildNamespace (bool build) { buildNamespace.setValue (build); }
