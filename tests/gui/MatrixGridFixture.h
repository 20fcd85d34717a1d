/*
 * Builds a matrix with three sources and three destinations, and shows it through two trees and a
 * cell grid as one connected set. The constructor goes from model to view: addresses, matrix,
 * instances, tree roots, trees, then the grid, each needing the ones before. Tests reach rows by
 * index through the item and row helpers. The grid does not follow the trees by itself here: after
 * scrolling or changing a tree, a test calls updateGrid() to hand it the entries now in view.
 */
#pragma once

#include "GuiTestSupport.h"
#include "TreeRowsSupport.h"
#include "support/MessageLoop.h"
#include "support/ModelFixture.h"

#include "DocumentOwner.h"
#include "GUI/Components/MappingEntitiesWindow/MatrixWindow/CellPanel.h"
#include "GUI/Components/MappingEntitiesWindow/MatrixWindow/MatrixAITreeViewAI.h"
#include "GUI/Components/MappingEntitiesWindow/MatrixWindow/MatrixAITreeViewAIItemComponent.h"
#include "GUI/Components/MappingEntitiesWindow/MatrixWindow/MatrixAITreeViewRoot.h"
#include "GUI/Components/MappingEntitiesWindow/MatrixWindow/MatrixAITreeViewTT.h"
#include "GUI/Components/MappingEntitiesWindow/MatrixWindow/MatrixAITreeViewTTItemComponent.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Program/Controller.h"

/** A matrix "Matrix" with the sources In1 ("f"), In2 ("fi", two arguments) and In3 ("i")
    on Dev, and the destinations Out1 ("f"), Out2 ("fs") and Out3 ("s") on Out, shown as
    a matrix window lays them out: the source tree at the left, the destination tree
    turned along the top, and a grid of 4 x 4 cells between them, bound to the rows from
    each tree's scroll position on. */
class MatrixGridFixture : public ModelFixture
{
protected:
    static constexpr int cell = 50, treeWidth = 200;

    MatrixGridFixture()
    {
        /* Points to a member of this class, which is destroyed before the base fixture; the
           destructor therefore sets it back to null. */
        owner.applicationCommands = &applicationCommands;
        gui.setController (&controller);
        settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
        address->setColour (3);

        /* Made before the destinations, because addDestination passes this address on to each of
           them. */
        out = addAddressOnOwnLocation ("Out", "LocOut", outLocation);
        out->setColour (40);

        matrix = new MatrixME ("Matrix", &controller, true);
        controller.addMappingEntity (matrix, -1);

        in1 = addSource ("In1", "f");
        in2 = addSource ("In2", "fi");
        in3 = addSource ("In3", "i");
        out1 = addDestination ("Out1", "f");
        out2 = addDestination ("Out2", "fs");
        out3 = addDestination ("Out3", "s");

        sourceRoot = std::make_unique<MatrixAITreeViewRoot> (matrix, AddressInstance::sourceSide, &controller, &gui, 1);
        destinationRoot = std::make_unique<MatrixAITreeViewRoot> (matrix, AddressInstance::destinationSide, &controller,
                                                                  &gui, 2);
        /* The roots are built after the six instances are in the matrix, so the trees start with
           all their rows. */
        show (sourceTree, *sourceRoot);
        show (destinationTree, *destinationRoot);

        panel = std::make_unique<CellPanel> (&controller, &gui, matrix);
        panel->setBounds (0, 0, 4 * cell, 4 * cell);
        settle();
    }

    ~MatrixGridFixture() override
    {
        panel.reset();
        /* A TreeView does not own its root item, so each tree lets go of its root before the root
           is deleted. */
        sourceTree.setRootItem (nullptr);
        destinationTree.setRootItem (nullptr);
        sourceRoot.reset();
        destinationRoot.reset();
        owner.applicationCommands = nullptr;
    }

    TypeTagString* signature (const juce::String& types, Node* node)
    {
        auto* tts = makeSignature (types, node);

        /* Gives each argument the range 0 to 1 and switches ranges on, so that all sources and
           destinations start from the same scaling. */
        for (int i = 0; i < tts->getNumTypeTags(); ++i)
        {
            tts->getTypeTag (i)->setRangeFrom (0.0);
            tts->getTypeTag (i)->setRangeTo (1.0);
            tts->getTypeTag (i)->setUseRanges (true);
        }

        return tts;
    }

