#pragma once

#include "TimelineWindowFixture.h"

#include "DocumentOwner.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/ClipBG.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/ClipBGComponent.h"
#include "GUI/Components/TimelineWindow/HandleComponents/ClipHandleComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/ClipLaneComponent.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Operations/Commands/AddAddress.h"
#include "Operations/Commands/AddClipLane.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateClipKeyframe.h"

#include <algorithm>

/** A clip keyframe's time, duration and start offset. */
struct ClipSpan
{
    juce::int64 time, duration, offset;
    bool operator== (const ClipSpan& o) const { return time == o.time && duration == o.duration && offset == o.offset; }
};

inline void PrintTo (const ClipSpan& s, std::ostream* os) { *os << "(" << s.time << ", " << s.duration << ", " << s.offset << ")"; }

/** A clip lane for an address, its strip 1214 px wide at zoom 1 over the transport's
    120 s (its lanes 1200 px: 100 ms a pixel), lane choice 1 and no snapping, the
    program's palette, and a key
    clip "Take" recorded for the address's node. Clips are placed on the key lane as user
    actions. */
class ClipLaneViewFixture : public TimelineWindowFixture
{
protected:
    using Span = ClipSpan;

    ClipLaneViewFixture()
    {
        owner.applicationCommands = &applicationCommands;
        settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
        transport().getSnapValue() = false;
        transport().setLaneChoice (MessageClip::keyLane);
        address = addAddress();
        auto add = std::make_unique<AddClipLane> (&controller, address);
        clipLane = add->getLane();
        pushAsUserAction (std::move (add));
        take = addClip ("Take", address, MessageClip::keyLane);

        strip = std::make_unique<ClipBG> (&controller, &gui, clipLane, &window->getWindowController());
        background().getZoomValue() = 1.0;
        strip->setBounds (0, 0, 1214, 50);
        settle();
    }

    ~ClipLaneViewFixture() override
    {
        strip.reset();
        window.reset();
        commands().clear();
        addresses.clear();
        owner.applicationCommands = nullptr;
    }

    Address* addAddress()
    {
        addresses.push_back (std::make_unique<AddAddress> (&controller, Address::oscAddress));
        {
            const juce::ScopedLock sl (controller.getModelLock());
            addresses.back()->perform();
        }
        drain();
        return addresses.back()->getAddress();
    }

    /** A clip in "Recordings" whose state is of the address's node. */
    MessageClip* addClip (const juce::String& name, Address* of, int laneChoice)
    {
        auto* clip = new MessageClip (name, &controller, laneChoice, true);
        controller.addMessageClip (clip, laneChoice, -1);
        auto* state = new NodePreset (name + " State", &controller, true);
        state->setNode (of->getNode());
        clip->addNodePreset (state);
        commands().commit();
        return clip;
    }

    ClipBGComponent& background() { return *strip->getClipContent(); }
    ClipLaneComponent& lane() { return *background().getKeyLaneComponent(); }
    ClipLaneComponent& interpolatedLane() { return *background().getInterpolatedLaneComponent(); }
    TimelineLane& keyLane() { return *clipLane->getKeyLane(); }

    /** A clip keyframe placed as one user action. */
    ClipKeyframe* place (juce::int64 time, juce::int64 duration, juce::int64 offset = 0, MessageClip* clip = nullptr,
                         TimelineLane* on = nullptr)
    {
        auto command = std::make_unique<CreateClipKeyframe> (&controller, time, duration, offset,
                                                             clip != nullptr ? clip : take,
                                                             on != nullptr ? on : &keyLane());
        auto* made = command->getKeyframe();
        pushAsUserAction (std::move (command));
        return made;
    }

    ClipHandleComponent* handleFor (ClipKeyframe* k, ClipLaneComponent* in = nullptr)
    {
        return dynamic_cast<ClipHandleComponent*> ((in != nullptr ? *in : lane()).findHandleFor (k));
    }

    static Span spanOf (ClipKeyframe* k) { return { k->getTime(), k->getDuration(), k->getStartInRecording() }; }

    std::vector<Span> laneSpans()
    {
        std::vector<Span> spans;

        for (auto* k : keyLane().getKeyframes())
            if (auto* c = dynamic_cast<ClipKeyframe*> (k))
                spans.push_back (spanOf (c));

        std::sort (spans.begin(), spans.end(), [] (const Span& a, const Span& b) { return a.time < b.time; });
        return spans;
    }

    /** Presses the handle's body, drags it by dx in two moves and releases, without
        draining: what the release does happens in it. */
    void dragBody (ClipHandleComponent& h, float dx)
    {
        const juce::Point<float> down (20.0f, 20.0f);
        h.mouseDown (eventOn (h, down, down));
        h.mouseDrag (eventOn (h, down, down + juce::Point<float> (dx / 2.0f, 0.0f)));
        const auto up = eventOn (h, down, down + juce::Point<float> (dx, 0.0f));
        h.mouseDrag (up);
        h.mouseUp (up);
    }

    /** An edge pressed, dragged by dx in two moves and released as the framework delivers
        it: to the edge, then to the handle that listens to it. */
    void dragEdge (ClipHandleComponent& h, juce::ResizableEdgeComponent& edge, float dx)
    {
        const juce::Point<float> down (2.0f, 20.0f);
        using C = juce::Component;
        auto deliver = [&] (const juce::MouseEvent& e, void (C::*call) (const juce::MouseEvent&))
        {
            (static_cast<C&> (edge).*call) (e);
            (static_cast<C&> (h).*call) (e);
        };
        deliver (eventOn (edge, down, down), &C::mouseDown);

        for (auto step : { dx / 2.0f, dx })
            if (step != 0.0f)
                deliver (eventOn (edge, down, down + juce::Point<float> (step, 0.0f)), &C::mouseDrag);

        deliver (eventOn (edge, down, down + juce::Point<float> (dx, 0.0f)), &C::mouseUp);
    }

    juce::ApplicationCommandManager applicationCommands;
    std::vector<std::unique_ptr<AddAddress>> addresses;
    Address* address = nullptr;
    ClipLane* clipLane = nullptr;
    MessageClip* take = nullptr;
    std::unique_ptr<ClipBG> strip;
};
