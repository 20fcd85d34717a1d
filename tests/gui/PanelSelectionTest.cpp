#include "PanelsFixture.h"

#include "GUI/Components/PropertyPanels/AddressInstancePropertyPanel.h"
#include "GUI/Components/PropertyPanels/AddressPropertyPanel.h"
#include "GUI/Components/PropertyPanels/NodePropertyPanel.h"
#include "Model/AddressInstance.h"
#include "Model/Addresses/DmxAddressRoot.h"
#include "Model/Node.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/TypeTagString.h"

#include <typeinfo>

namespace
{
    using PanelSelectionTest = PanelsFixture;

    /** The class of the panel the factory made, by name; "none" for no panel. */
    juce::String panelClassOf (const juce::Component* panel)
    {
        if (panel == nullptr)                                         return "none";
        if (dynamic_cast<const AddressPropertyPanel*> (panel) != nullptr) return "AddressPropertyPanel";
        if (dynamic_cast<const NodePropertyPanel*> (panel) != nullptr)    return "NodePropertyPanel";
        if (dynamic_cast<const AddressInstancePropertyPanel*> (panel) != nullptr) return "AddressInstancePropertyPanel";
        return typeid (*panel).name();
    }
}

TEST_F (PanelSelectionTest, EachSelectedClassGetsItsPanelShowingIt)
{
    auto* root = new NodeRoot ("Osc", 1, 3, &controller, true);
    model->insertNodeRoot (root, -1);
    auto* sub = new Node ("Sub", Node::discrete, 3, &controller, true);
    root->insertSubNode (sub, -1);
    auto* tts = new TypeTagString ("Sig", &controller, true);
    sub->addTypeTagString (tts);
    auto* instanceAddress = addAddress (1);
    auto* instance = new AddressInstance (instanceAddress, sub, tts, "AI", &controller, AddressInstance::sourceSide);
    instanceAddress->addAddressInstance (instance);
    auto* state = new GlobalPreset ("Show", &controller, true);
    controller.addPreset (state, -1);

    struct Case
    {
        const char* what;
        std::function<Selectable*()> select;
        juce::String panelClass;
    };

    const std::vector<Case> cases {
        { "OSC address",      [&] { return addAddress (1); }, "AddressPropertyPanel" },
        { "MIDI address",     [&] { return addAddress (2); }, "AddressPropertyPanel" },
        { "DMX address root", [&] { return addAddress (6); }, "AddressPropertyPanel" },
        { "namespace root",   [&] { return root; },           "NodePropertyPanel" },
        { "sub-node",         [&] { return sub; },            "NodePropertyPanel" },
        { "address instance", [&] { return instance; },       "AddressInstancePropertyPanel" },
        { "state",            [&] { return state; },          "none" },
        { "nothing",          [] { return nullptr; },         "none" },
    };

    for (const auto& c : cases)
    {
        auto* selected = c.select();
        const auto panel = gui.createPropertyPanel (selected);
        EXPECT_EQ (panelClassOf (panel.get()), c.panelClass) << c.what;

        if (auto* qel = dynamic_cast<QelPropertyPanel*> (panel.get()))
            EXPECT_GT (rowsOf (qel->getPropertyPanel()).size(), 2) << c.what << ": the panel shows its object";
    }

    const auto dmx = gui.createPropertyPanel (addAddress (6));
    ASSERT_NE (dynamic_cast<AddressPropertyPanel*> (dmx.get()), nullptr);
    EXPECT_TRUE (rowNamesOf (dynamic_cast<AddressPropertyPanel&> (*dmx).getPropertyPanel()).contains ("DMX Universe"))
        << rowNamesOf (dynamic_cast<AddressPropertyPanel&> (*dmx).getPropertyPanel()).joinIntoString (", ");
}
