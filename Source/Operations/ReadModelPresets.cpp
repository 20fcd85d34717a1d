// Reading presets (states) and their tuples: "Node_State" (older "Node_Preset"),
// "Tuple" (older "AI_PresetTuple"), "ControllerME_Preset", "ControllerME_PresetTuple"
// "MatrixME_Preset", "IndexPoint_PresetTuple" and "Global_Preset", each a read and a
// resolve function like those of ReadModelCore.cpp. "PresetBase" is abstract.

#include "ReadModel.h"
#include "ReadModelPointers.h"

#include "../Model/AddressInstance.h"
#include "../Model/Model.h"
#include "../Model/Node.h"
#include "../Model/Presets/AiPresetTuple.h"
#include "../Model/Presets/ControllerPreset.h"
#include "../Model/Presets/ControllerPresetTuple.h"
#include "../Model/MappingEntities/IndexPoint.h"
#include "../Model/MappingEntities/MatrixME.h"
#include "../Model/Presets/GlobalPreset.h"
#include "../Model/Presets/IndexPointPresetTuple.h"
#include "../Model/Presets/MatrixPreset.h"
#include "../Model/Presets/NodePreset.h"
#include "../Model/Presets/PresetRunningPairBase.h"
#include "../Model/TimelineLanes/TimelineLane.h"
#include "../Model/TimelineLanes/ValuesKeyframe.h"
#include "../Model/TypeTagString.h"

namespace Format = ProjectFormat;

namespace
{
    using Element = juce::XmlElement;

    // Both spellings of the node preset tag, older one first. addPresetKinds registers the same
    // pair of functions and the same lists for each, and nodePresetElementOf searches in this
    // order, so a tag entered here takes effect in all three uses.
    const char* const nodePresetTags[] = { "Node_Preset", Format::nodePreset.tag };
    const char* const valueTupleTags[] = { "AI_PresetTuple", Format::aiPresetTuple.tag };

    /** A stored value read by its OSC type character; 64-bit integers and time tags
        keep their width. */
    juce::var valueOfType (juce::juce_wchar type, const juce::String& text)
    {
        // A type without a case gives a void var, so a value of unknown type still takes its place
        // in the list. An 'h' with the text "5000000000" goes through parseInt64 because the
        // number does not fit in 32 bits; 'f' and 'd' both become doubles.
        switch (type)
        {
            case 'i': return Format::parseInt (text);
            case 'h':
            case 't': return Format::parseInt64 (text);
            case 'f':
            case 'd': return Format::parseDouble (text);
            case 's': return text;
            case 'B': return Format::parseFlag (text);
            default:  return {};
        }
    }

    //==============================================================================
    std::unique_ptr<Comp::Component> readNodePreset (ReadModel& r, Element& e, const Element*)
    {
        const int v = ReadModel::elementVersion (e);
        auto preset = std::make_unique<NodePreset> ("Node_State", r.getController(), v > 2);
        r.readComponentBase (*preset, e);

        // Up to version 2 the tuples arrive through the lists registered for the tag; from version
        // 3 they are picked by tag and go straight into the preset's tuple list. resolveNodePreset
        // splits at the same version, and the two must stay in step so that both passes walk the
        // same elements.
        if (v <= 2)
            r.readChildren (*preset, e);
        else
            r.readChildrenTagged (preset->getTupleList(), e, Format::aiPresetTuple.tag);

        return preset;
    }

    // Second pass: the tuples are resolved first, then the preset is bound to its node. It returns
    // true on every path, so a preset whose node is missing is reported but not dropped.
    bool resolveNodePreset (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        auto* preset = dynamic_cast<NodePreset*> (&c);

        if (preset == nullptr)
            return true;

        const int v = ReadModel::elementVersion (e);

        if (v <= 2)
            p.resolveChildren (*preset, e);
        else
            p.resolveChildrenTagged (preset->getTupleList(), e, Format::aiPresetTuple.tag);

        // Versions 1 and 2 name the node in "Node"; from version 3 "NodeAP" is used if present,
        // otherwise "NodeIDP". The lookup's own version switch comes one step earlier: version 2
        // still reads "Node" but already passes true.
        const auto* attribute = v >= 3 ? (e.hasAttribute ("NodeAP") ? "NodeAP" : "NodeIDP") : "Node";
        auto lookup = p.lookUpNode (e, attribute, v >= 2, false);
        auto* node = ReadModelPointers::as<Node> (lookup);

        // The test is on the lookup, not on the pointer: a lookup that does not count as missing
        // hands its result to setNode even when that is null.
        if (lookup.missing())
            p.fatalMissing (lookup, attribute, e);
        else
            preset->setNode (node);

        return true;
    }

