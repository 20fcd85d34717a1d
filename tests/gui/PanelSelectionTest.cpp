/*
 * Checks which property panel gui.createPropertyPanel() makes for a selected object and that the
 * panel has rows to show. The first test builds the objects, then goes through a table that pairs
 * a function giving the object with the class name panelClassOf() must return. The second passes
 * the same type tag twice and changes only the node held by the Selector, which decides whether
 * the type can be edited. Objects inserted into the model are held by plain pointers,
 * free-standing ones by unique_ptr.
 */
#include "PanelsFixture.h"

#include "GUI/Components/PropertyPanels/AddressInstancePropertyPanel.h"
#include "GUI/Components/PropertyPanels/AddressPropertyPanel.h"
#include "GUI/Components/PropertyPanels/ClipLanePropertyPanel.h"
#include "GUI/Components/PropertyPanels/ClipPropertyPanel.h"
#include "GUI/Components/PropertyPanels/RecorderTakePropertyPanel.h"
#include "GUI/Components/PropertyPanels/GlobalTransportPropertyPanel.h"
#include "GUI/Components/PropertyPanels/KeyframePropertyPanel.h"
#include "GUI/Components/PropertyPanels/ExpanderBucketPropertyPanel.h"
#include "GUI/Components/PropertyPanels/IndexPointPropertyPanel.h"
#include "GUI/Components/PropertyPanels/LocationPropertyPanel.h"
#include "GUI/Components/PropertyPanels/MappingEntityPropertyPanel.h"
#include "GUI/Components/PropertyPanels/PresetPropertyPanel.h"
#include "GUI/Components/PropertyPanels/NodePropertyPanel.h"
#include "GUI/Components/PropertyPanels/TypeTagPropertyPanel.h"
#include "GUI/Components/PropertyPanels/TypeTagStringPropertyPanel.h"
#include "Model/AddressInstance.h"
#include "Model/Addresses/DmxAddressRoot.h"
#include "Model/Locations/MidiLocation.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Model/MappingEntities/ExpanderBucket.h"
#include "Model/MappingEntities/IndexPoint.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/TypeTagString.h"
#include "Model/MappingEntities/RecorderTake.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Program/Selector.h"

#include <typeinfo>

namespace
{
    using PanelSelectionTest = PanelsFixture;

    /** The class of the panel the factory made, by name; "none" for no panel. */
    juce::String panelClassOf (const juce::Component* panel)
    {
        // Null is dealt with first, because the typeid at the end dereferences the pointer. A
        // dynamic_cast also accepts derived classes and the first match wins, so a panel class
        // derived from another one listed here would need its line above that of its base.
        if (panel == nullptr)                                         return "none";
        if (dynamic_cast<const AddressPropertyPanel*> (panel) != nullptr) return "AddressPropertyPanel";
        if (dynamic_cast<const NodePropertyPanel*> (panel) != nullptr)    return "NodePropertyPanel";
        if (dynamic_cast<const AddressInstancePropertyPanel*> (panel) != nullptr) return "AddressInstancePropertyPanel";
        if (dynamic_cast<const TypeTagPropertyPanel*> (panel) != nullptr)         return "TypeTagPropertyPanel";
        if (dynamic_cast<const TypeTagStringPropertyPanel*> (panel) != nullptr)   return "TypeTagStringPropertyPanel";
        if (dynamic_cast<const ExpanderBucketPropertyPanel*> (panel) != nullptr)  return "ExpanderBucketPropertyPanel";
        if (dynamic_cast<const LocationPropertyPanel*> (panel) != nullptr)        return "LocationPropertyPanel";
        if (dynamic_cast<const MappingEntityPropertyPanel*> (panel) != nullptr)   return "MappingEntityPropertyPanel";
        if (dynamic_cast<const PresetPropertyPanel*> (panel) != nullptr)          return "PresetPropertyPanel";
        if (dynamic_cast<const IndexPointPropertyPanel*> (panel) != nullptr)      return "IndexPointPropertyPanel";
        if (dynamic_cast<const RecorderTakePropertyPanel*> (panel) != nullptr)    return "RecorderTakePropertyPanel";
        if (dynamic_cast<const ClipLanePropertyPanel*> (panel) != nullptr)        return "ClipLanePropertyPanel";
        if (dynamic_cast<const KeyframePropertyPanel*> (panel) != nullptr)        return "KeyframePropertyPanel";
        if (dynamic_cast<const ClipPropertyPanel*> (panel) != nullptr)            return "ClipPropertyPanel";
        if (dynamic_cast<const GlobalTransportPropertyPanel*> (panel) != nullptr) return "GlobalTransportPropertyPanel";
        // A panel of a class not listed gives its runtime type name, whose spelling depends on the
        // compiler. It matches no expected name, so the failure message shows what was made.
        return typeid (*panel).name();
    }
}

