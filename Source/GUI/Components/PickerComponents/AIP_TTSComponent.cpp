/*
 * Shows a type-tag string's name and type characters as a two-line row. The constructor measures
 * and sets up the labels, then calls refresh() for the first texts. Later notices from the watched
 * node come through the refresh hop, so the string is read again under the model lock.
 */
#include "AIP_TTSComponent.h"
#include "AIP_TTS.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

AIP_TTSComponent::AIP_TTSComponent (AIP_TTS* treeItem, Controller* c)
    : PickBaseComponent (treeItem, c),
      typeTagString (treeItem->getTypeTagString()),
      refreshHop (*c, [this] { refresh(); }),
      watch (*c, treeItem->getNode(), refreshHop)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (auto* settings = c->getSettingsModel())
    {
        const auto& font = settings->getPlainFont();
        // The longer of the two captions sets the width, so both values start at the same x.
        prefixWidth = (int) std::ceil (font.getStringWidthFloat ("Type Tag String Name: "));
        lineHeight = (int) font.getHeight();
    }

    nameCaption.setText ("Type Tag String Name: ", juce::dontSendNotification);
    typeCaption.setText ("Type Tag String: ", juce::dontSendNotification);

    for (auto* label : { &nameCaption, &typeCaption, &nameText, &typeText })
    {
        label->setInterceptsMouseClicks (false, false);
        label->setBorderSize (juce::BorderSize<int> (3));
        label->setColour (juce::Label::textColourId, juce::Colour (XandrelColours::white));
        addAndMakeVisible (label);
    }

    refresh();
}

AIP_TTSComponent::~AIP_TTSComponent()
{
    // The callback would call refresh() on this row, so it is cancelled before the labels go.
    refreshHop.cancel();
}

Comp::Component* AIP_TTSComponent::getModelComponent()
{
    return typeTagString.get();
}

void AIP_TTSComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    repaint();

    const juce::ScopedLock modelLock (controller->getModelLock());

    // If the string has been deleted, the labels keep their last texts.
    if (auto* tts = typeTagString.get())
    {
        nameText.setText (tts->getName(), juce::dontSendNotification);
        typeText.setText (tts->getTypeString(), juce::dontSendNotification);
    }
}

void AIP_TTSComponent::resized()
{
    const int c = cellSizeOf (controller);
    const int p = prefixWidth;
    const int l = lineHeight;
    const int d = l / 2 + 2;
    // The second line lies a third of a cell plus 2 pixels below the first: a cell of 36 and a
    // line height of 16 give d = 10 and e = 24.
    const int e = (int) (c / 3.0 + d + 2);
    const int w = getWidth() - p;

    nameCaption.setBounds (c + 5, d, w, l);
    typeCaption.setBounds (c + 5, e, w, l);
    nameText.setBounds (p + c + 5, d, w, l);
    typeText.setBounds (p + c + 5, e, w, l);
}
