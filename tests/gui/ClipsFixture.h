#pragma once

#include "GuiTestSupport.h"
#include "presets/PresetFixture.h"
#include "support/MessageLoop.h"

#include "GUI/Components/TimelineWindow/ClipsPanel.h"
#include "GUI/Components/TimelineWindow/ClipsTree/ClipT.h"
#include "GUI/Components/TimelineWindow/ClipsTree/ClipTComponent.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"

#include <vector>

/** Clips recorded from the address Dev (node "Namespace") as a recording leaves them in
    "Recordings", and clip panels and rows on them; the manual clock times the messages. */
class ClipsFixture : public PresetFixture
{
protected:
    ClipsFixture()
    {
        owner.applicationCommands = &applicationCommands;
        gui.setController (&controller);
    }

    ~ClipsFixture() override
    {
        panels.clear();
        commands().clear();
        owner.applicationCommands = nullptr;
    }

    /** A clip of the kind with messages recorded every stepMs, in one undo step; with a
        node, the clip counts as recorded from it. */
    MessageClip* recordClip (LaneChoice kind, int messages = 2, juce::int64 stepMs = 1500, Node* from = nullptr)
    {
        auto* clip = new MessageClip ("Clip", &controller, kind, true);
        const auto side = kind == MessageClip::keyLane ? AddressInstance::sourceSide : AddressInstance::destinationSide;
        auto* instance = kind == MessageClip::keyLane ? source : destination;

        act ([&]
        {
            controller.addMessageClip (clip, kind, -1);
            clip->startRecording (address, side);
        });

        for (int i = 0; i < messages; ++i)
        {
            clock.advance (stepMs);
            clip->recordMessage ({ juce::var (0.1f * (float) i), juce::var (i) }, instance);
        }

        clip->stopRecording();

        if (from != nullptr)
            clip->getNodePreset()->setNode (from);

        return clip;
    }

    /** A clip with no state and nothing recorded, as "Create Empty Clip" leaves one. */
    MessageClip* emptyClip (LaneChoice kind)
    {
        auto* clip = new MessageClip ("Clip", &controller, kind, true);
        act ([&] { controller.addMessageClip (clip, kind, -1); });
        return clip;
    }

    ClipsPanel& makePanel (ClipsPanel::Mode mode, LaneChoice kind, Node* filter = nullptr, int width = 500,
                           int height = 400)
    {
        panels.push_back (std::make_unique<ClipsPanel> (&controller, mode, kind, filter));
        panels.back()->setBounds (0, 0, width, height);
        settle();
        return *panels.back();
    }

    /** Runs the queues until the hops they start have run too. */
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            drain();
    }

    /** The clips of the panel's rows, or of its selected rows only. */
    static juce::Array<MessageClip*> clipsOf (ClipsPanel& panel, bool selectedOnly = false)
    {
        juce::Array<MessageClip*> shown;

        for (int i = 0; i < panel.getRoot().getNumSubItems(); ++i)
            if (auto* row = panel.getRoot().getRow (i); ! selectedOnly || row->isSelected())
                shown.add (row->getClip());

        return shown;
    }

    static juce::Array<MessageClip*> selectedClipsOf (ClipsPanel& panel) { return clipsOf (panel, true); }

    juce::Array<MessageClip*> recordings() const
    {
        juce::Array<MessageClip*> all;

        for (int i = 0; i < model->getNumRecordings(); ++i)
            all.add (model->getRecording (i));

        return all;
    }

    /** The row component the tree made for the clip's row, once laid out. */
    static ClipTComponent* rowComponentOf (ClipsPanel& panel, int index)
    {
        auto& tree = panel.getTree();
        MessageLoop::pumpUntil ([&]
        {
            auto* wrapper = tree.getItemComponent (panel.getRoot().getSubItem (index));
            return wrapper != nullptr && wrapper->getNumChildComponents() > 0;
        }, 2000);

        auto* wrapper = tree.getItemComponent (panel.getRoot().getSubItem (index));
        return wrapper != nullptr ? dynamic_cast<ClipTComponent*> (wrapper->getChildComponent (0)) : nullptr;
    }

    juce::ApplicationCommandManager applicationCommands;
    GuiFactory gui;
    XandrelLookAndFeel lookAndFeel { &controller, &gui };
    std::vector<std::unique_ptr<ClipsPanel>> panels;
};
