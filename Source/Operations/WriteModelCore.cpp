// The model, its namespaces, type-tag strings, type tags, address instances and
// type-tag instances.

#include "WriteModel.h"

#include "../Model/Address.h"
#include "../Model/AddressInstance.h"
#include "../Model/Model.h"
#include "../Model/Namespaces/DmxNodeRoot.h"
#include "../Model/Namespaces/MidiNodeRoot.h"
#include "../Model/Node.h"

namespace Format = ProjectFormat;

// Turns the model, its node trees, its type tags and its instances into XML. Each visit starts an
// element of its kind, adds the object's children where it has any, sets the attributes, and gives
// the element up with release(), so the caller owns the raw pointer and has to attach or delete
// it. Plain, MIDI and DMX nodes all pass through writeNode, which lays down the shared part first
// and in one order; the overloads then add only what is their own.
juce::XmlElement* WriteModel::visit (Model& model)
{
    auto element = beginElement (Format::model, &model);
    appendChildren (model, *element);
    writeNamedValue ("InterpolationSpeed", model.getInterpolationSpeedValue().getValue(), *element);
    return element.release();
}

//==============================================================================
void WriteModel::writeNodeAttributes (Node& node, juce::XmlElement& element)
{
    setWord (element, "Behaviour", Format::continuityWords, node.getContinuity());
    setWord (element, "Direction", Format::directionWords, node.getMessageDirection());
    element.setAttribute ("MuteIn", Format::flagText (node.getMuteInValue().getValue()));
    element.setAttribute ("MuteOut", Format::flagText (node.getMuteOutValue().getValue()));
    // A juce::var converts to String, int and double alike, so setAttribute needs the cast to
    // settle on one overload. The cast also drops a fraction: a stored 12.7 is written as 12, and
    // -3.9 as -3.
    element.setAttribute ("PositionX", static_cast<int> (node.getPositionXValue().getValue()));
    element.setAttribute ("PositionY", static_cast<int> (node.getPositionYValue().getValue()));
    setWord (element, "ControlSize", Format::controlSizeWords, static_cast<int> (node.getControlSizeValue().getValue()));
    setWord (element, "ControlType", Format::controlTypeWords, static_cast<int> (node.getControlTypeValue().getValue()));
}

// Sees the node through its base type, so whatever a derived node adds has to be set by the
// calling overload on the element it gets back. The result stays a unique_ptr so that the element
// has an owner while the caller is still adding to it.
std::unique_ptr<juce::XmlElement> WriteModel::writeNode (const Format::ElementKind& kind, Node& node)
{
    auto element = beginElement (kind, &node);
    // Type-tag strings come before sub-nodes for every kind of node; code that reads these
    // children by position relies on that order.
    appendMembers (node.getTypeTagStringList(), *element);
    appendMembers (node.getSubNodeList(), *element);
    writeNodeAttributes (node, *element);
    return element;
}

juce::XmlElement* WriteModel::visit (Node& node)
{
    return writeNode (Format::node, node).release();
}

// Shares its element kind with a plain node; BuildNamespace is what this overload adds to it.
juce::XmlElement* WriteModel::visit (NodeRoot& root)
{
    auto element = writeNode (Format::node, root);
    element->setAttribute ("BuildNamespace", root.getBuildNamespaceValue().toString());
    return element.release();
}

// MIDI and DMX namespaces: their roots say their kind, their nodes are known by it.
juce::XmlElement* WriteModel::visit (MidiNode& node)
{
    auto element = writeNode (Format::protocolNode, node);
    element->setAttribute ("MidiMessageType", node.getMessageTypeValue().toString());
    // The toggles are written as the value's own text, which in JUCE is 1 or 0 for a bool and an
    // empty string for an unset value. The mutes in writeNodeAttributes use flagText instead, so
    // keep each attribute in its own form.
    element->setAttribute ("InputChannelToggle", node.getInputOverrideValue().toString());
    element->setAttribute ("OutputChannelToggle", node.getOutputOverrideValue().toString());
    element->setAttribute ("InputChannel", node.getInputChannelValue().toString());
    element->setAttribute ("OutputChannel", node.getOutputChannelValue().toString());
    return element.release();
}

