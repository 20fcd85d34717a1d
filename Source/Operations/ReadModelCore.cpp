// Reading the model, its lists, namespaces, type-tag strings, type tags, address
// instances and type-tag instances: both passes of each kind.

#include "ReadModel.h"
#include "ReadModelPointers.h"

#include "../Model/Address.h"
#include "../Model/AddressInstance.h"
#include "../Model/Location.h"
#include "../Model/MappingEntity.h"
#include "../Model/Model.h"
#include "../Model/Namespaces/DmxNode.h"
#include "../Model/Namespaces/DmxNodeRoot.h"
#include "../Model/Namespaces/MidiNode.h"
#include "../Model/Namespaces/MidiNodeRoot.h"
#include "../Model/Node.h"
#include "../Model/Presets/PresetBase.h"
#include "../Model/TimelineLanes/ClipLane.h"
#include "../Model/TimelineLanes/GlobalTransport.h"
#include "../Model/TimelineLanes/MessageClip.h"
#include "../Model/TimelineLanes/StateTimelineLane.h"
#include "../Model/TimelineLanes/TimelineInterpolator.h"
#include "../Model/TypeTag.h"
#include "../Model/TypeTagInstance.h"
#include "../Model/TypeTagString.h"
#include "../Patterns/Composite/Collection.h"
#include "../Patterns/Composite/Composite.h"

namespace Format = ProjectFormat;

namespace
{
    using Element = juce::XmlElement;

    //==============================================================================
    // Lists

    std::unique_ptr<Comp::Component> readComposite (ReadModel& r, Element& e, const Element*)
    {
        // The constructor name is provisional: readComponentBase sets the real one from the
        // element's "ID" before the children are read.
        auto list = std::make_unique<Comp::Composite> ("Composite", r.getController());
        r.readComponentBase (*list, e);
        r.readChildren (*list, e);
        return list;
    }

