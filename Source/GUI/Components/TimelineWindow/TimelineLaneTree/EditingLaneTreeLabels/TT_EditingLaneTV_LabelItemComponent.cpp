/*
 * Shows one tag in a row that follows two model objects, the tag and its lane, either of which may
 * be deleted first. The tag and lane each have an identity pointer for comparing and a weak
 * reference that can turn null. Changes are posted and end in refreshTexts, which reads the whole
 * tag again. The first deletion of either stops listening to both, and forgetDeleted then clears
 * the references on the message thread.
 */
#include "TT_EditingLaneTV_LabelItemComponent.h"

#include "Model/Model.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"

namespace
{
    constexpr juce::uint32 nameColour = XandrelColours::lightGrey;

    TypeTag* tagOf (TypeTagEditingLane* lane)
    {
        return lane != nullptr ? lane->getTypeTag() : nullptr;
    }
}

// The tag is looked up once, here. typeTag is built from tagIdentity, which works because
// tagIdentity is declared before it and so is initialised first.
TT_EditingLaneTV_LabelItemComponent::TT_EditingLaneTV_LabelItemComponent (Controller* c, const juce::String& rowName,
                                                                          EditTreeBase* treeItem, TypeTagEditingLane* shownLane)
    : TimelineLaneTVA_LabelItemComponent (c, rowName, treeItem, shownLane, modelTransport (c)),
      laneIdentity (shownLane),
      tagIdentity (tagOf (shownLane)),
      typeTag (tagIdentity),
      deletedHop (*c, [this] { forgetDeleted(); })
{
    for (auto* label : { &nameLabel, &typeLabel })
    {
        label->setInterceptsMouseClicks (false, false);
        label->setBorderSize (juce::BorderSize<int> (3));
    }

    nameLabel.setColour (juce::Label::textColourId, juce::Colour (nameColour));

    // Covers both registrations, so neither object's deletion can be told halfway through.
    const juce::ScopedLock modelLock (c->getModelLock());

    if (tagIdentity != nullptr)
    {
        tagIdentity->addListener (static_cast<TypeTag::Listener*> (this));
        tagIdentity->addListener (asComponentListener());
    }
    else
    {
        // A missing tag counts as deleted, so getTypeTag answers null and there is nothing to
        // unregister later.
        tagDeleted = true;
    }

    if (shownLane != nullptr)
        shownLane->addListener (asComponentListener());
    else
        laneDeleted = true;
}

TT_EditingLaneTV_LabelItemComponent::~TT_EditingLaneTV_LabelItemComponent()
{
    // Incoming calls and the pending hop are ended first, then the model listeners are removed.
    detachFromTransport();
    stopReceiving();
    deletedHop.cancel();

    stopFollowingModel ([this]
    {
        stopListeningToTypeTag();

        // Skipped when willBeDeleted has already taken the listener off the lane.
        if (! laneDeleted.exchange (true))
            if (auto* l = lane.get())
                l->removeListener (asComponentListener());
    });
}

std::unique_ptr<TT_EditingLaneTV_LabelItemComponent> TT_EditingLaneTV_LabelItemComponent::create (Controller* c,
                                                                                                  const juce::String& rowName,
                                                                                                  EditTreeBase* treeItem,
                                                                                                  TypeTagEditingLane* shownLane)
{
    auto row = std::make_unique<TT_EditingLaneTV_LabelItemComponent> (c, rowName, treeItem, shownLane);
    row->attachVCO();
    row->addAndMakeVisible (row->typeLabel);
    row->addAndMakeVisible (row->nameLabel);
    // Fills the labels once by hand, since the listeners report only later changes.
    row->refreshTexts();
    return row;
}

TypeTag* TT_EditingLaneTV_LabelItemComponent::getTypeTag() const
{
    // The flag is checked first because it is set as soon as a deletion is noticed, before typeTag
    // is cleared.
    return tagDeleted ? nullptr : typeTag.get();
}

