/*
 * Builds a small expander model, shows it in a source tree and a bucket panel, and gives tests
 * short ways to reach their rows. Views follow the model through the controller's GUI queue and
 * through rows built later, so a test calls settle() between a change and a check of what is
 * shown. Item and row lookups give null for what is not there. The panel starts without a tuple
 * until a test sets one, for instance through showBuckets().
 */
#pragma once

#include "GuiTestSupport.h"
#include "support/ExpanderFixture.h"
#include "support/MessageLoop.h"

#include "GUI/Components/MappingEntitiesWindow/ExpanderWindow/EBT_Item.h"
#include "GUI/Components/MappingEntitiesWindow/ExpanderWindow/EBT_ItemComponent.h"
#include "GUI/Components/MappingEntitiesWindow/ExpanderWindow/ExpAITreeViewAI.h"
#include "GUI/Components/MappingEntitiesWindow/ExpanderWindow/ExpAITreeViewAIItemComponent.h"
#include "GUI/Components/MappingEntitiesWindow/ExpanderWindow/ExpAITreeViewRoot.h"
#include "GUI/Components/MappingEntitiesWindow/ExpanderWindow/ExpAITreeViewTT.h"
#include "GUI/Components/MappingEntitiesWindow/ExpanderWindow/ExpAITreeViewTTItemComponent.h"
#include "GUI/Components/MappingEntitiesWindow/ExpanderWindow/ExpanderBucketPanel.h"
#include "DocumentOwner.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Model/MappingEntities/ExpanderME.h"

/** An expander "Expander" with two sources: "In1" with the arguments "f", "s" and "i"
    (bound to its first) and "In2" with one "f". A source tree at the left and a bucket
    panel beside it, as the expander window places them, in a host of 800 x 400. */
class ExpanderTreesFixture : public ExpanderFixture
{
protected:
    ExpanderTreesFixture()
    {
        gui.setController (&controller);
        settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
        address->setColour (3);
        expander = new ExpanderME ("Expander", &controller, true);
        model->insertMappingEntity (expander, -1);

        first = makeInstance (makeSignature ("fsi"), AddressInstance::sourceSide);
        first->setName ("In1");
        second = makeInstance (makeSignature ("f", x), AddressInstance::sourceSide, x);
        second->setName ("In2");
        /* Inserted in this order, In1 becomes source 0 and In2 source 1 for sourceItem(). The
           tuple is looked up after its instance has gone into the expander. */
        expander->insertSourceInstance (first, -1);
        expander->insertSourceInstance (second, -1);
        tuple = expander->findTupleForAddressInstance (first);

        sourceRoot = std::make_unique<ExpAITreeViewRoot> (expander, AddressInstance::sourceSide, &controller, 1);
        sourceRoot->setFactory (&gui);
        sourceTree.setRootItemVisible (false);
        sourceTree.setIndentSize (0);
        sourceTree.setOpenCloseButtonsVisible (false);
        sourceTree.getViewport()->setScrollBarsShown (false, false, true, false);
        sourceTree.setRootItem (sourceRoot.get());
        /* The root row is hidden and has no button, so it has to be opened in code for the sources
           below it to show. */
        sourceRoot->setOpen (true);

        panel = std::make_unique<ExpanderBucketPanel> (&controller);
        host.addAndMakeVisible (sourceTree);
        host.addAndMakeVisible (*panel);
        host.setSize (800, 400);
        sourceTree.setBounds (0, 22, 200, 278);
        panel->setBounds (250, 22, 550, 428);
        host.setLookAndFeel (&lookAndFeel);
        settle();
    }

    ~ExpanderTreesFixture() override
    {
        /* The look and feel comes off while the host still exists. The tree lets go of its root
           before the root is deleted, since a juce::TreeView does not own its root item and would
           be left with a dangling pointer. */
        host.setLookAndFeel (nullptr);
        panel.reset();
        sourceTree.setRootItem (nullptr);
        sourceRoot.reset();
    }

    /** Until every hop and every row built has run. */
    void settle()
    {
        /* A delivered change can make a tree rebuild, with rows that appear in a later pass of the
           message loop. So each pass drains again and then tests the queue and both trees
           together. */
        MessageLoop::pumpUntil ([this]
        {
            drain();
            return controller.getGuiQueueSize() == 0 && allRowsBuilt (sourceTree)
                   && (panel == nullptr || allRowsBuilt (panel->getTree()));
        });
        drain();
    }

    static bool allRowsBuilt (juce::TreeView& tree)
    {
        /* An empty tree counts as built. A row counts once its wrapper has a child component. */
        for (int i = 0; i < tree.getNumRowsInTree(); ++i)
            if (rowOf<juce::Component> (tree, tree.getItemOnRow (i)) == nullptr)
                return false;

        return true;
    }

    template <typename Row>
    static Row* rowOf (juce::TreeView& tree, juce::TreeViewItem* item)
    {
        /* The component the tree holds for an item is a wrapper, and its first child is the real
           row. A null item, a row not built yet and a row of another type all give null. */
        auto* wrapper = item != nullptr ? tree.getItemComponent (item) : nullptr;
        return wrapper != nullptr && wrapper->getNumChildComponents() > 0
                   ? dynamic_cast<Row*> (wrapper->getChildComponent (0)) : nullptr;
    }

    ExpAITreeViewAI* sourceItem (int i) { return dynamic_cast<ExpAITreeViewAI*> (sourceRoot->getSubItem (i)); }
    ExpAITreeViewTT* argumentItem (int source, int i)
    {
        auto* s = sourceItem (source);
        return s != nullptr ? dynamic_cast<ExpAITreeViewTT*> (s->getSubItem (i)) : nullptr;
    }
    ExpAITreeViewTTItemComponent* argumentRow (int source, int i)
    {
        return rowOf<ExpAITreeViewTTItemComponent> (sourceTree, argumentItem (source, i));
    }
    EBT_Item* bucketItem (int i)      { return dynamic_cast<EBT_Item*> (panel->getRoot().getSubItem (i)); }
    EBT_ItemComponent* bucketRow (int i) { return rowOf<EBT_ItemComponent> (panel->getTree(), bucketItem (i)); }

    /** The argument toggles of In1, as "1" for on and "0" for off. */
    juce::String toggles()
    {
        /* A missing row adds no digit, so a result such as "100" also proves that all three rows
           exist. */
        juce::String shown;

        for (int i = 0; i < 3; ++i)
            if (auto* row = argumentRow (0, i))
                shown << (row->getToggle().getToggleState() ? "1" : "0");

        return shown;
    }

    /** The panel shows In1's tuple with the given number of buckets. */
    void showBuckets (int count)
    {
        /* These come on top of buckets the tuple already has. They are in place before the panel
           gets the tuple. */
        for (int i = 0; i < count; ++i)
            controller.addExpanderBucket (tuple);

        panel->setTuple (tuple);
        settle();
    }

    /* gui stands before lookAndFeel, which takes its address, and both stand before the components
       so that they are destroyed after them. */
    GuiFactory gui;
    XandrelLookAndFeel lookAndFeel { &controller, &gui };
    /* Plain pointers that are not deleted here: the expander is handed to the model and the
       instances to the expander. A test that removes the tuple must clear its pointer as well. */
    ExpanderME* expander = nullptr;
    AddressInstance* first = nullptr;
    AddressInstance* second = nullptr;
    ExpanderTypaTagTuple* tuple = nullptr;
    std::unique_ptr<ExpAITreeViewRoot> sourceRoot;
    juce::TreeView sourceTree;
    std::unique_ptr<ExpanderBucketPanel> panel;
    juce::Component host;
};