    // Serves the model's row as well, because a model has nothing to resolve beyond its children.
    // The result is true because false would make the reader remove the component together with
    // its element.
    bool resolveComposite (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);
        return true;
    }

    // Reads no items. They are references to components that may stand later in the document, so
    // resolveCollection fills the list once the whole tree exists.
    std::unique_ptr<Comp::Component> readCollection (ReadModel& r, Element& e, const Element*)
    {
        auto list = std::make_unique<Comp::Collection> ("Collection", r.getController(), true);
        r.readComponentBase (*list, e);
        return list;
    }

    // Fills the reference list from its item elements, in document order. An item whose target is
    // of the wrong kind is skipped with a warning, while one whose target cannot be found fails
    // the whole document.
    bool resolveCollection (ReadModelPointers& p, Comp::Component& c, Element& e, const Element* parent)
    {
        if (dynamic_cast<Comp::Collection*> (&c) == nullptr)
            return true;

        // An element with no version attribute counts as 999, so it is looked up by path like the
        // newest ones. Only an explicit version of 1 or 0 takes the other lookup.
        const bool byPath = ReadModel::elementVersion (e) >= 2;
        // The owner's table of list kinds is indexed by child position, so this list's own index
        // in its owner selects the row. With no parent, or no row at that position, kind stays
        // null and every target that was found is accepted.
        auto* owner = c.getParent();
        const auto* kind = parent != nullptr && owner != nullptr
                         ? p.getReader().getKinds().findList (*parent, owner->indexOfChild (&c)) : nullptr;

        for (auto* item : e.getChildWithTagNameIterator (Format::collectionItem))
        {
            auto lookup = p.lookUp (*item, Format::childIdAttribute, byPath);

            // The order of the tests matters. A target of the wrong kind must be caught before the
            // insertion, since the getters of the owning kind expect one class there. A missing
            // target is reported only while the pass is still sound, so one failure does not set
            // off a report for each later item.
            if (lookup.found != nullptr && kind != nullptr && ! kind->accepts (*lookup.found))
                p.getReader().noteMisplaced ("a reference to " + lookup.text + " among the " + kind->what + " of a \""
                                             + parent->getTagName() + "\"");
            else if (lookup.found != nullptr)
                c.insertChild (lookup.found, -1, false);
            else if (p.isOk())
                p.fatalMissing (lookup, Format::childIdAttribute, e);
        }

        return true;
    }

    //==============================================================================
    // The model

    bool hasExpectedLists (const Model& model)
    {
        // The model's lists are fetched by index, so both the number and the order must be exact:
        // one list too many or too few would shift the meaning of those after it.
        if (model.getNumChildren() != Model::numLists)
            return false;

        for (int i = 0; i < Model::numLists; ++i)
        {
            auto* list = model.getChild (i);
            // The global list is the one list that refers to components instead of owning them.
            // The comparison below therefore refuses a Collection in any other place, and also an
            // owning list in the global list's place.
            const bool isReferenceList = dynamic_cast<Comp::Collection*> (list) != nullptr;
            // The states list may also be called "preset_Container", the name upgradeModel gives
            // it when it adds the list to a version 1 document.
            const bool nameFits = list->getName() == Model::listNames[i]
                               || (i == Model::statesList && list->getName() == "preset_Container");

            if (! nameFits || isReferenceList != (i == Model::globalList))
                return false;
        }

        return true;
    }

    // Builds the model in a fixed order: the lists in the document, then those that upgradeModel
    // adds for older versions, then the check that the result is complete. On failure the model
    // may still be returned; the recorded reason is what makes the read fail.
    std::unique_ptr<Comp::Component> readModel (ReadModel& r, Element& e, const Element* parent)
    {
        // A model is accepted only as the document's own element, which has no parent.
        if (parent != nullptr)
        {
            r.fail ("it holds a \"Model\" element inside another element.");
            return nullptr;
        }

        auto model = std::make_unique<Model> ("QEL", r.getController(), false);
        r.readComponentBase (*model, e);
        r.readChildren (*model, e);
        // Must follow readChildren, because upgradeModel appends at the end and a list's position
        // is its identity. Run first, it would put the added lists in front of those from the
        // file.
        r.upgradeModel (*model, e);

        // Runs before the lists are checked, so a document with too few of them gives null here
        // and the test is needed. This also covers the global list, whose flag upgradeModel does
        // not clear when it adds one.
        for (int i = 0; i < Model::timelineInterpolatorList; ++i)
            if (auto* list = model->getChild (i))
                list->setFlag (false);

        if (! r.hasFailed() && ! hasExpectedLists (*model))
            r.fail ("its model does not hold the lists \"Locations\" to \"TimelineInterpolator\" in their order.");

        return model;
    }

    //==============================================================================
    // Namespaces

    /** Not a root: a node under a node, directly or (older documents) in a list element,
        and the node of an expander tuple. */
    bool isNamespaceRoot (const ReadModel& r, const Element* parent)
    {
        // The element of a namespace or state document has no parent and is a root by definition.
        if (parent == nullptr)
            return true;

        if (parent->hasTagName (Format::node.tag))
            return false;

        // In a list of a node (older documents), or the node of an expander tuple.
        const auto* grandparent = r.getAncestor (2);
        // Two levels have to be examined because a list element may stand between. In Node > list
        // > Node the grandparent is a node, so the inner one is a sub-node; in Model > list > Node
        // the grandparent is the model, so the node is a root.
        return ! (parent->hasTagName (Format::composite.tag) && grandparent != nullptr
                  && (grandparent->hasTagName (Format::node.tag) || grandparent->hasTagName (Format::expanderTuple.tag)));
    }

    // The second pass asks the class instead of the surrounding elements: makeNode already turned
    // the first pass's decision into one of the root classes.
    bool isNamespaceRoot (const Node& node)
    {
        return dynamic_cast<const NodeRoot*> (&node) != nullptr || dynamic_cast<const MidiNodeRoot*> (&node) != nullptr
            || dynamic_cast<const DmxNodeRoot*> (&node) != nullptr;
    }

    // Both passes must get the tag from here, because they pair elements with components by
    // position among the children of that tag.
    const char* typeTagStringTag (int version) { return version <= 4 ? "TypeTagString" : Format::typeTagString.tag; }

    // Applies the attributes shared by nodes of every namespace kind. What is absent or not
    // understood mostly leaves the node as its constructor made it, so the node must already exist
    // with its defaults.
    void readNodeAttributes (Node& node, const Element& e)
    {
        const int v = ReadModel::elementVersion (e);

        if (v < 4)
        {
            // An absent attribute reads as 0, which is outside 1 to 3, so the direction the node
            // was made with stays.
            const int direction = ReadModel::readInt (e, "MessageDirection");

            if (direction >= 1 && direction <= 3)
                node.setMessageDirection (direction);
        }
        else
        {
            node.setMessageDirection (ReadModel::readWord (e, "Direction", Format::directionWords, node.getMessageDirection()));
        }

        if (v < 3)
        {
            const int continuity = ReadModel::readInt (e, "Continuity");

            if (continuity == Node::continuous || continuity == Node::discrete)
                node.setContinuity (continuity);
        }
        else
        {
            // From version 3 on the setting is a word, under either of two attribute names, with
            // "Continuity" preferred. The spelling "Discreet" is what the files contain and must
            // be matched as it is. Any other text changes nothing.
            const auto* name = e.hasAttribute ("Continuity") ? "Continuity" : "Behaviour";
            const auto text = e.getStringAttribute (name);

            if (text == "Continuous")
                node.setContinuity (Node::continuous);
            else if (text == "Discreet" || text == "Name")
                node.setContinuity (Node::discrete);
        }

        if (e.hasAttribute ("MuteIn"))    node.setMuteIn (ReadModel::readFlag (e, "MuteIn"));
        if (e.hasAttribute ("MuteOut"))   node.setMuteOut (ReadModel::readFlag (e, "MuteOut"));
        if (e.hasAttribute ("PositionX")) node.setPositionX (ReadModel::readInt (e, "PositionX"));
        if (e.hasAttribute ("PositionY")) node.setPositionY (ReadModel::readInt (e, "PositionY"));

        // An unknown word falls back to the type the node already has, whereas an unknown size
        // below falls back to medium.
        if (e.hasAttribute ("ControlType"))
            node.setControlType (ReadModel::readWord (e, "ControlType", Format::controlTypeWords,
                                                      static_cast<int> (node.getControlTypeValue().getValue())));

        if (e.hasAttribute ("ControlSize"))
            node.setControlSize (ReadModel::readWord (e, "ControlSize", Format::controlSizeWords, Node::medium));
    }

    // Chooses the class from the namespace kind held by the reader, so readNode must have set that
    // kind from the root before any sub-node is made. createChildren decides whether the node
    // makes its own two lists.
    std::unique_ptr<Node> makeNode (ReadModel& r, const Element& e, bool isRoot, bool createChildren)
    {
        switch (r.getNamespaceKind())
        {
            case Node::plainNamespace:
            {
                if (! isRoot)
                    return std::make_unique<Node> ("Node", Node::continuous, 3, r.getController(), createChildren);

                auto root = std::make_unique<NodeRoot> ("Node", Node::continuous, 3, r.getController(), createChildren);
                // Absent counts as on, unlike most flags, which count as off.
                root->setBuildNamespace (ReadModel::readFlag (e, "BuildNamespace", true));
                return root;
            }

            case Node::midiNamespace:
                if (isRoot)
                    return std::make_unique<MidiNodeRoot> ("Node", Node::continuous, r.getController(), createChildren);

                return std::make_unique<MidiNode> ("Node", Node::continuous, 3, r.getController(), createChildren);

            case Node::dmxNamespace:
                if (isRoot)
                    return std::make_unique<DmxNodeRoot> ("Node", 3, r.getController(), createChildren);

                return std::make_unique<DmxNode> ("Node", Node::continuous, 3, r.getController(), createChildren);

            // With no class for the kind, readNode returns null too, and the element is left out
            // with its subtree.
            default:
                return nullptr;
        }
    }

    /** An empty text leaves the Value unset, which reads as 0 and is written back empty. */
    void setIntIfGiven (juce::Value& value, const Element& e, const char* name)
    {
        if (const auto text = e.getStringAttribute (name); text.isNotEmpty())
            value.setValue (Format::parseInt (text));
    }

    // The two channel switches are off when their attributes are absent. The channel numbers are
    // left unset instead of being given a number.
    void readMidiNodeAttributes (MidiNode& node, const Element& e)
    {
        node.setInputOverride (ReadModel::readFlag (e, "InputChannelToggle"));
        node.setOutputOverride (ReadModel::readFlag (e, "OutputChannelToggle"));
        setIntIfGiven (node.getInputChannelValue(), e, "InputChannel");
        setIntIfGiven (node.getOutputChannelValue(), e, "OutputChannel");
        node.setMessageType (ReadModel::readInt (e, "MidiMessageType"), false);   // its strings come with it
    }

    // Makes the node, then its children, then its own attributes. Children are read by recursion
    // through the element table, so the kind set at a root governs the whole subtree until the
    // next root is reached.
    std::unique_ptr<Comp::Component> readNode (ReadModel& r, Element& e, const Element* parent)
    {
        const bool isRoot = isNamespaceRoot (r, parent);

        if (isRoot)
        {
            // Only a root carries the type. A root without the attribute is plain; a text other
            // than the two known ones leaves the reader's current kind as it is.
            const auto type = e.getStringAttribute ("NamespaceType");

            if (! e.hasAttribute ("NamespaceType"))
                r.setNamespaceKind (Node::plainNamespace);
            else if (type == "MIDI")
                r.setNamespaceKind (Node::midiNamespace);
            else if (type == "DMX")
                r.setNamespaceKind (Node::dmxNamespace);
        }

        const int v = ReadModel::elementVersion (e);
        // From version 2 on the node makes its own lists and the children go into them by tag.
        // Below that the file has the lists as elements, so the node must make none, or each list
        // would exist twice and the positions would be wrong.
        auto node = makeNode (r, e, isRoot, v > 1);

        if (node == nullptr)
            return nullptr;

        r.readComponentBase (*node, e);

        if (v <= 1)
        {
            // The lists come as list elements; like those a node makes, they are no part
            // of the addresses below.
            r.readChildren (*node, e);

            for (int i = 0; i < node->getNumChildren(); ++i)
                node->getChild (i)->setFlag (false);
        }
        else
        {
            r.readChildrenTagged (node->getTypeTagStringList(), e, typeTagStringTag (v));
            r.readChildrenTagged (node->getSubNodeList(), e, Format::node.tag);
        }

        readNodeAttributes (*node, e);

        if (auto* midiNode = dynamic_cast<MidiNode*> (node.get()))
            readMidiNodeAttributes (*midiNode, e);

        // A MIDI or DMX root keeps "AP" as its own address part (a plain root's older
        // address part becomes a node in the second pass).
        if (isRoot && node->getNamespaceType() != Node::plainNamespace)
            node->getIDValue().setValue (e.getStringAttribute ("AP"));

        return node;
    }

    // Repeats the first pass's walk with the same version rule, tags and target lists. A change to
    // how readNode reads children has to be made here too, or elements would be paired with the
    // wrong components.
    bool resolveNode (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        auto* node = dynamic_cast<Node*> (&c);

        if (node == nullptr)
            return true;

        const bool isRoot = isNamespaceRoot (*node);   // as the first pass decided
        const int v = ReadModel::elementVersion (e);

        // Nodes of every kind: their type-tag strings follow their tags.
        if (v <= 1)
        {
            p.resolveChildren (*node, e);
        }
        else
        {
            p.resolveChildrenTagged (node->getTypeTagStringList(), e, typeTagStringTag (v));
            p.resolveChildrenTagged (node->getSubNodeList(), e, Format::node.tag);
        }

        // Older plain roots kept an address part of their own; it becomes a node of its
        // own. MIDI and DMX roots keep "AP" as their own address part.
        if (isRoot && node->getNamespaceType() == Node::plainNamespace)
        {
            // "AddressPart" is preferred when both attributes exist, and an empty text converts
            // nothing. The conversion comes last, when the children have already been paired with
            // their elements by position.
            const auto addressPart = e.getStringAttribute (e.hasAttribute ("AddressPart") ? "AddressPart" : "AP");

            if (addressPart.isNotEmpty())
                p.convertRootAddressPart (*node, addressPart);
        }

        return true;
    }

    //==============================================================================
    // Type-tag strings and type tags

    std::unique_ptr<Comp::Component> readTypeTagString (ReadModel& r, Element& e, const Element*)
    {
        const int v = ReadModel::elementVersion (e);
        // As with nodes, version 1 and below bring the list of type tags as an element. Later
        // versions have the string make it, and child 0 below is that list.
        auto tts = std::make_unique<TypeTagString> ("TTS", r.getController(), v > 1);
        r.readComponentBase (*tts, e);

        // Version 2 still used the long tag for type tags; later versions use the current one.
        // resolveTypeTagString repeats this choice.
        if (v <= 1)
            r.readChildren (*tts, e);
        else
            r.readChildrenTagged (tts->getChild (0), e, v == 2 ? "TypeTag" : Format::typeTag.tag);

        return tts;
    }

    // Moves a setting that versions 4 and 5 kept on the type-tag string to the node owning it.
    // Because this happens in the second pass, it overrides a control type read from the node's
    // own attributes, and with several strings the last one resolved wins.
    void convertPreferredHandling (TypeTagString& tts, const Element& e, int v)
    {
        // The version 4 words with the control type each stands for: "Envelope" gives 6, for
        // example. Version 5 already used the words of the node's own attribute.
        static constexpr Format::Words version4 { { 1, "NoPreference" }, { 4, "Colour_RGB_A" },
                                                  { 5, "Colour_HSV_A" }, { 6, "Envelope" } };

        if ((v != 4 && v != 5) || ! e.hasAttribute ("PreferredHandling"))
            return;

        // 0 means that the word was not recognised, and the node is then left alone.
        // "NoPreference" is a real choice: it gives 1 and is applied.
        const int type = ReadModel::readWord (e, "PreferredHandling", v == 4 ? version4 : Format::controlTypeWords, 0);
        // The string sits in a list of the node, so the node is two parents up. Either parent may
        // be missing or of another kind, in which case nothing is converted.
        auto* list = tts.getParent();
        auto* node = list != nullptr ? dynamic_cast<Node*> (list->getParent()) : nullptr;

        if (type != 0 && node != nullptr)
            node->setControlType (type);
    }

    // Resolves the type tags first, then has the string listen to each of them, and finally
    // rebuilds its type text from the complete set.
    bool resolveTypeTagString (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        auto* tts = dynamic_cast<TypeTagString*> (&c);

        if (tts == nullptr)
            return true;

        const int v = ReadModel::elementVersion (e);

        if (v <= 1)
            p.resolveChildren (*tts, e);
        else
            p.resolveChildrenTagged (tts->getChild (0), e, v == 2 ? "TypeTag" : Format::typeTag.tag);

        for (int i = 0; i < tts->getNumTypeTags(); ++i)
            tts->listenToTypeTag (tts->getTypeTag (i));

        tts->refreshTypeString();
        convertPreferredHandling (*tts, e, v);
        return true;
    }

    // Reads the default value of a version 4 or later type tag in the form its type letter calls
    // for. Undefined means that there is no usable default, and readTypeTag then sets none.
    juce::var readDefaultByType (const Element& e, const juce::String& type)
    {
        // This type keeps its value in a typed child element instead of an attribute, so it must
        // be handled before the attribute test, which would otherwise report no default.
        if (type == "I")
            return ReadModel::readNamedValue (e, "Default");

        // Written only for a tag that has a default.
        if (! e.hasAttribute ("Default"))
            return juce::var::undefined();

        const auto text = e.getStringAttribute ("Default");

        if (type == "i")                  return Format::parseInt (text);
        if (type == "h" || type == "t")   return Format::parseInt64 (text);
        if (type == "d")                  return Format::parseDouble (text);
        // Rounded to single precision and widened again, so the value equals what a 32-bit float
        // can hold: "0.1" becomes about 0.100000001490116.
        if (type == "f")                  return static_cast<double> (static_cast<float> (Format::parseDouble (text)));
        if (type == "s" || type == "S" || type == "c") return text;
        if (type == "B")                  return Format::parseFlag (text);

        if (type == "b")
        {
            // This is JUCE's own text form of a memory block, which starts with the byte count and
            // is not ordinary MIME base64. An empty or undecodable text falls through to
            // undefined.
            juce::MemoryBlock block;

            if (text.isNotEmpty() && block.fromBase64Encoding (text))
                return block;
        }

        return juce::var::undefined();
    }

    // Needs no second pass, as a type tag refers to nothing else. The attribute names depend on
    // the version: version 2 has "Range_From", "Range_To" and "TypeTag", version 3 and later
    // "Min", "Max" and "Tag".
    std::unique_ptr<Comp::Component> readTypeTag (ReadModel& r, Element& e, const Element*)
    {
        auto tag = std::make_unique<TypeTag> ("TT", r.getController());
        r.readComponentBase (*tag, e);

        const int v = ReadModel::elementVersion (e);
        const bool old = v < 3;
        const double from = ReadModel::readDouble (e, old ? "Range_From" : "Min");
        const double to = ReadModel::readDouble (e, old ? "Range_To" : "Max");
        const auto type = e.getStringAttribute (old ? "TypeTag" : "Tag");

        tag->setRangeFrom (from);
        tag->setRangeTo (to);
        tag->setType (type);

        if (old)
        {
            if (e.getChildByName ("DefaultValue") != nullptr)
                tag->setDefault (ReadModel::readNamedValue (e, "DefaultValue"));
        }
        else if (v == 3)
        {
            tag->setDefault (ReadModel::readNamedValue (e, "Default"));
        }
        else if (const auto value = readDefaultByType (e, type); ! value.isUndefined())
        {
            tag->setDefault (value);
        }

        tag->setClip (v >= 2 && ReadModel::readFlag (e, "Clip"));
        // Without the attribute, a range counts as used when its ends differ: 0 to 1 switches it
        // on, while two absent ends both read as 0 and leave it off.
        tag->setUseRanges (e.hasAttribute ("UseRanges") ? ReadModel::readFlag (e, "UseRanges") : from != to);
        return tag;
    }

    //==============================================================================
    // Instances

    std::unique_ptr<Comp::Component> readTypeTagInstance (ReadModel& r, Element& e, const Element*)
    {
        // Only the values are read here. The type tag they belong to is a reference, which
        // resolveTypeTagInstance sets.
        auto tti = std::make_unique<TypeTagInstance> ("TTI", r.getController());
        r.readComponentBase (*tti, e);
        tti->setTrigger (ReadModel::readFlag (e, "Trigger"));
        tti->setValue (ReadModel::readNamedValue (e, "Value"), true);
        tti->setMessageValue (ReadModel::readNamedValue (e, "MessageValue"));
        return tti;
    }

    // Links the instance to its type tag. An instance without one cannot be used, so a lookup that
    // finds none, or finds another class, fails the document.
    bool resolveTypeTagInstance (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        auto* tti = dynamic_cast<TypeTagInstance*> (&c);

        if (tti == nullptr)
            return true;

        const bool byPath = ReadModel::elementVersion (e) >= 2;
        auto lookup = p.lookUpAs<TypeTag> (e, "TypeTag", byPath);

        // The second attempt is only for a path that was given and led nowhere. An absent
        // attribute has no text to search for, and older elements do not use paths.
        if (lookup.found == nullptr && byPath && ! lookup.absent)
            lookup.found = p.findRetryingConverted (lookup.text);

        if (auto* tag = ReadModelPointers::as<TypeTag> (lookup))
            tti->setTypeTag (tag);
        else
            p.fatalMissing (lookup, "TypeTag", e);

        return true;
    }

    // Reads the type-tag instances and the instance's own settings. Address, node and type-tag
    // string are references that resolveAddressInstance sets together.
    std::unique_ptr<Comp::Component> readAddressInstance (ReadModel& r, Element& e, const Element*)
    {
        auto instance = std::make_unique<AddressInstance> ("AI", r.getController());
        r.readComponentBase (*instance, e);
        r.readChildren (*instance, e);

        instance->setExpression (e.hasAttribute ("Expression") ? e.getStringAttribute ("Expression")
                                                               : juce::String (AddressInstance::defaultExpression));

        // An empty switch stays unset, which reads as off and is written back empty.
        if (const auto use = e.getStringAttribute ("UseExpression"); use.isNotEmpty())
            instance->setUseExpression (Format::parseFlag (use));

        for (auto* name : { "MuteIn", "Mute" })   // "Mute" wins over the older "MuteIn"
            if (e.hasAttribute (name))
                instance->setMute (ReadModel::readFlag (e, name));

        return instance;
    }

    // The address is two parents up, with its list of instances between. Null when the instance
    // does not lie inside an address.
    Address* owningAddress (AddressInstance& instance)
    {
        auto* list = instance.getParent();
        return list != nullptr ? dynamic_cast<Address*> (list->getParent()) : nullptr;
    }

    // Looks up all three references before judging any of them, then reports the first problem
    // only. The instance is bound only when everything fits, so it is never left with some
    // references set and others not.
    bool resolveAddressInstance (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        auto* instance = dynamic_cast<AddressInstance*> (&c);

        if (instance == nullptr)
            return true;

        // The type-tag instances get their type tags first, because the comparison with the
        // default values at the end depends on them.
        p.resolveChildren (*instance, e);

        const int v = ReadModel::elementVersion (e);
        // Address instances use paths from version 3 on, type-tag instances already from version
        // 2, so the two limits must not be merged.
        const bool byPath = v >= 3;

        auto addressLookup = p.lookUpAs<Address> (e, "Address", byPath);
        auto* address = ReadModelPointers::as<Address> (addressLookup);

        auto nodeLookup = p.lookUpNode (e, "Node", byPath, true);
        auto* node = ReadModelPointers::as<Node> (nodeLookup);

        auto stringLookup = p.lookUpAs<TypeTagString> (e, "TypeTagString", byPath);

        if (stringLookup.found == nullptr && byPath && ! stringLookup.absent)
            stringLookup.found = p.findRetryingConverted (stringLookup.text);

        auto* tts = ReadModelPointers::as<TypeTagString> (stringLookup);

        // Version 1 and below had no direction and count as the source side. From version 2 on an
        // absent attribute reads as 0, which the check below refuses.
        const int direction = v >= 2 ? ReadModel::readInt (e, "MessageDirection") : AddressInstance::sourceSide;

        if (address == nullptr)
            p.fatalMissing (addressLookup, "Address", e);
        else if (node == nullptr)
            p.fatalMissing (nodeLookup, "Node", e);
        else if (tts == nullptr)
            p.fatalMissing (stringLookup, "TypeTagString", e);
        else if (direction != AddressInstance::sourceSide && direction != AddressInstance::destinationSide)
            p.fatal ("the address instance " + instance->updatePath().toString() + " has the direction "
                     + juce::String (direction) + ", which is neither 1 nor 2");
        else if (auto* owner = owningAddress (*instance); owner != nullptr && owner != address)
            p.fatal ("the address instance " + instance->updatePath().toString() + " names another address ("
                     + addressLookup.text + ")");

        // True also after a failure: the failure is already recorded, and false would mean
        // removing the component.
        if (! p.isOk() || address == nullptr || node == nullptr || tts == nullptr)
            return true;

        instance->rebind (address, node, tts, direction);
        // Without the stored flag it is derived from the values: an instance counts as set when
        // none of its values equals the default. This must follow rebind and the resolved
        // children.
        instance->setHasBeenSet (e.hasAttribute ("HasBeenSet") ? ReadModel::readFlag (e, "HasBeenSet")
                                                               : ! instance->anyValueEqualsDefault());
        return true;
    }
}

