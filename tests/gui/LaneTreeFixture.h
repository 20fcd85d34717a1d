/*
 * Sets up a model with three clip lanes and shows it in a label tree and a lane tree side by side,
 * with helpers to find a lane's items, rows and view state. The fixture's constructor fills the
 * model only; show() builds the trees and lets them settle, and whatever looks up an item or a row
 * needs it called first. Both trees build their items from the same model, so a lane pointer is
 * the key that leads to its item in either. Changes to the model are made under the model lock,
 * while the trees are handled on the test's own thread.
 */
#pragma once

#include "PanelsFixture.h"
#include "TreeRowsSupport.h"

#include "DocumentOwner.h"
#include "GUI/CellSize.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/StateTimelineBG.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineBaseComponent.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/ClipLaneTreeLabels/ClipLaneTVLabelRoot.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/ClipLaneTreeLabels/ClipLaneTV_Label.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/ClipLaneTreeLabels/ClipLaneTV_LabelItemComponent.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItemLaneBase.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItemLaneComponent.h"
#include "GUI/XandrelColours.h"
#include "Model/Node.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateTtsEditingLane.h"

#include <thread>

/** A lane item whose row hosts the plain time grid, as the clip lanes will host theirs. */
class GridLaneItem final : public TimelineLaneTVItemLaneBase
{
public:
    using TimelineLaneTVItemLaneBase::TimelineLaneTVItemLaneBase;

private:
    std::unique_ptr<TimelineBase> createBackground() override
    {
        return std::make_unique<StateTimelineBG> (controller, nullptr, nullptr, getWindowController());
    }
};

/** The lane tree's root as the window will have it: one grid lane item per clip lane. */
class GridLaneRoot final : public TimelineLaneTVItem
{
public:
    using TimelineLaneTVItem::TimelineLaneTVItem;

    juce::String getVCOKey() const override { return "RootItem"; }

    void itemOpennessChanged (bool isNowOpen) override
    {
        // Cleared in both cases: opening again then makes no duplicates, and a closed root keeps
        // no items.
        clearSubItems();

        if (! isNowOpen)
            return;

        for (int i = 0; i < controller->getModel()->getNumRecordingLanes(); ++i)
        {
            // The item is held by a unique_ptr until addSubItem takes ownership, and its view
            // state is attached while it is still outside the tree.
            auto item = std::make_unique<GridLaneItem> (controller->getModel()->getRecordingLane (i), controller,
                                                        getWindowController());
            item->attachVCO();
            addSubItem (item.release());
        }
    }
};

/** The label tree and the lane tree side by side, as the timeline window lays them out. */
class LaneTrees final : public juce::Component
{
public:
    LaneTrees (Controller& c, GuiFactory& factory, juce::LookAndFeel& lookAndFeel)
        : windowController (&c, nullptr),
          labelRoot (&c, &factory, &windowController),
          laneRoot (&c, &windowController)
    {
        setLookAndFeel (&lookAndFeel);

        // Set before the trees get their roots, so the rows are first laid out without root row,
        // open buttons or indent.
        for (auto* tree : { &labelTree, &laneTree })
        {
            tree->setRootItemVisible (false);
            tree->setOpenCloseButtonsVisible (false);
            tree->setIndentSize (0);
            // The third argument still allows vertical scrolling while the bar is hidden; the last
            // one rules out horizontal scrolling.
            tree->getViewport()->setScrollBarsShown (false, false, true, false);   // the window's own bar scrolls them
            tree->setColour (juce::TreeView::backgroundColourId, juce::Colour (XandrelColours::background));
            addAndMakeVisible (tree);
        }

        // Calls resized(), so the trees have their sizes, 250 and 650 wide, before opening the
        // roots creates the items.
        setBounds (0, 0, 900, 400);
        labelTree.setRootItem (&labelRoot);
        laneTree.setRootItem (&laneRoot);
        labelRoot.setOpen (true);
        laneRoot.setOpen (true);
    }

    // A tree view does not own its root item. The roots are members here, so they are detached
    // first, and the look and feel, which belongs to the caller, is let go before it can be
    // destroyed.
    ~LaneTrees() override
    {
        labelTree.setRootItem (nullptr);
        laneTree.setRootItem (nullptr);
        setLookAndFeel (nullptr);
    }

