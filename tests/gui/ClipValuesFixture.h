/*
 * Sets up one recorded clip and lets a test view a lane of its values inside a plain box on an
 * outer state lane. The constructor records and stops the clip, then ties it to a keyframe that
 * the fixture owns. A test then adds value keyframes, calls showOuter, and passes its own lane
 * component to placeInBox. Edits go through the command manager, so they can be undone and
 * counted.
 */
#pragma once

#include "DocumentOwner.h"

#include "presets/PresetFixture.h"

#include "GuiTestSupport.h"

#include "GUI/Components/TimelineWindow/LaneComponents/StateLaneComponent.h"
#include "GUI/Components/TimelineWindow/TimelineWindowController.h"
#include "GUI/EditCommandIds.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelColours.h"
#include "GUI/XandrelLookAndFeel.h"
#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/Commands/CreateValueKeyframe.h"

/** A clip recorded on the fixture's address "fi" (lane choice as given), placed by a clip
    keyframe; a lane of its values sits in a clip box on an outer lane of 10 000 ms over
    the outer width. */
class ClipValuesFixture : public PresetFixture
{
protected:
    explicit ClipValuesFixture (LaneChoice choice = MessageClip::keyLane)
    {
        settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
        gui.setController (&controller);
        model->getGlobalTransport()->getTotalDurationValue() = (juce::int64) 10000;
        clip = new MessageClip ("Clip", &controller, choice, true);
        controller.addMessageClip (clip, choice, -1);
        act ([this] { clip->startRecording (address, AddressInstance::sourceSide); });
        clip->stopRecording();
        clipKeyframe = std::make_unique<ClipKeyframe> ("Placed", &controller);
        clipKeyframe->setMessageClip (clip);
        settle();
    }

    ~ClipValuesFixture() override
    {
        /* The outer lane goes first, while the model and window controller it was built on still
           exist; the undo history is emptied before the keyframe is freed. */
        outer.reset();
        commands().clear();
        clipKeyframe.reset();
    }

    void settle()
    {
        /* Repeated so that work queued while an earlier round is handled gets its turn too, up to
           six rounds deep. */
        for (int i = 0; i < 6; ++i)
            drain();
    }

    TimelineLane* keyLane() { return findAiPresetTuple (source, tts, clip->getNodePreset())->getKeyLane(); }
    /* Follows the clip's own lane choice, whereas keyLane() ignores it. Both need the clip's node
       preset to hold a tuple for source and tts, as the result is dereferenced unchecked. */
    TimelineLane* clipLane() { return findAiPresetTuple (source, tts, clip->getNodePreset())->getLane (clip->getLaneChoice()); }

    /** Value keyframes of (0.5, 7), or of the given values, on the clip's lane. */
    void addValueKeyframes (std::initializer_list<juce::int64> times, juce::Array<juce::var> given = { 0.5f, 7 })
    {
        for (auto t : times)
        {
            juce::OwnedArray<juce::Value> values;

            for (auto& v : given)
                values.add (new juce::Value (v));

            commands().perform (std::make_unique<CreateValueKeyframe> (&controller, t, values, clipLane()));
        }

        /* One commit after the loop, so a single undo takes back the keyframes of all given times. */
        commands().commit();
    }

    void showOuter (int width)
    {
        /* At a width of 500, one pixel stands for 20 ms. The box is added by reference, so it
           outlives a replaced outer lane. */
        outer = std::make_unique<StateLaneComponent> (&controller, model->getTimelineLane (0), &windowController);
        outer->setBounds (0, 0, width, 100);
        outer->addAndMakeVisible (box);
        box.setBounds (0, 0, width, 50);
    }

    void placeInBox (juce::Component& lane, int width)
    {
        /* The box does not own the lane; the caller keeps it alive. */
        box.addAndMakeVisible (lane);
        lane.setBounds (0, 0, width, 50);
        settle();
    }

    std::vector<juce::int64> keyTimes()
    {
        std::vector<juce::int64> times;

        for (auto* k : clipLane()->getKeyframes())
            times.push_back (k->getTime());

        return times;
    }

    /* Commits first, so pending commands count, which also closes the current step. */
    int undoSteps() { commands().commit(); return commands().getUndoManager().getUndoDescriptions().size(); }

    /** The outer lane painted over the ground of a timeline strip. */
    void writeOuterScreenshot (const juce::String& name)
    {
        juce::Image image (juce::Image::ARGB, outer->getWidth(), outer->getHeight(), true);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colour (XandrelColours::switchOff));
            outer->setLookAndFeel (&lookAndFeel);
            outer->paintEntireComponent (g, false);
            /* Cleared again so the look and feel is attached only while painting. */
            outer->setLookAndFeel (nullptr);
        }
        writeScreenshotImage (image, name);
    }

    GuiFactory gui;
    XandrelLookAndFeel lookAndFeel { &controller, &gui };
    TimelineWindowController windowController { &controller, nullptr };
    MessageClip* clip = nullptr;
    std::unique_ptr<ClipKeyframe> clipKeyframe;
    std::unique_ptr<StateLaneComponent> outer;
    juce::Component box;
};
