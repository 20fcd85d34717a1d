#include "ClipPropertyPanel.h"

#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/TimelineLanes/MessageClip.h"
#include "Program/Threading/ThreadChecks.h"

#include <optional>

ClipPropertyPanel::ClipPropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g)
{
}

ClipPropertyPanel::~ClipPropertyPanel()
{
    {
        const juce::ScopedLock sl (controller->getModelLock());
        detachFromModel();
        clip = nullptr;
    }
    propertyPanel.clear();
}

void ClipPropertyPanel::setMessageClip (MessageClip* newClip)
{
    {
        const juce::ScopedLock sl (controller->getModelLock());
        detachFromModel();
        clip = newClip;
    }
    refreshProperties();
    const juce::ScopedLock sl (controller->getModelLock());
    attachToModel();
}

void ClipPropertyPanel::attachToModel()
{
    if (auto* c = dynamic_cast<MessageClip*> (clip.get()))
    {
        c->addListener (this);
        c->getCurrentValue().addListener (this);
    }
}

void ClipPropertyPanel::detachFromModel()
{
    if (auto* c = dynamic_cast<MessageClip*> (clip.get()))
    {
        c->getCurrentValue().removeListener (this);
        c->removeListener (this);
    }
}

void ClipPropertyPanel::willBeDeleted (Comp::Component* component)
{
    // Any thread, under the model lock; the rows stay until the panel is replaced.
    if (component == nullptr || component != clip.get())
        return;

    detachFromModel();
    clip = nullptr;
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
    auto* c = dynamic_cast<MessageClip*> (clip.get());

    if (c == nullptr || ! value.refersToSameSourceAs (c->getCurrentValue()))
        return;

    const auto lane = c->getLaneChoice();
    const auto p = static_cast<juce::int64> (value.getValue());

    if (const auto clamped = clampedPosition (p, c->getStartTime (lane), c->getEndTime (lane)))
        c->getCurrentValue() = juce::var (*clamped);
}

void ClipPropertyPanel::refreshProperties()
{
    QEL_ASSERT_MESSAGE_THREAD();
    propertyPanel.clear();

    const juce::ScopedLock sl (controller->getModelLock());
    auto* c = dynamic_cast<MessageClip*> (clip.get());

    if (c == nullptr)
        return;

    const auto cell = getCellSize();
    Rows rows;
    addTitle (rows, "Take", cell);
    addNamePathAndDescription (rows, *c, cell);
    propertyPanel.addProperties (rows);
}