    void resized() override
    {
        labelTree.setBounds (0, 0, 250, getHeight());
        laneTree.setBounds (250, 0, getWidth() - 250, getHeight());
    }

    // The order of the members matters: both roots are given the window controller's address, so
    // it is made first, and the trees come last so that they are destroyed before the roots they
    // show.
    TimelineWindowController windowController;
    ClipLaneTVLabelRoot labelRoot;
    GridLaneRoot laneRoot;
    juce::TreeView labelTree, laneTree;
};

/** Three OSC addresses with a clip lane each ("A", "B", "C" in "RecordingLanes"). */
class LaneTreeFixture : public PanelsFixture
{
protected:
    LaneTreeFixture()
    {
        settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());

        for (auto* name : { "A", "B", "C" })
        {
            auto* address = addAddress (1);
            // Held for the rest of this pass, so that naming the address and adding the lane
            // appear to other threads as one change.
            const juce::ScopedLock sl (controller.getModelLock());
            address->setName (juce::String ("/stage/") + name);
            auto* lane = new ClipLane (name, &controller, &transport(), address, true);
            controller.addClipLane (lane);
            lanes.add (lane);
        }

        // Closes the set-up's undo step, so that a test's own commands do not join it.
        controller.getCommandManager().commit();
    }

    // The trees go first, since their items refer to the lanes and the controller; no view is left
    // when the history is emptied. Without a call to show() the reset does nothing.
    ~LaneTreeFixture() override
    {
        trees.reset();
        controller.getCommandManager().clear();
    }

    GlobalTransport& transport() { return *model->getGlobalTransport(); }
    int cell() const { return cellSizeOf (&controller); }

    // The reference holds until the next call, which replaces the trees. The new ones are built
    // before the old ones are destroyed, so for a moment both exist.
    LaneTrees& show()
    {
        trees = std::make_unique<LaneTrees> (controller, gui, lookAndFeel);
        settle();
        return *trees;
    }

    // Needs the trees. The message loop runs after the rows have settled because the layout passes
    // arrive as messages, and the second drain handles what those passes have queued.
    void settle()
    {
        TreeRows::settle (controller, [this] { drain(); }, { &trees->labelTree, &trees->laneTree });
        MessageLoop::pumpFor (20);   // the trees' own layout passes
        drain();
    }

    // The lanes as the model orders them now. The lanes member keeps the order of creation, so the
    // two differ once a lane has moved.
    juce::Array<ClipLane*> modelOrder()
    {
        juce::Array<ClipLane*> order;

        for (int i = 0; i < model->getNumRecordingLanes(); ++i)
            order.add (model->getRecordingLane (i));

        return order;
    }

    // Searches the root's direct children only, comparing the lane by pointer and not by name.
    // Gives null when no child of the asked type stands for the lane, as under a closed root.
    template <typename Item>
    static Item* itemFor (juce::TreeViewItem& root, Comp::Component* lane)
    {
        for (int i = 0; i < root.getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<Item*> (root.getSubItem (i)); item != nullptr && item->getSelectionComponent() == lane)
                return item;

        return nullptr;
    }

    ClipLaneTV_Label* labelOf (ClipLane* lane)   { return itemFor<ClipLaneTV_Label> (trees->labelRoot, lane); }
    GridLaneItem* laneItemOf (ClipLane* lane)    { return itemFor<GridLaneItem> (trees->laneRoot, lane); }

    // Goes from the lane to its item and from there to the component that shows it. Look it up
    // again after a change that rebuilds the tree, as an earlier pointer may be stale.
    ClipLaneTV_LabelItemComponent* labelRowOf (ClipLane* lane)
    {
        return TreeRows::rowOf<ClipLaneTV_LabelItemComponent> (trees->labelTree, labelOf (lane));
    }

    TimelineLaneTVItemLaneComponent* laneRowOf (ClipLane* lane)
    {
        return TreeRows::rowOf<TimelineLaneTVItemLaneComponent> (trees->laneTree, laneItemOf (lane));
    }

    // The key is made from the lane's present name, "A_TL_TV_A" for lane "A", so a renamed lane is
    // looked up under its new name. An object of another type gives null.
    static TL_TVA_VCO* viewStateOf (ClipLane* lane)
    {
        return dynamic_cast<TL_TVA_VCO*> (lane->getVCO (lane->getName() + "_TL_TV_A"));
    }

    static EditTreeVCO* treeStateOf (ClipLane* lane)
    {
        return dynamic_cast<EditTreeVCO*> (lane->getVCO (lane->getName() + "_EditTreeVCO"));
    }

    // Compares type names and ignores the keys, so a second object of the same type under another
    // key is counted too.
    static int countOf (ClipLane* lane, const juce::String& typeName)
    {
        int n = 0;
        lane->forEachVCO ([&] (const juce::String&, ViewContextObject& o) { n += o.getTypeName() == typeName ? 1 : 0; });
        return n;
    }

    /** As the controller thread changes the model: under the model lock. */
    void onAnotherThread (const std::function<void()>& change)
    {
        // The join makes the call wait until the change is done, which is why capturing by
        // reference works. The caller must not hold the model lock: the writer would wait for it
        // forever. An exception leaving the change would end the process.
        std::thread writer ([this, &change]
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            change();
        });
        writer.join();
    }

    /** A click on a toggling button of the row: the toggle flips, then the row hears it. */
    static void click (ClipLaneTV_LabelItemComponent& row, juce::Button& button)
    {
        // The toggle is set without notification, so the row does not hear of it through the
        // button as well; the direct call below is the one it gets.
        button.setToggleState (! button.getToggleState(), juce::dontSendNotification);
        row.buttonClicked (&button);
    }

    /** A namespace node at the path (below a root "Desk") with a type-tag string "Sig" of
        one tag per type, each named after its type. */
    struct Signature
    {
        // The last node of the path, the one that carries the string. These are plain pointers
        // that delete nothing.
        Node* node = nullptr;
        TypeTagString* string = nullptr;
        juce::Array<TypeTag*> tags;
    };

    // The path "x/y" with the types "f" and "i" gives Desk, x, y, with "Sig" and its two tags on
    // y. The path needs at least one name, since the string goes on the last node made; a leading
    // slash would add a node with an empty name.
    Signature addSignature (const juce::StringArray& types, const juce::String& path = "z")
    {
        Signature made;
        auto* root = new NodeRoot ("Desk", Node::continuous, 3, &controller, true);
        made.string = new TypeTagString ("Sig", &controller, true);
        // Held until the return, so other threads see the tree only when nodes, string and tags
        // are all in place.
        const juce::ScopedLock sl (controller.getModelLock());
        model->insertNodeRoot (root, -1);
        Node* parent = root;

        for (auto& name : juce::StringArray::fromTokens (path, "/", {}))
        {
            made.node = new Node (name, Node::continuous, 3, &controller, true);
            parent->insertSubNode (made.node, -1);
            parent = made.node;
        }

        made.node->addTypeTagString (made.string);

        for (auto& type : types)
        {
            auto* tag = new TypeTag (0, type, &controller);
            tag->setType (type);
            made.string->addTypeTag (tag);
            made.tags.add (tag);
        }

        return made;
    }

    /** A type-tag-string editing lane on the signature, added to the clip lane by its
        command as one undo step. */
    TtsEditingLane* addEditingLane (ClipLane* lane, const Signature& signature)
    {
        auto& commands = controller.getCommandManager();
        // Closes any step still open, so that undoing the new lane undoes nothing done before it.
        commands.commit();
        auto command = std::make_unique<CreateTtsEditingLane> (&controller, lane);
        // Read now, because the command is moved away below and can no longer be asked.
        auto* made = command->getLane();
        // The target has to be set before the command is performed, while this function still
        // holds it.
        command->setTarget (lane->getAddress(), signature.string, signature.node);
        commands.perform (std::move (command));
        commands.commit();
        return made;
    }

    // In order of creation, so lanes[0] is "A". The array does not own the lanes.
    juce::Array<ClipLane*> lanes;
    // Null until show() is called.
    std::unique_ptr<LaneTrees> trees;
};
