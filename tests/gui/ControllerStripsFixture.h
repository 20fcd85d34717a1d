/*
 * Sets up a model with three addresses and a controller entity, and a window that shows the entity
 * as a label tree beside an address tree. A test changes the model or works on a row, calls
 * settle() to run the queued work and the message loop, then finds items and row components again
 * by address. The lookups and settle() read the current window, so show() has to come first. Model
 * writes made here take the model lock, apart from the strip states. The window is dropped in the
 * fixture's destructor, while the entity and the base fixture still exist.
 */
#pragma once

#include "PanelsFixture.h"
#include "support/MessageLoop.h"

#include "DocumentOwner.h"
#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/ControllerComponents/CTVA_VCO.h"
#include "GUI/Components/CommonComponents/ControllerComponents/ControllerTVA.h"
#include "GUI/Components/CommonComponents/ControllerComponents/ControllerTVAItemComponent.h"
#include "GUI/Components/CommonComponents/ControllerComponents/ControllerTVA_Label.h"
#include "GUI/Components/CommonComponents/ControllerComponents/ControllerTVA_LabelItemComponent.h"
#include "GUI/Components/CommonComponents/ControllerComponents/ControllerTVLabelRoot.h"
#include "GUI/Components/CommonComponents/ControllerComponents/ControllerTVRoot.h"
#include "GUI/XandrelColours.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Model/Node.h"
#include "Operations/Commands/CommandManager.h"

#include <thread>

/** A row of fixed height in an instance tree, to make its list need the scroll bar. */
struct TallRow final : juce::TreeViewItem
{
    bool mightContainSubItems() override { return false; }
    int getItemHeight() const override   { return 400; }
};

/** What a controller window shows of an entity: the label tree and the address tree
    side by side, both turned a quarter turn counter-clockwise; it rebuilds both when
    the entity tells of a strip's changed view state. */
class StripWindow final : public juce::Component,
                          private ControllerME::Listener
{
public:
    StripWindow (ControllerME& shown, Controller& c, GuiFactory& factory, juce::LookAndFeel& lookAndFeel)
        : entity (&shown),
          labelRoot (&shown, &c, &factory),
          addressRoot (&shown, &c),
          rebuildHop (c, [this] { rebuild(); })
    {
        setLookAndFeel (&lookAndFeel);
        const int cell = cellSizeOf (&c);

        for (auto* tree : { &labelTree, &addressTree })
        {
            tree->setRootItemVisible (false);
            tree->setOpenCloseButtonsVisible (false);
            tree->setIndentSize (0);
            tree->getViewport()->setScrollBarsShown (true, false);   // strips scroll along the row only
            tree->setColour (juce::TreeView::backgroundColourId, juce::Colour (XandrelColours::background));
            turned.addAndMakeVisible (tree);
        }

        labelTree.setRootItem (&labelRoot);
        addressTree.setRootItem (&addressRoot);
        labelRoot.setOpen (true);
        addressRoot.setOpen (true);
        labelRoot.setItemWidth (cell);

        // Before the turn: the labels' column beside the strips' column, 800 pixels long.
        const int stripLength = c.getSettingsModel()->getTreeWidth() + 9 * cell;
        labelTree.setBounds (0, 0, cell, 800);
        addressTree.setBounds (cell, 0, stripLength, 800);
        turned.setBounds (0, 0, cell + stripLength, 800);
        // The rotation takes (x, y) to (y, -x), which puts everything above the top edge; moving
        // it down by the full width brings it back into view. The label column, at x = 0, ends up
        // at the bottom, and the first row at the left.
        turned.setTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                                 .translated (0.0f, (float) (cell + stripLength)));
        addAndMakeVisible (turned);
        setSize (800, cell + stripLength);
        shown.addListener (static_cast<ControllerME::Listener*> (this));
    }

    ~StripWindow() override
    {
        // The hop's callback captures this window, so it is cancelled before the trees are taken
        // apart.
        rebuildHop.cancel();

        // The weak reference is null if the entity was deleted before the window; then there is no
        // list left to leave.
        if (auto* e = entity.get())
            e->removeListener (static_cast<ControllerME::Listener*> (this));

        // The roots are declared after the trees and are therefore destroyed before them.
        // Detaching them here keeps the trees from reaching for a dead root in their own
        // destructors.
        labelTree.setRootItem (nullptr);
        addressTree.setRootItem (nullptr);
        setLookAndFeel (nullptr);
    }

    // Both roots get the mode before the rebuild, so the items made on opening find it already set
    // on their root.
    void setValueMode (int mode)
    {
        labelRoot.setSelectedValue (mode);
        addressRoot.setSelectedValue (mode);
        rebuild();
    }

    // Opening a root that is already open does nothing in JUCE, so it is closed first to make it
    // build its items again. Look items and rows up again afterwards instead of keeping pointers
    // across this call.
    void rebuild()
    {
        for (auto* root : { static_cast<juce::TreeViewItem*> (&labelRoot), static_cast<juce::TreeViewItem*> (&addressRoot) })
        {
            root->setOpen (false);
            root->setOpen (true);
        }
    }

    juce::WeakReference<ControllerME> entity;
    juce::Component turned;
    juce::TreeView labelTree, addressTree;
    ControllerTVLabelRoot labelRoot;
    ControllerTVRoot addressRoot;

