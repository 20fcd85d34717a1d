/*
 * Builds a small model of nodes, strings and tags, shows it in a type-tag panel, and gives tests
 * access to both the model and the tree. The usual order is nodeOf, addString, then showPanel,
 * which makes the panel on first use and later only changes its node. Model writes made here hold
 * the model lock, and the lock is released before the queue is drained. Tree items are looked up
 * by index each time, since a rebuilt tree has new items and old pointers to them dangle.
 */
#pragma once

#include "PanelsFixture.h"

#include "GUI/Components/NodeDefinitionWindow/NodeTTPanel.h"
#include "GUI/Components/NodeDefinitionWindow/TypeTagTree/TTT.h"
#include "GUI/Components/NodeDefinitionWindow/TypeTagTree/TTTComponent.h"
#include "GUI/Components/NodeDefinitionWindow/TypeTagTree/TTTS.h"
#include "GUI/Components/NodeDefinitionWindow/TypeTagTree/TTTSComponent.h"
#include "Model/Namespaces/DmxNode.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"

/** A type-tag panel on a node of an OSC, MIDI or DMX namespace, with strings made from
    short specs ("a:f" is a tag "a" of type "f"), and the tree's rows by name. */
class TypeTagTreeFixture : public PanelsFixture
{
protected:
    enum Kind { osc = 1, midi = 2, dmx = 3 };

    /* With this switch on, the rows give no drag description, so the tests start with it off. */
    TypeTagTreeFixture() { controller.setMouseTouchEnabled (false); }

    ~TypeTagTreeFixture() override
    {
        /* The panel goes first, while the objects it shows still exist; then the Selector lets go
           of its pointers to the model. */
        ttPanel.reset();
        controller.getSelector().clearSelection();
    }

    /** A sub-node of a new namespace root of the kind. */
    Node* nodeOf (Kind kind)
    {
        /* Held over the creation and both insertions, so that no other thread that takes the lock
           sees the root without its sub-node. */
        const juce::ScopedLock sl (controller.getModelLock());
        Node* root = nullptr;
        Node* sub = nullptr;

        if (kind == osc)
        {
            root = new NodeRoot ("Osc", 1, 3, &controller, true);
            sub = new Node ("Sub", Node::discrete, 3, &controller, true);
        }
        else if (kind == midi)
        {
            root = new MidiNodeRoot ("Midi", 1, &controller, true);
            sub = new MidiNode ("Sub", Node::discrete, 3, &controller, true);
        }
        else
        {
            root = new DmxNodeRoot ("Dmx", 3, &controller, true);
            sub = new DmxNode ("Sub", Node::discrete, 3, &controller, true);
        }

        model->insertNodeRoot (root, -1);
        root->insertSubNode (sub, -1);
        return sub;
    }

    /* A spec is split at its first colon. One without a colon would give a tag named by the whole
       text with an empty type, and an empty list gives a string without tags. */
    TypeTagString* addString (Node* node, const juce::String& name, const juce::StringArray& tags)
    {
        const juce::ScopedLock sl (controller.getModelLock());
        auto* tts = new TypeTagString (name, &controller, true);
        node->addTypeTagString (tts);

        for (auto& spec : tags)
        {
            auto* tag = new TypeTag (0, spec.upToFirstOccurrenceOf (":", false, false), &controller);
            tag->setType (spec.fromFirstOccurrenceOf (":", false, false));
            tts->addTypeTag (tag);
        }

        return tts;
    }

    /** The OSC node with "Sig1" (a:f, b:i) and "Sig2" (c:s), shown in the panel. */
    void showTwoStrings()
    {
        node = nodeOf (osc);
        sig1 = addString (node, "Sig1", { "a:f", "b:i" });
        sig2 = addString (node, "Sig2", { "c:s" });
        showPanel (node);
    }

    NodeTTPanel& showPanel (Node* shown)
    {
        if (ttPanel == nullptr)
        {
            ttPanel = std::make_unique<NodeTTPanel> (&controller);
            ttPanel->setLookAndFeel (&lookAndFeel);
            ttPanel->setBounds (0, 0, 400, 600);
        }

        /* Work still waiting from earlier model changes runs before the node is set, so that it
           does not mix with what setNode starts. A null node is allowed. */
        settle();
        ttPanel->setNode (shown);
        settle();
        return *ttPanel;
    }

    /** The queue drained twice: work that a message posts runs too. */
    void settle()
    {
        drain();
        drain();
    }

    TTRoot& root() { return ttPanel->getRoot(); }

    /** The item names under an item (the root when none), as the tree keys them. */
    juce::StringArray namesUnder (juce::TreeViewItem* item = nullptr)
    {
        if (item == nullptr)
            item = &root();

        juce::StringArray names;

        for (int i = 0; i < item->getNumSubItems(); ++i)
            names.add (item->getSubItem (i)->getUniqueName());

        return names;
    }

    /* Null when the index is past the end or the item is of another kind. */
    TTTS* stringItem (int index) { return dynamic_cast<TTTS*> (root().getSubItem (index)); }

    TTT* tagItem (int stringIndex, int tagIndex)
    {
        auto* s = stringItem (stringIndex);

        if (s == nullptr)
            return nullptr;

        /* Tag items exist only while their string is open. The call leaves the string open, so a
           test that checks openness must look before it asks for a tag. */
        s->setOpen (true);
        return dynamic_cast<TTT*> (s->getSubItem (tagIndex));
    }

    /* Null until the tree view has made the row, which it does some time after the item appears; a
       caller has to pump messages first. */
    template <typename Row>
    Row* rowOf (juce::TreeViewItem* item)
    {
        auto* wrapper = ttPanel->getTreeView().getItemComponent (item);
        return wrapper != nullptr && wrapper->getNumChildComponents() > 0
                   ? dynamic_cast<Row*> (wrapper->getChildComponent (0)) : nullptr;
    }

    /* Read from the model and not the tree, so the result of a command shows at once. */
    static juce::StringArray tagNamesOf (TypeTagString* tts)
    {
        juce::StringArray names;

        for (int i = 0; i < tts->getNumTypeTags(); ++i)
            names.add (tts->getTypeTag (i)->getName());

        return names;
    }

    juce::StringArray stringNamesOf (Node* n)
    {
        juce::StringArray names;

        for (int i = 0; i < n->getNumTypeTagStrings(); ++i)
            names.add (n->getTypeTagString (i)->getName());

        return names;
    }

    std::unique_ptr<NodeTTPanel> ttPanel;
    Node* node = nullptr;
    TypeTagString* sig1 = nullptr;
    TypeTagString* sig2 = nullptr;
};