    //==============================================================================
    std::unique_ptr<Comp::Component> readValueTuple (ReadModel& r, Element& e, const Element*)
    {
        // The tuple is built on the transport that readTransport left with the reader. Its node,
        // address instance and type tag string are set later, in resolveValueTuple.
        auto tuple = std::make_unique<AiPresetTuple> ("Tuple", r.getController(), nullptr, nullptr,
                                                      r.getCurrentTransport(), false);
        r.readComponentBase (*tuple, e);

        const int v = ReadModel::elementVersion (e);
        // A "tts" attribute is taken as it stands, even when empty, which is why its presence is
        // tested and not its text. Without it the string is put together from the value tags:
        // values tagged "i", "f" and "s" give "ifs".
        juce::String types = e.getStringAttribute ("tts");
        const bool typesGiven = e.hasAttribute ("tts");
        juce::Array<juce::var> values;

        for (auto* value : e.getChildWithTagNameIterator ("Value"))
        {
            // Before version 4 readTypedValue works out each value, and nothing is added to the
            // type string; without "tts" it stays empty.
            if (v < 4)
            {
                values.add (ReadModel::readTypedValue (*value));
                continue;
            }

            const auto tag = value->getStringAttribute ("Tag");
            values.add (valueOfType (tag[0], value->getStringAttribute ("Val")));

            if (! typesGiven)
                types += tag;
        }

        tuple->setTypeString (types);
        tuple->setValues (values);
        return tuple;
    }

    // Fills one lane of a value tuple from its keyframe block. An absent block or lane is skipped,
    // so callers can pass on what they looked up without testing it.
    void readKeyframeBlock (const Element* block, TimelineLane* lane, const juce::String& types, Controller* c)
    {
        if (block == nullptr || lane == nullptr)
            return;

        for (auto* key : block->getChildIterator())
        {
            auto keyframe = std::make_unique<ValuesKeyframe> ("V", c);
            keyframe->getTimeValue().setValue (ReadModel::readTime (*key, "Time"));
            // The index starts again for each keyframe, because the n-th value is converted by the
            // n-th character of the tuple's type string. With "if", the values "3" and "0.5"
            // become the integer 3 and the double 0.5.
            int index = 0;

            for (auto* value : key->getChildIterator())
                keyframe->addValue (valueOfType (types[index++], value->getStringAttribute ("Val")));

            keyframe->listenToTime();
            // Ownership goes to the lane here, hence the release.
            lane->addKeyframe (keyframe.release(), -1, true);
        }
    }