//==============================================================================
void ReadModel::upgradeModel (Model& model, const juce::XmlElement& e)
{
    // The steps below run from the oldest change to the newest, and each adds lists at the end. A
    // version 1 document with its first four lists gains states, global, transports, lanes,
    // recordings, recording lanes and interpolators, in that order; a version 7 document gains
    // only the last.
    const int v = elementVersion (e);
    auto* c = controller;

    // Returns the new list so that the caller can put a first child into it. The cleared flag
    // keeps the list out of the addresses below it, as for the lists of a node.
    const auto appendList = [&model, c] (const char* name) -> Comp::Component*
    {
        auto* list = new Comp::Composite (name, c);
        model.insertChild (list, -1, true);
        list->setFlag (false);
        return list;
    };

    if (v == 1)
    {
        appendList ("preset_Container");
        model.setInterpolationSpeed (2.0);
    }
    else if (v < 3)
    {
        model.setInterpolationSpeed (2.0);
    }
    else
    {
        model.setInterpolationSpeed (static_cast<double> (readNamedValue (e, "InterpolationSpeed")));
    }

    // Made directly instead of through appendList, because this one must be a reference list:
    // hasExpectedLists refuses any other class here.
    if (v < 4)
        model.insertChild (new Comp::Collection (Model::listNames[Model::globalList], c, true), -1, true);

    if (v < 6)
    {
        // The transport must exist before the lane, which is constructed with it. It also becomes
        // the reader's current transport, since no element of the document has set one.
        auto* transport = new GlobalTransport ("GlobalTransport", c);
        appendList (Model::listNames[Model::globalTransportList])->insertChild (transport, -1, true);
        currentTransport = transport;
        appendList (Model::listNames[Model::timelineLanesList])
            ->insertChild (new StateTimelineLane ("TimelineLane", c, transport, true), -1, true);
    }

    if (v < 7)
    {
        appendList (Model::listNames[Model::recordingsList]);
        appendList (Model::listNames[Model::recordingLanesList]);
    }

    if (v < 8)
        appendList (Model::listNames[Model::timelineInterpolatorList]);

    // Files written before the interpolator was kept hold its list empty. Only the list
    // itself takes one: a reference list in its place would never delete it (the read
    // fails on the lists' order anyway).
    if (auto* list = dynamic_cast<Comp::Composite*> (model.getList (Model::timelineInterpolatorList));
        list != nullptr && list->getName() == Model::listNames[Model::timelineInterpolatorList]
            && model.getTimelineInterpolator() == nullptr)
        list->insertChild (new TimelineInterpolator ("TimelineInterpolator", c, model.getGlobalTransport(), true), -1, true);
}

