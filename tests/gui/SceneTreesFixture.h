#pragma once

#include "PanelsFixture.h"
#include "support/MessageLoop.h"

#include "DocumentOwner.h"
#include "GUI/CellSize.h"
#include "GUI/Components/SceneDefinitionWindow/AT.h"
#include "GUI/Components/SceneDefinitionWindow/ATComponent.h"
#include "GUI/Components/SceneDefinitionWindow/ATRoot.h"
#include "GUI/Components/SceneDefinitionWindow/LT.h"
#include "GUI/Components/SceneDefinitionWindow/LTComponent.h"
#include "GUI/Components/SceneDefinitionWindow/LTRoot.h"
#include "GUI/XandrelColours.h"
#include "Operations/Commands/AddAddressChild.h"
#include "Operations/Commands/CommandManager.h"

#include <memory>
#include <vector>

/** The address tree and the location tree on the engine, as their panes show them: the
    roots hidden and open, multi-selection on, rows built. */
class SceneTreesFixture : public PanelsFixture
{
protected:
    // Addresses take their colours from the program's palette.
    SceneTreesFixture() { settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument()); }

    ~SceneTreesFixture() override
    {
        addressTree.setRootItem (nullptr);
        locationTree.setRootItem (nullptr);
        addressRoot.reset();
        locationRoot.reset();
        children.clear();
    }

    /** A sub-address of a kind (1 OSC, 6 DMX) made as "Create Sub-address" makes it. */
    Address* addChild (Address* parent, int kind)
    {
        children.push_back (std::make_unique<AddAddressChild> (&controller, parent, kind));
        const juce::ScopedLock sl (controller.getModelLock());
        children.back()->perform();
        controller.getCommandManager().commit();
        return children.back()->getChild();
    }

    /** A new location of a kind, appended to the model's locations. */
    Location* addLocation (int kind)
    {
        auto made = factory.createLocation (kind);
        auto* location = made.release();
        const juce::ScopedLock sl (controller.getModelLock());
        controller.addLocation (location, -1);
        return location;
    }

    void showAddresses()
    {
        addressRoot = std::make_unique<ATRoot> (&controller);
        show (addressTree, *addressRoot);
    }

    void showLocations()
    {
        locationRoot = std::make_unique<LTRoot> (&controller);
        show (locationTree, *locationRoot);
    }

    /** The undo steps filed since the trees were shown. */
    int newSteps() { return undoSteps() - stepsBefore; }

    /** Rebuilds the rows from the model, as the panes do after a structural change. */
    void rebuild (juce::TreeView& tree)
    {
        std::unique_ptr<juce::XmlElement> state (tree.getOpennessState (true));
        tree.getRootItem()->setOpen (false);
        tree.getRootItem()->setOpen (true);

        if (state != nullptr)
            tree.restoreOpennessState (*state, false);

        settle (tree);
    }

    /** The item of an address, opening its parents. */
    AT* itemOf (Address* address) { return dynamic_cast<AT*> (addressRoot->findItemFor (address)); }

    LT* itemOf (Location* location)
    {
        for (int i = 0; i < locationRoot->getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<LT*> (locationRoot->getSubItem (i)); item != nullptr && item->getLocation() == location)
                return item;

        return nullptr;
    }

    template <typename Row>
    Row* rowOf (juce::TreeView& tree, juce::TreeViewItem* item)
    {
        settle (tree);
        auto* wrapper = item != nullptr ? tree.getItemComponent (item) : nullptr;
        return wrapper != nullptr && wrapper->getNumChildComponents() > 0
                   ? dynamic_cast<Row*> (wrapper->getChildComponent (0)) : nullptr;
    }

    ATComponent* rowOf (Address* address) { return rowOf<ATComponent> (addressTree, itemOf (address)); }
    LTComponent* rowOf (Location* location) { return rowOf<LTComponent> (locationTree, itemOf (location)); }

    /** Selects the items alone, as a click and shift-clicks do, and hands the selection to
        the Selector. */
    template <typename Item>
    void select (std::initializer_list<Item*> items)
    {
        juce::Array<Comp::Component*> components;
        bool first = true;

        for (auto* item : items)
        {
            item->setSelected (true, first);
            first = false;
            components.add (item->getSelectionComponent());
        }

        controller.getSelector().setSelectionSet (components);
    }

    /** A drag of the row of the item out of the address tree, as the tree starts it. */
    juce::DragAndDropTarget::SourceDetails dragOf (juce::TreeViewItem* item, juce::TreeView& tree)
    {
        return { item->getDragSourceDescription(), &tree, {} };
    }

    juce::TreeView addressTree, locationTree;
    std::unique_ptr<ATRoot> addressRoot;
    std::unique_ptr<LTRoot> locationRoot;
    std::vector<std::unique_ptr<AddAddressChild>> children;

private:
    void show (juce::TreeView& tree, juce::TreeViewItem& root)
    {
        tree.setLookAndFeel (&lookAndFeel);
        tree.setRootItemVisible (false);
        tree.setMultiSelectEnabled (true);
        tree.setIndentSize (cellSizeOf (&controller) / 6);
        tree.setOpenCloseButtonsVisible (false);   // the rows draw their own
        tree.setColour (juce::TreeView::backgroundColourId, juce::Colour (XandrelColours::background));
        tree.setRootItem (&root);
        root.setOpen (true);
        // Laid out after the root is open, as the panes are.
        tree.setBounds (0, 0, 2 * settings.getTreeWidth(), 10 * cellSizeOf (&controller));
        settle (tree);

        // What making the objects pushed is filed now, before the step a test counts.
        controller.getCommandManager().commit();
        stepsBefore = undoSteps();
    }

    int stepsBefore = 0;
};