    // Second pass for a value tuple, in a fixed order: lanes, keyframes, node, address instance,
    // type tag string. Lanes and keyframes come before the node lookup, so a tuple left without a
    // node still has them.
    bool resolveValueTuple (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        auto* tuple = dynamic_cast<AiPresetTuple*> (&c);

        if (tuple == nullptr)
            return true;

        const int v = ReadModel::elementVersion (e);
        // The lookup root need not be a Model; if it is not, the lanes are created with a null
        // transport.
        auto* root = dynamic_cast<Model*> (p.getLookupRoot());
        tuple->createTimelineLanes (root != nullptr ? root->getGlobalTransport() : nullptr);

        // Keyframes are stored from version 5 on. They can only be read after createTimelineLanes,
        // and they rely on the type string that readValueTuple has set.
        if (v >= 5)
        {
            readKeyframeBlock (e.getChildByName ("Keyframes"), tuple->getKeyLane(), tuple->getTypeString(), p.getController());
            readKeyframeBlock (e.getChildByName ("InterpolatedKeyframes"), tuple->getInterpolatedLane(),
                               tuple->getTypeString(), p.getController());
        }

        // The same choice as in resolveNodePreset, but each step comes one version later: version
        // 3 still reads "Node", and version 4 is the first to use "NodeAP" or "NodeIDP".
        const auto* nodeAttribute = v <= 3 ? "Node" : (e.hasAttribute ("NodeAP") ? "NodeAP" : "NodeIDP");
        auto nodeLookup = p.lookUpNode (e, nodeAttribute, v >= 3, true);
        auto* node = ReadModelPointers::as<Node> (nodeLookup);

        // Without its node the tuple stays unbound (and is invalid).
        if (node == nullptr)
            return true;

        tuple->setNode (node);

        if (v >= 2 && e.hasAttribute ("AddressInstance"))
        {
            auto lookup = p.lookUpAs<AddressInstance> (e, "AddressInstance", v >= 3);
            tuple->setAddressInstance (ReadModelPointers::as<AddressInstance> (lookup));
        }

        if (v >= 6 && e.hasAttribute ("TypeTagString"))
        {
            auto lookup = p.lookUpAs<TypeTagString> (e, "TypeTagString", true);

            // A reference that is not found gets a second search, limited by the predicate to type
            // tag strings. If that finds nothing either, null is set and the fallback below takes
            // over.
            if (lookup.missing())
                lookup.found = p.findRetryingConverted (lookup.text, [] (const Comp::Component* candidate)
                                                        { return dynamic_cast<const TypeTagString*> (candidate) != nullptr; });

            if (! lookup.isNull)
                tuple->setTypeTagString (ReadModelPointers::as<TypeTagString> (lookup));
        }

        // The address instance decides if there is one, even when it has no type tag string
        // itself. Otherwise the first string of the node with equal types is taken: for a tuple
        // "ff" and node strings "i", "ff", "ff" that is the second. Without a match the tuple
        // keeps none.
        if (tuple->getTypeTagString() == nullptr)
        {
            if (auto* instance = tuple->getAddressInstance())
            {
                tuple->setTypeTagString (instance->getTypeTagString());
            }
            else
            {
                for (int i = 0; i < node->getNumTypeTagStrings(); ++i)
                {
                    if (auto* tts = node->getTypeTagString (i); tts != nullptr && tts->getTypeString() == tuple->getTypeString())
                    {
                        tuple->setTypeTagString (tts);
                        break;
                    }
                }
            }
        }

        return true;
    }

    //==============================================================================
    template <typename Preset>
    std::unique_ptr<Comp::Component> readPresetWithLists (ReadModel& r, Element& e, const Element*)
    {
        // Shared by controller, matrix and global presets, so each of these classes must offer
        // this same constructor. Their tuples come in through the lists that addPresetKinds
        // registers for the three tags.
        auto preset = std::make_unique<Preset> ("State", r.getController(), false);
        r.readComponentBase (*preset, e);
        r.readChildren (*preset, e);
        return preset;
    }

