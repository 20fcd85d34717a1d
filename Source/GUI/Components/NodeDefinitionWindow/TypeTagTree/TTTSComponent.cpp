/*
 * Shows the name and type string of a type-tag string beside two captions. The constructor
 * measures the captions, registers for two kinds of notices under the model lock and then fills
 * the texts through readTexts(), which refresh() also uses later. The listening flag ties
 * registration to removal, so stopListening() may be reached from the string's deletion notice as
 * well as from the destructor.
 */
#include "TTTSComponent.h"

#include "GUI/CellSize.h"
#include "Model/Node.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    const juce::String nameCaptionText { "Type Tag String Name: " };
}

TTTSComponent::TTTSComponent (EditTreeBase* treeItem, const juce::String& rowName, Node* shownNode,
                              TypeTagString* shownString, Controller* c)
    : TTBaseComponent (treeItem, rowName, c), node (shownNode), tts (shownString)
{
    QEL_ASSERT_MESSAGE_THREAD();
    shownIdentity = shownString;
    textHeight = getTextHeight();
    captionWidth = getTextWidth (nameCaptionText);

    addRowLabel (nameCaption, nameCaptionText);
    addRowLabel (typeStringCaption, "Type Tag String: ");
    addRowLabel (nameValue);
    addRowLabel (typeStringValue);

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        // Without a string nothing is registered, listening stays false and the value labels stay
        // empty.
        if (shownString != nullptr)
        {
            shownString->addListener (static_cast<TypeTagString::Listener*> (this));
            // The casts choose between the two listener interfaces this row implements; the string
            // keeps a separate registration for each.
            static_cast<Comp::Component*> (shownString)->addListener (static_cast<Comp::Component::Listener*> (this));
            listening = true;
        }
    }

    readTexts();
    attachVCO();
}

TTTSComponent::~TTTSComponent()
{
    stopFollowingModel ([this] { stopListening(); });
}

void TTTSComponent::stopListening()
{
    // The exchange clears the flag as it reads it, so a second call returns here and the listeners
    // are removed once.
    if (! std::exchange (listening, false))
        return;

    if (auto* s = tts.get())
    {
        s->removeListener (static_cast<TypeTagString::Listener*> (this));
        static_cast<Comp::Component*> (s)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void TTTSComponent::refresh()
{
    TTBaseComponent::refresh();
    readTexts();
}

void TTTSComponent::readTexts()
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* s = tts.get();

        // Once the string is gone the last texts stay on show.
        if (s == nullptr)
            return;

        nameText = s->getName();
        typeStringText = s->getTypeString();
    }

    // The texts were copied into members under the lock, so the labels are set after it has been
    // released.
    nameValue.setText (nameText, juce::dontSendNotification);
    typeStringValue.setText (typeStringText, juce::dontSendNotification);
}

void TTTSComponent::resized()
{
    const int cell = cellSizeOf (controller);
    const int width = getWidth() - cell - 5;
    const int y1 = textHeight / 2 + 2;
    // The second line starts a third of a cell plus 2 pixels below the first: with a cell of 30
    // and a text height of 14, y1 is 9 and y2 is 21.
    const int y2 = (int) ((float) cell / 3.0f + (float) y1 + 2.0f);
    const int x = cell + 5;

    nameCaption.setBounds (x, y1, width, textHeight);
    typeStringCaption.setBounds (x, y2, width, textHeight);
    nameValue.setBounds (x + captionWidth, y1, width, textHeight);
    typeStringValue.setBounds (x + captionWidth, y2, width, textHeight);
    openClose.setBounds (0, 0, cell, cell);
}
