#include "ClipPropertyPanel.h"

#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/TimelineLanes/MessageClip.h"
#include "Program/Threading/ThreadChecks.h"

#include <optional>

ClipPropertyPanel::~ClipPropertyPanel()
{
    unbind();
    propertyPanel.clear();
}

void ClipPropertyPanel::setMessageClip (MessageClip* newClip)
{
    bindTo (newClip);
}

void ClipPropertyPanel::attachToModel (Comp::Component& object)
{
    if (auto* c = dynamic_cast<MessageClip*> (&object))
        c->getCurrentValue().addListener (this);
}

void ClipPropertyPanel::detachFromModel()
{
    if (auto* c = getShown())
        stopFollowing (*c);
}

void ClipPropertyPanel::shownWillBeDeleted (Comp::Component& object)
{
    stopFollowing (object);
}

void ClipPropertyPanel::stopFollowing (Comp::Component& object)
{
    if (auto* c = dynamic_cast<MessageClip*> (&object))
        c->getCurrentValue().removeListener (this);
}

namespace
{
    /** The position the span allows, or none when p already fits or there is no span
        (start after end, as in a clip without keyframes: clamping would bounce forever). */
    std::optional<juce::int64> clampedPosition (juce::int64 p, juce::int64 start, juce::int64 end)
    {
        if (start > end)
            return std::nullopt;

        if (p > end)
            return end;

        if (p < start)
            return start;

        return std::nullopt;
    }
}

void ClipPropertyPanel::valueChanged (juce::Value& value)
{
    // The writing thread, maybe inside a value source's notification: no model lock here.
    auto* c = getShownAs<MessageClip>();

    if (c == nullptr || ! value.refersToSameSourceAs (c->getCurrentValue()))
        return;

    const auto lane = c->getLaneChoice();
    const auto p = static_cast<juce::int64> (value.getValue());

    if (const auto clamped = clampedPosition (p, c->getStartTime (lane), c->getEndTime (lane)))
        c->getCurrentValue() = juce::var (*clamped);
}

void ClipPropertyPanel::addRows (Rows& rows, Comp::Component& object, int cell)
{
    auto* c = static_cast<MessageClip*> (&object);   // shown only through the setter
    addTitle (rows, "Take", cell);
    addNamePathAndDescription (rows, *c, cell);
}