private:
    // The notice can come from a click on a button inside one of the rows. Setting the flag puts
    // the rebuild off until the hop runs, so that the row is not replaced in the middle of its own
    // click.
    void viewStateChanged (Address*) override { rebuildHop.set(); }

    // Declared last, so the trees and roots that its callback uses are built before it and
    // destroyed after it.
    ViewHop::Flag rebuildHop;
};

/** Three OSC roots followed by a controller entity. */
class ControllerStrips : public PanelsFixture
{
protected:
    ControllerStrips()
    {
        settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
        first = addAddress (1);
        second = addAddress (1);
        third = addAddress (1);
        entity = new ControllerME ("Faders", &controller, true);
        {
            const juce::ScopedLock sl (controller.getModelLock());
            controller.addMappingEntity (entity, -1);
        }
        controller.getCommandManager().commit();
    }

    ~ControllerStrips() override { window.reset(); }

    int cell() const { return cellSizeOf (&controller); }
    int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }

    // The key joins both names: address "A" shown by "Faders" is looked up as "A_Faders_C_TV_A".
    // The result is null as long as no strip has made the state.
    static CTVA_VCO* stateOf (Address* a, ControllerME* shown)
    {
        return dynamic_cast<CTVA_VCO*> (a->getVCO (a->getName() + "_" + shown->getName() + "_C_TV_A"));
    }

    CTVA_VCO* stateOf (Address* a) const { return stateOf (a, entity); }

    // Call it before show(): the tests rely on a newly built window to pick up the switch.
    void setShowAll (bool on)
    {
        const juce::ScopedLock sl (controller.getModelLock());
        entity->setShowAll (on);
    }

    /** A namespace root with the node "fader" of one ranged float string; the root is
        bound to the addresses in this order (each goes to the end of the entity's list),
        so the entity holds a source- and a destination-side instance of each and the
        strips show live controllers. Returns the string. */
    TypeTagString* bindToNode (std::initializer_list<Address*> addresses)
    {
        TypeTagString* level = nullptr;
        {
            const juce::ScopedLock sl (controller.getModelLock());
            auto* root = new NodeRoot ("Desk", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (root, -1);
            auto* fader = new Node ("fader", Node::continuous, 3, &controller, true);
            root->insertSubNode (fader, -1);
            level = new TypeTagString ("Level", &controller, true);
            fader->addTypeTagString (level);
            auto* tag = new TypeTag (0, "f", &controller);
            tag->setType ("f");
            tag->setRangeFrom (0.0);
            tag->setRangeTo (1.0);
            tag->setUseRanges (true);
            level->addTypeTag (tag);

            // The node, its string and the ranged tag are in place by now, so the binding finds
            // the complete tree to make instances from. Binding first, second, third leaves the
            // entity's list in that same order.
            for (auto* a : addresses)
                a->setNode (root, false);
        }
        controller.getCommandManager().commit();
        return level;
    }

    /** As the controller thread changes the model: under the model lock. */
    void onAnotherThread (const std::function<void()>& change)
    {
        // The caller must not hold the model lock: the thread would wait for it while join() waits
        // for the thread.
        std::thread writer ([this, &change]
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            change();
        });
        writer.join();
    }

    void hide (Address* a)
    {
        // Makes the state if there is none yet, so a strip can be hidden before a window has shown
        // it.
        auto* made = ControllerTVItem::findOrMakeStripState (a, entity, &controller);
        made->setVisible (false);
    }

    StripWindow& show (ControllerME* shown = nullptr)
    {
        // The new window is built before the assignment destroys the old one, so for a moment both
        // listen to the entity. The returned reference holds until the next show() or reset().
        window = std::make_unique<StripWindow> (shown != nullptr ? *shown : *entity, controller, gui, lookAndFeel);
        settle();
        return *window;
    }

    /** Runs the queues and the message loop until every shown row has its component. */
    void settle() { settleTrees ({ &window->labelTree, &window->addressTree }); }

    void settleTrees (const juce::Array<juce::TreeView*>& trees)
    {
        // A row counts as ready when its wrapper exists and has a child, since the wrapper can be
        // there before its content. An empty queue is required as well, because queued work may
        // still change rows that are already filled.
        MessageLoop::pumpUntil ([this, &trees]
        {
            drain();

            for (auto* tree : trees)
                for (int i = 0; i < tree->getNumRowsInTree(); ++i)
                    if (auto* wrapper = tree->getItemComponent (tree->getItemOnRow (i)); wrapper == nullptr
                                                                                        || wrapper->getNumChildComponents() == 0)
                        return false;

            return controller.getGuiQueueSize() == 0;
        }, 2000);
        // One more turn of the loop and the queue lets messages posted during the last round
        // arrive before a test reads the trees.
        MessageLoop::pumpFor (20);
        drain();
    }

    // Searches the root's direct sub-items and returns null if the address has no item there, as
    // for a hidden strip while only chosen strips are shown.
    template <typename Item>
    static Item* itemOf (juce::TreeViewItem& root, Address* a)
    {
        for (int i = 0; i < root.getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<Item*> (root.getSubItem (i)); item != nullptr && item->getAddress() == a)
                return item;

        return nullptr;
    }

    ControllerTVA* stripOf (Address* a)       { return itemOf<ControllerTVA> (window->addressRoot, a); }
    ControllerTVA_Label* labelOf (Address* a) { return itemOf<ControllerTVA_Label> (window->labelRoot, a); }

    // Null passes through: a missing item, a row without content or a component of another type
    // gives null, which is why tests assert on the row before using it.
    template <typename Row>
    static Row* rowOf (juce::TreeView& tree, juce::TreeViewItem* item)
    {
        auto* wrapper = item != nullptr ? tree.getItemComponent (item) : nullptr;
        return wrapper != nullptr && wrapper->getNumChildComponents() > 0
                   ? dynamic_cast<Row*> (wrapper->getChildComponent (0)) : nullptr;
    }

    ControllerTVAItemComponent* stripRowOf (Address* a)
    {
        return rowOf<ControllerTVAItemComponent> (window->addressTree, stripOf (a));
    }

    ControllerTVA_LabelItemComponent* labelRowOf (Address* a)
    {
        return rowOf<ControllerTVA_LabelItemComponent> (window->labelTree, labelOf (a));
    }

    static juce::Array<Address*> shownIn (juce::TreeViewItem& root)
    {
        // Handles both trees, taking the address from whichever item type the cast finds, in
        // display order.
        juce::Array<Address*> shown;

        for (int i = 0; i < root.getNumSubItems(); ++i)
        {
            if (auto* strip = dynamic_cast<ControllerTVA*> (root.getSubItem (i)))
                shown.add (strip->getAddress());
            else if (auto* label = dynamic_cast<ControllerTVA_Label*> (root.getSubItem (i)))
                shown.add (label->getAddress());
        }

        return shown;
    }

    juce::Array<Address*> listed() const
    {
        // The model's own order, with hidden strips included; compare shownIn(), which gives what
        // a tree displays.
        juce::Array<Address*> addresses;

        for (int i = 0; i < entity->getNumAddresses(); ++i)
            addresses.add (entity->getAddress (i));

        return addresses;
    }

    // The fixture deletes neither the addresses nor the entity; after setup they belong to the
    // model's side.
    Address *first, *second, *third;
    ControllerME* entity;
    std::unique_ptr<StripWindow> window;
};
