/*
 * Adds an editing lane for a two-tag signature to the first lane and finds the labels and rows
 * that show it. Each lookup starts again from lanes[0], so no label or row pointer is stored that
 * a rebuilt tree could leave stale.
 */
#pragma once

#include "LaneTreeFixture.h"

#include "GUI/Components/PickerComponents/AddressInstancePicker.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/EditingLaneTreeLabels/TTS_EditingLaneTV_Label.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/EditingLaneTreeLabels/TTS_EditingLaneTV_LabelItemComponent.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/EditingLaneTreeLabels/TT_EditingLaneTV_Label.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/EditingLaneTreeLabels/TT_EditingLaneTV_LabelItemComponent.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"

/** Clip lane "A" with an editing lane on /Desk/z "fi" (tags "f", "i"). */
class EditingLaneFixture : public LaneTreeFixture
{
protected:
    /* The signature comes first, because the editing lane is created from it. */
    EditingLaneFixture()
    {
        signature = addSignature ({ "f", "i" });
        editingLane = addEditingLane (lanes[0], signature);
    }

    TTS_EditingLaneTV_Label* ttsLabel() { return itemFor<TTS_EditingLaneTV_Label> (*labelOf (lanes[0]), editingLane); }

    TTS_EditingLaneTV_LabelItemComponent* ttsRow()
    {
        return TreeRows::rowOf<TTS_EditingLaneTV_LabelItemComponent> (trees->labelTree, ttsLabel());
    }

    juce::Array<TT_EditingLaneTV_Label*> tagLabels()
    {
        juce::Array<TT_EditingLaneTV_Label*> found;

        if (auto* parent = ttsLabel())
            for (int i = 0; i < parent->getNumSubItems(); ++i)
                found.add (dynamic_cast<TT_EditingLaneTV_Label*> (parent->getSubItem (i)));

        return found;
    }

    TT_EditingLaneTV_LabelItemComponent* tagRow (int index)
    {
        return TreeRows::rowOf<TT_EditingLaneTV_LabelItemComponent> (trees->labelTree, tagLabels()[index]);
    }

    /** The clip lane's rows and its editing lane's rows open. */
    void openAll()
    {
        show();
        labelOf (lanes[0])->setOpen (true);
        /* Settles before ttsLabel() is looked up, since that label sits beneath the one just
           opened. */
        settle();
        ttsLabel()->setOpen (true);
        settle();
    }

    Signature signature;
    TtsEditingLane* editingLane = nullptr;
};
