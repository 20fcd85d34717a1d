/*
 * Shows the times of a keyframe and a row to pick the state or clip it plays, chosen by the
 * keyframe's class. The keyframe is held by a weak reference, so one that has been deleted reads
 * as null and adds no rows. A format change is stored in pendingFormat and applied in a hop, which
 * rebuilds the rows only if the format differs from timeFormat.
 */
#include "KeyframePropertyPanel.h"

#include "PropertyComponents/PickClipPropertyComponent.h"
#include "PropertyComponents/PickStatePropertyComponent.h"

#include "GUI/GuiFactory.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"

KeyframePropertyPanel::KeyframePropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g),
      GlobalTransport::Listener (transportOf (c)),
      timeFormat (transportOf (c) != nullptr ? transportOf (c)->getTimeFormat()
                                             : (int) GlobalTransport::hoursMinutesSeconds),
      pendingFormat (timeFormat),
      formatHop (*c, [this] { applyTimeFormat(); })
{
}

// Transport calls are cut off first, then the keyframe is let go, and the rows are deleted last.
KeyframePropertyPanel::~KeyframePropertyPanel()
{
    detachFromTransport();
    keyframe = nullptr;
    propertyPanel.clear();
}

void KeyframePropertyPanel::setKeyframe (KeyframeBase* k)
{
    // Set before the refresh, since addShownRows reads it. Null is allowed and gives a panel
    // without rows.
    keyframe = k;
    refreshProperties();
}

void KeyframePropertyPanel::timeFormatChanged (int format)
{
    // The value goes in before the flag, so the hop cannot miss it.
    pendingFormat = format;
    formatHop.set();
}

void KeyframePropertyPanel::applyTimeFormat()
{
    const auto format = pendingFormat.load();

    if (format == timeFormat)
        return;

    // addTime hands this member to each time row, so it must hold the new format before the rows
    // are rebuilt.
    timeFormat = format;
    refreshProperties();
}

void KeyframePropertyPanel::addTime (Rows& rows, juce::Value& value, const juce::String& name, int cellSize)
{
    addRow (rows, guiFactory->createMusicalTimePropertyComponent (timeFormat, value, name), cellSize);
}

void KeyframePropertyPanel::addShownRows (Rows& rows, int c)
{
    if (auto* k = keyframe.get())
        addRowsOf (rows, *k, c);
}

// The first class that fits decides the rows, and a keyframe of none of the three classes gets no
// rows at all.
void KeyframePropertyPanel::addRowsOf (Rows& rows, KeyframeBase& keyframeShown, int c)
{
    auto* k = &keyframeShown;

    if (auto* state = dynamic_cast<StateKeyframe*> (k))
    {
        addTitle (rows, "State Keyframe", c);
        addTime (rows, state->getTimeValue(), "Time", c);
        // Added straight to the list and not through addRow, so no cell height is passed for this
        // row.
        rows.add (std::make_unique<PickStatePropertyComponent> ("State", state, controller, guiFactory).release());
    }
    else if (auto* values = dynamic_cast<ValuesKeyframe*> (k))
    {
        addTitle (rows, "Value Keyframe", c);
        addTime (rows, values->getTimeValue(), "Time in Clip", c);
    }
    else if (auto* clip = dynamic_cast<ClipKeyframe*> (k))
    {
        addTitle (rows, "Clip", c);
        addTime (rows, clip->getTimeValue(), "Time", c);
        addTime (rows, clip->getDurationValue(), "Duration", c);
        addTime (rows, clip->getStartInRecordingValue(), "Start Offset", c);
        rows.add (std::make_unique<PickClipPropertyComponent> ("Clip", clip, controller).release());
    }
}
