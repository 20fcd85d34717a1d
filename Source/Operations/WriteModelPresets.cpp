// Presets (states) and their tuples. The base (visit (PresetBase&)) writes nothing.

#include "WriteModel.h"

#include "../Model/AddressInstance.h"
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
#include "../Model/TimelineLanes/TimelineLane.h"
#include "../Model/TimelineLanes/ValuesKeyframe.h"
#include "../Model/TypeTagString.h"

namespace Format = ProjectFormat;

namespace
{
    /** "Keyframes" or "InterpolatedKeyframes": one "Key" per keyframe of the lane, in lane
        order, each with one "Val" per value; nothing for an empty lane. */
    void appendKeyframeBlock (const char* tag, TimelineLane* lane, juce::XmlElement& element)
    {
        // Returning before the block is created keeps a missing or empty lane from leaving an
        // empty element behind. The caller can therefore pass a lane pointer without checking it
        // for null.
        if (lane == nullptr || lane->getNumKeyframes() == 0)
            return;

        auto* block = element.createNewChildElement (tag);
        const auto keyframes = lane->getKeyframes();

        // Runs backwards because each key is inserted at the front. With keyframes 0, 1, 2 the
        // block holds 2, then 1 2, then 0 1 2, which is lane order. XmlElement keeps its children
        // in a linked list, so inserting at the front also avoids a walk to the end for every
        // keyframe of a long lane.
        for (int i = keyframes.size(); --i >= 0;)
        {
            auto* key = new juce::XmlElement ("Key");
            key->setAttribute ("Time", juce::String (keyframes.getUnchecked (i)->getTime()));

            // A keyframe of another kind still gets its Key with a Time, just without any Val.
            if (auto* values = dynamic_cast<ValuesKeyframe*> (keyframes.getUnchecked (i)))
                for (auto* value : values->getValues())
                    key->createNewChildElement ("Val")->setAttribute ("Val", value->getValue().toString());

            // The block takes ownership of the key here; until then nothing owns it, so an early
            // exit from the loop body would leak it.
            block->insertChildElement (key, 0);
        }
    }
}

juce::XmlElement* WriteModel::visit (NodePreset& preset)
{
    auto element = beginElement (Format::nodePreset, &preset);
    appendMembers (preset.getTupleList(), *element);
    setReference (*element, "NodeIDP", preset.getNode(), Reference::pathOrNull);
    return element.release();
}

// All three references use pathIfSet, where the other preset tuples use pathAlways for theirs.
juce::XmlElement* WriteModel::visit (AiPresetTuple& tuple)
{
    auto element = beginElement (Format::aiPresetTuple, &tuple);
    setReference (*element, "NodeIDP", tuple.getNode(), Reference::pathIfSet);
    setReference (*element, "AddressInstance", tuple.getAddressInstance(), Reference::pathIfSet);
    setReference (*element, "TypeTagString", tuple.getTypeTagString(), Reference::pathIfSet);

    const auto types = tuple.getTypeString();
    const auto values = tuple.getValuesCopy();

    // Counts the values, not the tags. With the types "fi" and three values, the tags written are
    // "f", "i" and an empty string, since substring past the end yields an empty string; surplus
    // tags are dropped.
    for (int i = 0; i < values.size(); ++i)
    {
        auto* value = element->createNewChildElement ("Value");
        value->setAttribute ("Tag", types.substring (i, i + 1));
        value->setAttribute ("Val", values.getReference (i).toString());
    }

    // Each lane has its own tag name, and a lane without keyframes leaves its tag out, so a tuple
    // can have both blocks, either one or none.
    appendKeyframeBlock ("Keyframes", tuple.getKeyLane(), *element);
    appendKeyframeBlock ("InterpolatedKeyframes", tuple.getInterpolatedLane(), *element);
    return element.release();
}

juce::XmlElement* WriteModel::visit (ControllerPreset& preset)
{
    auto element = beginElement (Format::controllerPreset, &preset);
    appendChildren (preset, *element);
    return element.release();
}

juce::XmlElement* WriteModel::visit (ControllerPresetTuple& tuple)
{
    auto element = beginElement (Format::controllerPresetTuple, &tuple);

    // The node preset is nested in full, not referred to. Its accept call leads back to a visit
    // overload here, which may return null when there is nothing to write; otherwise
    // addChildElement takes over the released pointer.
    if (auto* nodePreset = tuple.getNodePreset())
        if (auto* written = nodePreset->accept (*this))
            element->addChildElement (written);

    setReference (*element, "Address", tuple.getAddress(), Reference::pathAlways);
    return element.release();
}

juce::XmlElement* WriteModel::visit (GlobalPreset& preset)
{
    auto element = beginElement (Format::globalPreset, &preset);
    appendChildren (preset, *element);
    return element.release();
}

// Nests the tuples it holds but only refers to its matrix, which is written as a mapping entity.
juce::XmlElement* WriteModel::visit (MatrixPreset& preset)
{
    auto element = beginElement (Format::matrixPreset, &preset);
    appendChildren (preset, *element);
    setReference (*element, "MatrixME", preset.getMatrix(), Reference::pathAlways);
    return element.release();
}

juce::XmlElement* WriteModel::visit (IndexPointPresetTuple& tuple)
{
    auto element = beginElement (Format::indexPointPresetTuple, &tuple);
    setReference (*element, "IndexPoint", tuple.getIndexPoint(), Reference::pathAlways);
    // Passed on without toString, so writeNamedValue gets the stored value itself.
    writeNamedValue ("PresetValue", tuple.getStoredValue(), *element);
    return element.release();
}
