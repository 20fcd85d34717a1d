/*
 * Builds a small model and its rows for the editing-row tests, from the node tree up to the clip.
 * The order matters: signatures need the node, the address is set to that node, the clip lane is
 * made for the address, the editing lanes need lane and signature, and the keyframe needs both
 * clip and lane. Tests then call openAllRows() to get the rows in tree order and stripOf() to
 * reach the background component drawn in one of them.
 */
#pragma once

#include "TimelineWindowFixture.h"

#include "DocumentOwner.h"

#include "support/MessageLoop.h"

#include "GUI/Components/TimelineWindow/HandleComponents/ClipHandleComponent.h"
#include "GUI/Components/TimelineWindow/HandleComponents/TTS_HandleComponent.h"
#include "GUI/Components/TimelineWindow/HandleComponents/TT_HandleComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/ClipLaneComponent.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TTS_BG.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TTS_BGComponent.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TT_BG.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TT_BGComponent.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/ClipLaneTreeLanes/ClipLaneTV.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/ClipLaneTreeLanes/TTS_EditingLaneTV.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/ClipLaneTreeLanes/TT_EditingLaneTV.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItemLaneComponent.h"
#include "Model/Node.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/AddAddress.h"
#include "Operations/Commands/AddClipLane.h"
#include "Operations/Commands/CreateClipKeyframe.h"
#include "Operations/Commands/CreateTtsEditingLane.h"

/** A clip lane of an address on the node "z" with two editing lanes: "fif" (three type
    tags) and one without tags; one clip of 4 s at 2 s on its key lane. */
class EditingRowsFixture : public TimelineWindowFixture
{
protected:
    EditingRowsFixture()
    {
        settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
        transport().setLaneChoice (MessageClip::keyLane);
        auto* root = new NodeRoot ("Desk", Node::continuous, 3, &controller, true);
        node = new Node ("z", Node::continuous, 3, &controller, true);
        {
            const juce::ScopedLock sl (controller.getModelLock());
            model->insertNodeRoot (root, -1);
            root->insertSubNode (node, -1);

            for (auto* types : { "fif", "" })
            {
                auto* signature = new TypeTagString ("Sig", &controller, true);
                node->addTypeTagString (signature);

                for (auto c : juce::String (types))
                {
                    auto* tag = new TypeTag (0, juce::String::charToString (c), &controller);
                    tag->setType (juce::String::charToString (c));
                    signature->addTypeTag (tag);
                }

                signatures.push_back (signature);
            }
        }

        /* This command is performed directly under the lock and stays with the fixture, unlike the
           later ones, which are handed to pushAsUserAction(). */
        addAddress = std::make_unique<AddAddress> (&controller, Address::oscAddress);
        {
            const juce::ScopedLock sl (controller.getModelLock());
            addAddress->perform();
        }
        address = addAddress->getAddress();
        address->setNode (node, false);
        address->setColour (3);
        auto add = std::make_unique<AddClipLane> (&controller, address);
        /* The lane has to be fetched before the push, because std::move leaves this pointer empty. */
        clipLane = add->getLane();
        pushAsUserAction (std::move (add));

        for (auto* signature : signatures)
        {
            auto command = std::make_unique<CreateTtsEditingLane> (&controller, clipLane);
            /* The target is set before the push for the same reason: afterwards the command is no
               longer reachable from here. */
            command->setTarget (address, signature, node);
            pushAsUserAction (std::move (command));
        }

        take = new MessageClip ("Take", &controller, MessageClip::keyLane, true);
        controller.addMessageClip (take, MessageClip::keyLane, -1);
        auto* state = new NodePreset ("Take State", &controller, true);
        state->setNode (node);
        take->addNodePreset (state);
        /* Times are in milliseconds: a start of 2000 and a length of 4000 make the clip run from 2
           s to 6 s. The clip is added to the controller and given its preset before this command
           refers to it. */
        pushAsUserAction (std::make_unique<CreateClipKeyframe> (&controller, 2000, 4000, 0, take, clipLane->getKeyLane()));
        settle();
    }

    /* The window goes first, so that no row or handle still looks at a lane or clip when clearing
       the commands drops whatever they hold. */
    ~EditingRowsFixture() override { window.reset(); commands().clear(); }

    /** Every row of the lane tree made afresh (as the window does after a change), opened,
        in tree order. */
    juce::Array<juce::TreeViewItem*> openAllRows()
    {
        window->getLaneRoot().setOpen (false);
        window->getLaneRoot().setOpen (true);
        juce::Array<juce::TreeViewItem*> rows;
        /* A std::function, because the lambda has to call itself by name. */
        std::function<void (juce::TreeViewItem&)> walk = [&] (juce::TreeViewItem& item)
        {
            for (int i = 0; i < item.getNumSubItems(); ++i)
            {
                auto* sub = item.getSubItem (i);
                /* A row is opened before the walk goes down into it, as its sub-rows may not exist
                   until then. Adding it before its children puts parents first: the clip lane, the
                   "fif" editing lane, its three tags, then the next editing lane. */
                sub->setOpen (true);
                rows.add (sub);
                walk (*sub);
            }
        };
        walk (window->getLaneRoot());
        settle();
        return rows;
    }

    /* Goes from a tree row to the background inside its component and returns null as soon as a
       step finds nothing: the row has no component at the moment (a TreeView makes them for rows
       in view), its first child is of another type, or the background is not a Strip. Callers must
       check the result before using it. */
    template <typename Strip>
    Strip* stripOf (juce::TreeViewItem* row)
    {
        auto* shown = window->getLaneTree().getItemComponent (row);
        auto* component = shown != nullptr ? dynamic_cast<TimelineLaneTVItemLaneComponent*> (shown->getChildComponent (0)) : nullptr;
        return component != nullptr ? dynamic_cast<Strip*> (component->getBackground()) : nullptr;
    }

    /* Plain pointers for the tests to reach the model with; the fixture's destructor deletes none
       of them. */
    Node* node = nullptr;
    /* In the order of creation, so index 0 is "fif" and matches editing lane 0 of the clip lane. */
    std::vector<TypeTagString*> signatures;
    std::unique_ptr<AddAddress> addAddress;
    Address* address = nullptr;
    ClipLane* clipLane = nullptr;
    MessageClip* take = nullptr;
};