// Registers both passes for each tag. A kind's read and resolve functions must walk the children
// alike, so they belong together in one row.
void ReadElementKinds::addCoreKinds (ReadElementKinds& k)
{
    k.add (Format::composite.tag,       { readComposite, resolveComposite });
    k.add (Format::collection.tag,      { readCollection, resolveCollection });
    k.add (Format::model.tag,           { readModel, resolveComposite });
    k.add (Format::node.tag,            { readNode, resolveNode });

    // Older documents use the long tag and newer ones the short one. Both lead to the same
    // functions, which go by the element's version instead of its tag.
    for (auto* tag : { Format::typeTagString.tag, "TypeTagString" })
        k.add (tag, { readTypeTagString, resolveTypeTagString });

    // The empty second entry means that there is nothing to resolve.
    for (auto* tag : { Format::typeTag.tag, "TypeTag" })
        k.add (tag, { readTypeTag, {} });

    k.add (Format::typeTagInstance.tag, { readTypeTagInstance, resolveTypeTagInstance });
    k.add (Format::addressInstance.tag, { readAddressInstance, resolveAddressInstance });

    using L = ReadListKind;
    // The order is that of the model's list indices, because findList goes by position. The global
    // list is the only one marked as holding references, and it accepts every component.
    k.addLists (Format::model.tag, { L::of<Location> ("locations"), L::of<Node> ("namespaces"), L::of<Address> ("addresses"),
                                     L::of<MappingEntity> ("mapping entities"), L::of<PresetBase> ("states"),
                                     L::of<Comp::Component> ("global objects", true), L::of<GlobalTransport> ("transports"),
                                     L::of<TimelineLane> ("timeline lanes"), L::of<MessageClip> ("recordings"),
                                     L::of<ClipLane> ("recording lanes"), L::of<TimelineInterpolator> ("interpolators") });
    // Lists as elements of their own: nodes and type-tag strings of version 1 and below
    // (later ones read their children by tag into lists of their own making).
    k.addLists (Format::node.tag, { L::of<TypeTagString> ("type-tag strings"), L::of<Node> ("sub-nodes") });
    // An empty row that ends the one above: a version 1 node finds the two lists, while version 2
    // and later, and a node without a version (999), find this row and have no list fixed at any
    // position.
    k.addLists (Format::node.tag, {}, 2);

    for (auto* tag : { Format::typeTagString.tag, "TypeTagString" })
    {
        k.addLists (tag, { L::of<TypeTag> ("type tags") });
        k.addLists (tag, {}, 2);
    }

    // Holds for every version, since the instance's list is always an element of its own, read by
    // readChildren.
    k.addLists (Format::addressInstance.tag, { L::of<TypeTagInstance> ("type-tag instances") });
}