TEST_F (PanelSelectionTest, EachSelectedClassGetsItsPanelShowingIt)
{
    // Built from the top down: the root goes into the model, the sub-node into the root, the
    // type-tag string into the sub-node and the tag into the string. The test does not delete any
    // of them.
    auto* root = new NodeRoot ("Osc", 1, 3, &controller, true);
    model->insertNodeRoot (root, -1);
    auto* sub = new Node ("Sub", Node::discrete, 3, &controller, true);
    root->insertSubNode (sub, -1);
    auto* tts = new TypeTagString ("Sig", &controller, true);
    sub->addTypeTagString (tts);
    auto* tag = new TypeTag (0, "x", &controller);
    tag->setType ("f");
    tts->addTypeTag (tag);
    auto* instanceAddress = addAddress (1);
    // Ties together the address, the sub-node and the type-tag string, so all three have to exist
    // before it.
    auto* instance = new AddressInstance (instanceAddress, sub, tts, "AI", &controller, AddressInstance::sourceSide);
    instanceAddress->addAddressInstance (instance);
    auto* state = new GlobalPreset ("Show", &controller, true);
    controller.addPreset (state, -1);

    // The objects from here on are not inserted into the model, so the test owns them and frees
    // them when it ends.
    auto location = std::make_unique<MidiLocation> ("/midi", "Keys", &controller);
    auto entity = std::make_unique<ControllerME> ("Faders", &controller, true);
    std::unique_ptr<Node> bucketNode; // a tuple's node owns it once the bucket is added; this one, after the bucket
    auto bucket = std::make_unique<ExpanderBucket> ("Low", &controller, true);
    // Locals are destroyed in reverse order of declaration. That is why bucketNode is declared
    // empty before the bucket and filled only here: declared after it, the node would be deleted
    // while the bucket still exists.
    bucketNode.reset (bucket->getNode());
    auto cell = std::make_unique<IndexPoint> (nullptr, nullptr, nullptr, nullptr, 0, "Cell", &controller);
    // A class the factory has no panel for, so that the "none" result is tested with a real object
    // as well as with a null selection.
    struct Unlisted : Comp::Leaf
    {
        using Comp::Leaf::Leaf;
        Comp::Component* clone() const override { return nullptr; }
    };
    auto clip = std::make_unique<MessageClip> ("Take 1", &controller, MessageClip::keyLane, true);
    auto take = std::make_unique<RecorderTake> ("Take 1", &controller, true);
    auto lane = std::make_unique<ClipLane> ("Lane", &controller, model->getGlobalTransport(), nullptr, true);
    auto keyframe = std::make_unique<StateKeyframe> ("K", &controller);
    auto unlisted = std::make_unique<Unlisted> ("Other", &controller);

    struct Case
    {
        const char* what;
        // A function rather than a pointer, so that the address cases add their address only when
        // their turn comes. It also lets each lambda return its own pointer type, which is
        // converted to Selectable*.
        std::function<Selectable*()> select;
        juce::String panelClass;
    };

    // The lambdas capture by reference and read the locals above when they are called, so the
    // table must not outlive this test body.
    const std::vector<Case> cases {
        { "OSC address",      [&] { return addAddress (1); }, "AddressPropertyPanel" },
        { "MIDI address",     [&] { return addAddress (2); }, "AddressPropertyPanel" },
        { "DMX address root", [&] { return addAddress (6); }, "AddressPropertyPanel" },
        { "namespace root",   [&] { return root; },           "NodePropertyPanel" },
        { "sub-node",         [&] { return sub; },            "NodePropertyPanel" },
        { "address instance", [&] { return instance; },       "AddressInstancePropertyPanel" },
        { "type tag",         [&] { return tag; },            "TypeTagPropertyPanel" },
        { "type-tag string",  [&] { return tts; },            "TypeTagStringPropertyPanel" },
        { "state",            [&] { return state; },          "PresetPropertyPanel" },
        { "location",         [&] { return location.get(); }, "LocationPropertyPanel" },
        { "mapping entity",   [&] { return entity.get(); },   "MappingEntityPropertyPanel" },
        { "expander bucket",  [&] { return bucket.get(); },   "ExpanderBucketPropertyPanel" },
        { "matrix cell",      [&] { return cell.get(); },     "IndexPointPropertyPanel" },
        { "recorder take",    [&] { return take.get(); },     "RecorderTakePropertyPanel" },
        { "clip lane",        [&] { return lane.get(); },     "ClipLanePropertyPanel" },
        { "keyframe",         [&] { return keyframe.get(); }, "KeyframePropertyPanel" },
        { "message clip",     [&] { return clip.get(); },     "ClipPropertyPanel" },
        { "transport",        [&] { return model->getGlobalTransport(); }, "GlobalTransportPropertyPanel" },
        { "another class",    [&] { return unlisted.get(); }, "none" },
        { "nothing",          [] { return nullptr; },         "none" },
    };

    for (const auto& c : cases)
    {
        auto* selected = c.select();
        const auto panel = gui.createPropertyPanel (selected);
        EXPECT_EQ (panelClassOf (panel.get()), c.panelClass) << c.what;

        // The cast gives null for the two cases without a panel, which skips the row check. For
        // the others, more than two rows shows that the panel was filled and not merely created.
        if (auto* qel = dynamic_cast<QelPropertyPanel*> (panel.get()))
            EXPECT_GT (rowsOf (qel->getPropertyPanel()).size(), 2) << c.what << ": the panel shows its object";
    }

    // The table expects the same panel class for the OSC, MIDI and DMX addresses, so the class
    // alone does not show that the panel suits a DMX root. The "DMX Universe" row does.
    const auto dmx = gui.createPropertyPanel (addAddress (6));
    ASSERT_NE (dynamic_cast<AddressPropertyPanel*> (dmx.get()), nullptr);
    // The casts to a reference cannot throw here, because the assertion above has already
    // established the class.
    EXPECT_TRUE (rowNamesOf (dynamic_cast<AddressPropertyPanel&> (*dmx).getPropertyPanel()).contains ("DMX Universe"))
        << rowNamesOf (dynamic_cast<AddressPropertyPanel&> (*dmx).getPropertyPanel()).joinIntoString (", ");
}

