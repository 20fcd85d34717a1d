#pragma once

#include "SceneTreesFixture.h"

#include "GUI/Components/SceneDefinitionWindow/SceneDefinitionWindow.h"
#include "Model/Model.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/AssignNodeRootToAddress.h"

#include <memory>

/** The Scene panel on the engine, at the main window's size for it, over the addresses
    and locations a test makes first. */
class SceneWindowFixture : public SceneTreesFixture
{
protected:
    ~SceneWindowFixture() override { window.reset(); }

    void showWindow()
    {
        window = std::make_unique<SceneDefinitionWindow> (&controller, &gui);
        window->setLookAndFeel (&lookAndFeel);
        window->setBounds (0, 0, 1400, 800);
        settle (addressRows());
        controller.getCommandManager().commit();
        stepsAtStart = undoSteps();
    }

    AddressPanel& addressPane()        { return window->getAddressPanel(); }
    LocationsPanel& locationPane()     { return window->getLocationsPanel(); }
    juce::TreeView& addressRows()      { return addressPane().getTreeView(); }
    juce::TreeView& locationRows()     { return locationPane().getTreeView(); }
    EditorPanel& editor()              { return window->getEditor(); }

    ATBase* rowItemOf (Address* a)     { return addressPane().getRoot().findItemFor (a); }
    ATComponent* paneRowOf (Address* a) { return rowOf<ATComponent> (addressRows(), rowItemOf (a)); }

    /** Selects the rows as a click and shift-clicks do, then lets the hops run. */
    void selectRows (std::initializer_list<Address*> addresses)
    {
        bool first = true;

        for (auto* a : addresses)
        {
            rowItemOf (a)->setSelected (true, first);
            first = false;
        }

        settle (addressRows());
    }

    void press (juce::Button& button)
    {
        clickButton (button);
        settle (addressRows());
        settle (locationRows());
    }

    /** Whether the editor shows the address's controllers (value mode 3: none). */
    bool editorIsBoundTo (Address* a)
    {
        return window->getShownAddress() == a && editor().isEnabled() && editor().getCanvas().getValueMode() != 3;
    }

    bool editorIsEmpty()
    {
        return window->getShownAddress() == nullptr && ! editor().isEnabled() && editor().getCanvas().getValueMode() == 3;
    }

    int stepsSinceShown() { return undoSteps() - stepsAtStart; }

    /** A namespace "Desk" of the nodes given, each with a signature of two floats from 0
        to 1, bound to the address as the user binds it. */
    void bindNamespace (Address* a, const juce::StringArray& nodeNames)
    {
        const juce::ScopedLock sl (controller.getModelLock());
        auto* desk = new NodeRoot ("Desk", Node::continuous, 3, &controller, true);
        model->insertNodeRoot (desk, -1);

        for (auto& name : nodeNames)
        {
            auto* node = new Node (name, Node::continuous, 3, &controller, true);
            desk->insertSubNode (node, -1);
            auto* signature = new TypeTagString ("Sig", &controller, true);
            node->addTypeTagString (signature);

            for (auto tagName : { "level", "pan" })
            {
                auto* tag = new TypeTag (0, tagName, &controller);
                tag->setType ("f");
                tag->setRangeFrom (0.0);
                tag->setRangeTo (1.0);
                tag->setUseRanges (true);
                signature->addTypeTag (tag);
            }
        }

        auto& commands = controller.getCommandManager();
        commands.commit();
        commands.perform (std::make_unique<AssignNodeRootToAddress> (&controller, desk, a));
        commands.commit();
    }

    std::unique_ptr<SceneDefinitionWindow> window;
    int stepsAtStart = 0;
};