// Has the same element kind as the nodes below it, but no channel or message-type attributes. A
// DMX root is built the same way, so NamespaceType is what separates the two.
juce::XmlElement* WriteModel::visit (MidiNodeRoot& root)
{
    auto element = writeNode (Format::protocolNode, root);
    element->setAttribute ("NamespaceType", "MIDI");
    element->setAttribute ("AP", root.getIDValue().toString());
    return element.release();
}

juce::XmlElement* WriteModel::visit (DmxNode& node)
{
    return writeNode (Format::protocolNode, node).release();
}

juce::XmlElement* WriteModel::visit (DmxNodeRoot& root)
{
    auto element = writeNode (Format::protocolNode, root);
    element->setAttribute ("NamespaceType", "DMX");
    element->setAttribute ("AP", root.getIDValue().toString());
    return element.release();
}

//==============================================================================
juce::XmlElement* WriteModel::visit (TypeTagString& tts)
{
    auto element = beginElement (Format::typeTagString, &tts);
    // Only the members of child 0 are written; a child added to the type-tag string at a later
    // index would not reach the file.
    appendMembers (tts.getChild (0), *element);
    return element.release();
}

// The test for a default looks at the type, not at the text, so a default of 0 is written as "0"
// and an empty string as "". Without the test, an unset default would also come out as "" and
// could not be told from a real empty string.
juce::XmlElement* WriteModel::visit (TypeTag& tag)
{
    auto element = beginElement (Format::typeTag, &tag);
    element->setAttribute ("Min", tag.getRangeFromValue().toString());
    element->setAttribute ("Max", tag.getRangeToValue().toString());
    element->setAttribute ("Clip", tag.getClipValue().toString());
    element->setAttribute ("Tag", tag.getTypeValue().toString());

    // A tag without a default has no attribute, which reads back as none.
    if (const auto defaultValue = tag.getDefaultValue().getValue(); ! defaultValue.isVoid() && ! defaultValue.isUndefined())
        element->setAttribute ("Default", defaultValue.toString());

    element->setAttribute ("UseRanges", tag.getUseRangesValue().toString());
    return element.release();
}

juce::XmlElement* WriteModel::visit (AddressInstance& instance)
{
    auto element = beginElement (Format::addressInstance, &instance);
    appendChildren (instance, *element);
    setReference (*element, "Address", instance.getAddress(), Reference::pathAlways);
    setReference (*element, "Node", instance.getNode(), Reference::pathAlways);
    setReference (*element, "TypeTagString", instance.getTypeTagString(), Reference::pathAlways);
    // Written as the getter returns it, not through directionWords as a node's direction is.
    element->setAttribute ("MessageDirection", instance.getDirection());
    element->setAttribute ("Expression", instance.getExpressionValue().toString());
    element->setAttribute ("UseExpression", instance.getUseExpressionValue().toString());
    // An instance has one mute here, and it is stored under the name a node uses for its incoming
    // mute.
    element->setAttribute ("MuteIn", Format::flagText (instance.getMuteValue().getValue()));
    element->setAttribute ("HasBeenSet", Format::flagText (instance.getHasBeenSet()));
    return element.release();
}

juce::XmlElement* WriteModel::visit (TypeTagInstance& instance)
{
    auto element = beginElement (Format::typeTagInstance, &instance);
    setReference (*element, "TypeTag", instance.getTypeTag(), Reference::pathAlways);
    element->setAttribute ("Trigger", Format::flagText (instance.getTrigger()));
    // Both values are passed as a var, not as text, so writeNamedValue still sees their type. As
    // text, the number 1, the string "1" and true would all be "1".
    writeNamedValue ("Value", instance.getValueObject().getValue(), *element);
    writeNamedValue ("MessageValue", instance.getMessageValueObject().getValue(), *element);
    return element.release();
}