TEST_F (PanelSelectionTest, ATypeTagPanelIsForTheSelectedNode)
{
    // The same chain as in the first test, but with a MidiNodeRoot and a MidiNode, since the kind
    // of node selected is what matters here.
    auto* root = new MidiNodeRoot ("Midi", 1, &controller, true);
    model->insertNodeRoot (root, -1);
    auto* midi = new MidiNode ("Sub", Node::discrete, 3, &controller, true);
    root->insertSubNode (midi, -1);
    auto* tts = new TypeTagString ("Sig", &controller, true);
    midi->addTypeTagString (tts);
    auto* tag = new TypeTag (0, "x", &controller);
    tts->addTypeTag (tag);

    struct Case
    {
        Node* selectedNode;
        bool typeEditable;
    };

    // With the MIDI node selected the "Type Tag" row must be disabled; with no node selected it
    // must be enabled. The tag is the same both times and still sits under the MIDI node, so the
    // answer has to come from the selection and not from the tag's place in the tree.
    for (const auto& c : { Case { midi, false }, Case { nullptr, true } })
    {
        // The node is selected before the panel is made, and each case gets a new panel, so the
        // result does not rely on an open panel following a later change of selection.
        controller.getSelector().selectNode (c.selectedNode);
        const auto panel = gui.createPropertyPanel (tag);
        auto* tagPanel = dynamic_cast<TypeTagPropertyPanel*> (panel.get());
        ASSERT_NE (tagPanel, nullptr);
        EXPECT_EQ (rowNamed (tagPanel->getPropertyPanel(), "Type Tag", 1)->isEnabled(), c.typeEditable);
    }
}