    AddressInstance* addSource (const juce::String& name, const juce::String& types)
    {
        auto* ai = makeInstance (signature (types, x), AddressInstance::sourceSide, x);
        ai->setName (name);
        /* Position -1 appends, so sources keep the order of the calls and sourceItem (0) belongs
           to In1. */
        matrix->insertSourceInstance (ai, -1);
        return ai;
    }

    AddressInstance* addDestination (const juce::String& name, const juce::String& types)
    {
        auto* ai = makeInstance (signature (types, y), AddressInstance::destinationSide, y, out);
        ai->setName (name);
        matrix->insertDestinationInstance (ai, -1);
        return ai;
    }

    static void show (juce::TreeView& tree, MatrixAITreeViewRoot& root)
    {
        tree.setIndentSize (0);
        tree.setOpenCloseButtonsVisible (false);
        tree.setMultiSelectEnabled (true);
        /* Hides both scroll bars but still allows scrolling in both directions without them; the
           views are moved from outside. */
        tree.getViewport()->setScrollBarsShown (false, false, true, true);
        tree.getViewport()->setSingleStepSizes (cell, cell);
        tree.setRootItem (&root);
        /* With the root hidden, the first visible row is its first sub item, so row positions and
           sub item indices begin together. */
        tree.setRootItemVisible (false);
        tree.setBounds (0, 0, treeWidth, 4 * cell);
    }

    /** Until every row is built and no hop waits. */
    void settle()
    {
        TreeRows::settle (controller, [this] { drain(); }, { &sourceTree, &destinationTree });
    }

    template <typename Row>
    static Row* rowOf (juce::TreeView& tree, juce::TreeViewItem* item) { return TreeRows::rowOf<Row> (tree, item); }

    /** What the window does on a refresh: both trees' entries from their first visible
        row on, handed to the grid. */
    void updateGrid()
    {
        juce::OwnedArray<MatrixEntry> sources, destinations;
        /* Scroll position and height are divided by the cell size to give a first row and a count:
           scrolled to 120, the entries start at row 120 / 50 = 2, and a height of 200 asks for 4. */
        sourceRoot->collectEntries (sourceTree.getViewport()->getViewPositionY() / cell, panel->getHeight() / cell, sources);
        /* Uses the vertical position here too, since this tree scrolls through its rows that way
           even though they stand for the grid's columns; the count therefore comes from the grid's
           width. */
        destinationRoot->collectEntries (destinationTree.getViewport()->getViewPositionY() / cell,
                                         panel->getWidth() / cell, destinations);
        /* The arrays own their entries and delete those still in them when this function returns. */
        panel->updateCells (sources, destinations);
    }

    /* Null if the index is past the last row or the item is of another type; the row helpers pass
       the result straight on. */
    MatrixAITreeViewAI* sourceItem (int i)      { return dynamic_cast<MatrixAITreeViewAI*> (sourceRoot->getSubItem (i)); }
    MatrixAITreeViewAI* destinationItem (int i) { return dynamic_cast<MatrixAITreeViewAI*> (destinationRoot->getSubItem (i)); }
    MatrixAITreeViewAIItemComponent* sourceRow (int i)
    {
        return rowOf<MatrixAITreeViewAIItemComponent> (sourceTree, sourceItem (i));
    }
    MatrixAITreeViewAIItemComponent* destinationRow (int i)
    {
        return rowOf<MatrixAITreeViewAIItemComponent> (destinationTree, destinationItem (i));
    }

    /* The two numbers pick an argument on each side: for In2 with "fi", 0 is the "f" and 1 the
       "i". Both instances must be non-null. */
    IndexPoint* pointOf (AddressInstance* s, int st, AddressInstance* d, int dt)
    {
        return matrix->findIndexPoint (s, s->getTypeTagInstance (st), d, d->getTypeTagInstance (dt));
    }

    /* Declared before lookAndFeel, which takes its address, and so also destroyed after it. */
    GuiFactory gui;
    XandrelLookAndFeel lookAndFeel { &controller, &gui };
    juce::ApplicationCommandManager applicationCommands;
    TestLocation* outLocation = nullptr;
    TestAddress* out = nullptr;
    MatrixME* matrix = nullptr;
    AddressInstance *in1 = nullptr, *in2 = nullptr, *in3 = nullptr;
    AddressInstance *out1 = nullptr, *out2 = nullptr, *out3 = nullptr;
    /* Declared before the trees, so that the trees are destroyed first even without the explicit
       teardown. */
    std::unique_ptr<MatrixAITreeViewRoot> sourceRoot, destinationRoot;
    juce::TreeView sourceTree, destinationTree;
    std::unique_ptr<CellPanel> panel;
};