    bool resolvePresetWithLists (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);
        return true;
    }

    bool resolveMatrixPreset (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        if (auto* preset = dynamic_cast<MatrixPreset*> (&c))
        {
            auto lookup = p.lookUpAs<MatrixME> (e, "MatrixME", ReadModel::elementVersion (e) >= 2);

            // A matrix preset needs its matrix. The pointer itself is tested here, so a null
            // reference is reported as well, unlike in resolveNodePreset.
            if (auto* matrix = ReadModelPointers::as<MatrixME> (lookup))
                preset->setMatrix (matrix);
            else
                p.fatalMissing (lookup, "MatrixME", e);
        }

        return true;
    }

    std::unique_ptr<Comp::Component> readCellTuple (ReadModel& r, Element& e, const Element*)
    {
        auto tuple = std::make_unique<IndexPointPresetTuple> ("IP_P_T", r.getController(), false);
        r.readComponentBase (*tuple, e);
        tuple->setStoredValue (ReadModel::readNamedValue (e, "PresetValue"));
        return tuple;
    }

    /** A cell tuple whose cell is not found is dropped; the read goes on. */
    bool resolveCellTuple (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        auto* tuple = dynamic_cast<IndexPointPresetTuple*> (&c);

        if (tuple == nullptr)
            return true;

        auto lookup = p.lookUpAs<IndexPoint> (e, "IndexPoint", ReadModel::elementVersion (e) >= 2);
        auto* cell = ReadModelPointers::as<IndexPoint> (lookup);

        if (cell == nullptr)
            return false;

        tuple->setIndexPoint (cell);
        return true;
    }

    // Returns the child under the older tag if both are present, and null if there is none. The
    // read and the resolve function of the controller tuple both use it, so they work on the same
    // element.
    Element* nodePresetElementOf (const Element& e)
    {
        for (auto* tag : nodePresetTags)
            if (auto* child = e.getChildByName (tag))
                return child;

        return nullptr;
    }

    std::unique_ptr<Comp::Component> readControllerPresetTuple (ReadModel& r, Element& e, const Element*)
    {
        auto tuple = std::make_unique<ControllerPresetTuple> ("Tuple", r.getController(), nullptr, false);
        r.readComponentBase (*tuple, e);

        if (auto* child = nodePresetElementOf (e))
        {
            // The node preset is a member of the tuple and not one of its listed children, so it
            // is read by hand, with the tuple's element passed as parent.
            auto made = r.readElement (*child, &e);

            if (auto* nodePreset = dynamic_cast<NodePreset*> (made.get()))
            {
                // Released only after the cast has succeeded; anything else is deleted with
                // "made", and the tuple stays without a preset until resolveControllerPresetTuple
                // reports it.
                made.release();
                tuple->setNodePreset (nodePreset);
            }
        }

        return tuple;
    }

    bool resolveControllerPresetTuple (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        auto* tuple = dynamic_cast<ControllerPresetTuple*> (&c);

        if (tuple == nullptr)
            return true;

        auto lookup = p.lookUpAs<Address> (e, "Address", ReadModel::elementVersion (e) >= 2);
        auto* address = ReadModelPointers::as<Address> (lookup);
        auto* child = nodePresetElementOf (e);

        // Checked before the address, so when both are absent only the missing node preset is
        // reported.
        if (tuple->getNodePreset() == nullptr || child == nullptr)
        {
            p.fatal ("the controller preset tuple " + tuple->updatePath().toString() + " holds no node preset");
            return true;
        }

        if (address == nullptr)
        {
            p.fatalMissing (lookup, "Address", e);
            return true;
        }

        tuple->setAddress (address);
        // Read by hand, the nested preset must be resolved by hand too; otherwise its node and its
        // tuples would never be bound.
        p.resolveElement (*tuple->getNodePreset(), *child, &e);
        return true;
    }
}

void ReadElementKinds::addPresetKinds (ReadElementKinds& k)
{
    for (auto* tag : nodePresetTags)
        k.add (tag, { readNodePreset, resolveNodePreset });

    for (auto* tag : valueTupleTags)
        k.add (tag, { readValueTuple, resolveValueTuple });

    k.add (Format::controllerPreset.tag,      { readPresetWithLists<ControllerPreset>, resolvePresetWithLists });
    k.add (Format::controllerPresetTuple.tag, { readControllerPresetTuple, resolveControllerPresetTuple });
    k.add (Format::matrixPreset.tag,          { readPresetWithLists<MatrixPreset>, resolveMatrixPreset });
    k.add (Format::indexPointPresetTuple.tag, { readCellTuple, resolveCellTuple });
    k.add (Format::globalPreset.tag,          { readPresetWithLists<GlobalPreset>, resolvePresetWithLists });

    // Node presets of version 3 and later read their tuples by tag into lists of their own.
    using L = ReadListKind;
    const std::vector<ReadListKind> lists { L::of<PresetBase> ("tuples"), L::of<PresetRunningPairBase> ("running pairs") };

    for (auto* tag : nodePresetTags)
    {
        k.addLists (tag, lists);
        // The 3 is the first version without lists and matches the "v <= 2" tests in
        // readNodePreset and resolveNodePreset; these have to change together.
        k.addLists (tag, {}, 3);
    }

    // The two tuple kinds get no lists because their functions never read children.
    for (auto* tag : { Format::controllerPreset.tag, Format::matrixPreset.tag, Format::globalPreset.tag })
        k.addLists (tag, lists);
}