//==============================================================================
void TT_EditingLaneTV_LabelItemComponent::resized()
{
    const int w = getWidth();
    const int c = cellSize;
    // With a cell of 24 both texts start at x 4; the name covers y 1 to 9 and the type y 8 to 16.
    const int d = c / 3;

    nameLabel.setBounds (c / 6, 1, w, d);
    typeLabel.setBounds (c / 6, c / 3, w, c / 3);
}

juce::String TT_EditingLaneTV_LabelItemComponent::describeType (const juce::String& type, bool useRanges,
                                                               double from, double to)
{
    // Other types return before the range is looked at, so useRanges has no effect on them.
    if (type != "f" && type != "i")
        return type;

    if (! useRanges)
        return type + ", Range: none";

    // For "f" from -1 to 0.5, one decimal place gives "f, Range: -1.0-0.5".
    const int places = type == "f" ? 1 : 0;
    return type + ", Range: " + juce::String (static_cast<float> (from), places) + "-"
         + juce::String (static_cast<float> (to), places);
}

void TT_EditingLaneTV_LabelItemComponent::refreshTexts()
{
    juce::String type, tagName;

    {
        // One lock spans all the reads, so the type, range and name shown belong to the same state
        // of the tag. The labels are set after it is released.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* tag = getTypeTag();

        if (tag == nullptr)
            return;

        type = describeType (tag->getTypeValue().toString(), static_cast<bool> (tag->getUseRangesValue().getValue()),
                             static_cast<double> (tag->getRangeFromValue().getValue()),
                             static_cast<double> (tag->getRangeToValue().getValue()));
        tagName = tag->getIDValue().toString();
    }

    typeLabel.setText (type, juce::dontSendNotification);
    nameLabel.setText (tagName, juce::dontSendNotification);
}

void TT_EditingLaneTV_LabelItemComponent::receiveChange (juce::var& value, int code)
{
    // Both kinds end in the same refresh, as refreshTexts sets both labels anyway.
    if (code == textsKind || code == nameKind)
        refreshTexts();
    else
        TimelineLaneTVA_LabelItemComponent::receiveChange (value, code);
}

//==============================================================================
void TT_EditingLaneTV_LabelItemComponent::idChanged (Comp::Component* component, const juce::String&)
{
    // The row is registered with the lane and the tag through the same listener, so either one's
    // new ID arrives here.
    if (component != laneIdentity && component != tagIdentity)
        return;

    post (repaintKind);
    post (nameKind);
}

void TT_EditingLaneTV_LabelItemComponent::stopListeningToTypeTag()
{
    // The destructor and willBeDeleted both call this; only the first call gets past the exchange.
    if (tagDeleted.exchange (true))
        return;

    if (auto* tag = typeTag.get())
    {
        tag->removeListener (static_cast<TypeTag::Listener*> (this));
        tag->removeListener (asComponentListener());
    }
}

void TT_EditingLaneTV_LabelItemComponent::willBeDeleted (Comp::Component* component)
{
    TimelineLaneTVA_LabelItemComponent::willBeDeleted (component);

    if (component != laneIdentity && component != tagIdentity)
        return;

    // The tag's deletion alone also marks the lane as deleted for this row. If the tag goes first,
    // both flags are true afterwards, and the hop lets go of the lane and its view state as well.
    stopListeningToTypeTag();

    // A row built without a lane has a null laneIdentity, which must not be followed.
    if (laneIdentity != nullptr && ! laneDeleted.exchange (true))
        laneIdentity->removeListener (asComponentListener());

    deletedHop.set();
}

void TT_EditingLaneTV_LabelItemComponent::forgetDeleted()
{
    // Refreshes that ran since the deletion already got null from getTypeTag, so clearing this
    // late shows nowhere.
    typeTag = nullptr;

    if (laneDeleted)
    {
        forgetViewState();
        lane = nullptr;
    }
}
