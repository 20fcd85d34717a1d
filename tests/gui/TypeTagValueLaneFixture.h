/*
 * Puts a type tag value lane component over a clip's values for GUI tests. The constructor builds
 * the editing lane on the first tag; show() picks the tag, lays out the outer view and then
 * creates the component. handle() reads through that component, so show() has to come first.
 */
#pragma once

#include "ClipValuesFixture.h"

#include "GUI/Components/TimelineWindow/HandleComponents/TypeTagValue_HandleComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/TypeTagValue_LaneComponent.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"

/** The lane of the first type tag of "fi" (or of the tag given), on a type-tag editing
    lane of its own. */
class TypeTagValueLaneFixture : public ClipValuesFixture
{
protected:
    explicit TypeTagValueLaneFixture (LaneChoice choice = MessageClip::keyLane) : ClipValuesFixture (choice)
    {
        editingLane = std::make_unique<TypeTagEditingLane> ("Edit", &controller, model->getGlobalTransport(), true);
        editingLane->setTypeTag (tts, tts->getTypeTag (0));
    }

    ~TypeTagValueLaneFixture() override
    {
        /* The component was built on a raw pointer to the editing lane, so it goes first. */
        lane.reset();
        editingLane.reset();
    }

    void show (int width = 1000, int tagIndex = 0)
    {
        editingLane->setTypeTag (tts, tts->getTypeTag (tagIndex));
        showOuter (width);
        lane = std::make_unique<TypeTagValue_LaneComponent> (&controller, &gui, editingLane.get(),
                                                             clipKeyframe.get(), clipLane(), &windowController);
        placeInBox (*lane, width);
    }

    TypeTagValue_HandleComponent* handle (int i)
    {
        /* Null when the handle is of another type. */
        return dynamic_cast<TypeTagValue_HandleComponent*> (lane->getHandle (i));
    }

    TypeTag& tag (int i = 0) { return *tts->getTypeTag (i); }

    /* Counts path elements, the opening move included: a start, 63 inner points and an end give
       65. */
    static int countPoints (const juce::Path& path)
    {
        int n = 0;

        for (juce::Path::Iterator it (path); it.next();)
            ++n;

        return n;
    }

    std::unique_ptr<TypeTagEditingLane> editingLane;
    std::unique_ptr<TypeTagValue_LaneComponent> lane;
};
