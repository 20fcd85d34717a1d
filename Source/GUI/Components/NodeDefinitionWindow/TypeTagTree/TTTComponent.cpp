/*
 * Shows a tag as three captioned lines and keeps them current. Notices from the tag set the
 * refresh hop, and refresh then copies the texts under the model lock and fills the labels after
 * releasing it. Following the tag can end from either side, by the row's destruction or by the
 * tag's deletion.
 */
#include "TTTComponent.h"

#include "GUI/CellSize.h"
#include "Model/Node.h"
#include "Model/TypeTagString.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    const juce::String nameCaptionText { "Type Tag Name: " };
}

TTTComponent::TTTComponent (EditTreeBase* treeItem, const juce::String& rowName, Node* shownNode,
                            TypeTagString* owner, TypeTag* shownTag, Controller* c)
    : TTBaseComponent (treeItem, rowName, c), node (shownNode), tts (owner), tag (shownTag)
{
    QEL_ASSERT_MESSAGE_THREAD();
    // Set before the listeners are registered, since from then on a selection report may compare
    // against it on another thread.
    shownIdentity = shownTag;
    textHeight = getTextHeight();
    // The values share one column, measured from the longest of the three captions; a longer
    // caption would have to be measured instead.
    captionWidth = getTextWidth (nameCaptionText);

    addRowLabel (nameCaption, nameCaptionText);
    addRowLabel (typeCaption, "Type Tag: ");
    addRowLabel (rangeCaption, "Range: ");
    addRowLabel (nameValue);
    addRowLabel (typeValue);
    addRowLabel (rangeValue);
    openClose.setVisible (false);   // a tag has nothing to open

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (shownTag != nullptr)
        {
            // The casts choose between the tag's own listener list and that of its component base;
            // stopListening has to leave both.
            shownTag->addListener (static_cast<TypeTag::Listener*> (this));
            static_cast<Comp::Component*> (shownTag)->addListener (static_cast<Comp::Component::Listener*> (this));
            listening = true;
            typeMirror = std::make_unique<AsyncValue> (controller, shownTag, &shownTag->getTypeValue());
            typeMirror->addListener (this);
        }
    }

    // Read after registering, so that a change in between is caught either here or by its notice.
    readTexts();
    attachVCO();
}

TTTComponent::~TTTComponent()
{
    // The row leaves the mirror first, so the mirror holds no pointer to it while the rest is
    // taken down.
    if (typeMirror != nullptr)
        typeMirror->removeListener (this);

    stopFollowingModel ([this] { stopListening(); typeMirror.reset(); });
}

void TTTComponent::stopListening()
{
    // Reads and clears the flag in one go, so a destructor that follows willBeDeleted finds
    // nothing left to remove.
    if (! std::exchange (listening, false))
        return;

    if (auto* t = tag.get())
    {
        t->removeListener (static_cast<TypeTag::Listener*> (this));
        static_cast<Comp::Component*> (t)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

juce::String TTTComponent::rangeText (const TypeTag& shown)
{
    // The ranged flag decides, whatever bounds the tag holds.
    if (! shown.isRanged())
        return "none";

    return "From " + juce::var (shown.getRangeFrom()).toString() + " to " + juce::var (shown.getRangeTo()).toString();
}

void TTTComponent::refresh()
{
    TTBaseComponent::refresh();
    readTexts();
}

void TTTComponent::readTexts()
{
    juce::String tagName, type, range;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* t = tag.get();

        // When the tag has gone, the labels keep their last texts.
        if (t == nullptr)
            return;

        tagName = t->getName();
        type = t->getType();
        range = rangeText (*t);
    }

    nameValue.setText (tagName, juce::dontSendNotification);
    typeValue.setText (type, juce::dontSendNotification);
    rangeValue.setText (range, juce::dontSendNotification);
}

void TTTComponent::resized()
{
    const int cell = cellSizeOf (controller);
    const int width = getWidth() - cell - 5;
    const int r1 = (int) ((float) cell / 3.0f + 2.0f);
    // Spaces the lines evenly: a cell of 30 gives r1 = 12 and r2 = 21, so the lines start at 3, 12
    // and 21.
    const int r2 = 2 * r1 - 3;
    const int x = cell + 5;
    const int lines[] = { 3, r1, r2 };
    juce::Label* captions[] = { &nameCaption, &typeCaption, &rangeCaption };
    juce::Label* values[] = { &nameValue, &typeValue, &rangeValue };

    for (int i = 0; i < 3; ++i)
    {
        captions[i]->setBounds (x, lines[i], width, textHeight);
        values[i]->setBounds (x + captionWidth, lines[i], width, textHeight);
    }
}
