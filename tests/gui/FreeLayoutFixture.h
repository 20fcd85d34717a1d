#pragma once

#include "ValueControllersFixture.h"

#include "GUI/Components/CommonComponents/ControllerComponents/EditorPanel.h"

/** The namespace of ModelFixture with three boxes, x, y (below x) and z (beside x), each
    a ranged float, shown in an editor panel of 800 × 600 bound to y. */
class FreeLayoutFixture : public ValueControllersFixture
{
protected:
    FreeLayoutFixture()
    {
        z = new Node ("z", Node::continuous, 3, &controller, true);
        root->insertSubNode (z, -1);

        for (auto* node : { x, y, z })
            ranged (makeSignature ("f", node)->getTypeTag (0), 0.0, 1.0);

        panel.setLookAndFeel (&lookAndFeel);
        panel.setSize (800, 600);
    }

    ~FreeLayoutFixture() override { panel.setLookAndFeel (nullptr); }

    void bind (Node* node = nullptr, Address* on = nullptr)
    {
        panel.setNodeAndAddress (node != nullptr ? node : y, on);
        settle();
    }

    /** Drains until the canvas' chain of steps (remove, add, place, fit) has run. */
    void settle()
    {
        for (int i = 0; i < 6; ++i)
            drain();
    }

    EditorContainer& canvas() { return panel.getCanvas(); }
    NodeHandle& handleOf (Node* node) { return *canvas().getHandleFor (node); }

    static juce::Point<int> storedPosition (Node* node)
    {
        return { static_cast<int> (node->getPositionXValue().getValue()), static_cast<int> (node->getPositionYValue().getValue()) };
    }

    Node* z = nullptr;
    EditorPanel panel { &controller, &gui };
};
