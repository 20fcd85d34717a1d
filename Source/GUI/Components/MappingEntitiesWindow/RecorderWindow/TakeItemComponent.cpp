/*
 * Shows a take as pairs of caption and value labels and keeps the values in step with the model. A
 * change to the take ends in refresh(), which collects all texts in one go under the model lock
 * and writes them to the labels after releasing it. Label positions come from layoutFor(), which
 * measures the captions in the same plain font the labels use.
 */
#include "TakeItemComponent.h"
#include "TakeItem.h"

#include "GUI/CellSize.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

#include <cmath>

namespace
{
    // Indexed by Field, so the order must match the enum, as must the order of the texts in
    // textsOf().
    const char* const captionTexts[] = { "Take Name: ", "Recorded: ", "Duration: ", "Message Count: ", "Location: " };

    int textWidth (const juce::Font& font, const char* text)
    {
        return (int) std::ceil (font.getStringWidthFloat (text));
    }
}

TakeItemComponent::TakeItemComponent (TakeItem* treeItem, RecorderTake* t, Controller* c)
    : PickBaseComponent (treeItem, c), take (t)
{
    for (int i = 0; i < numFields; ++i)
    {
        captions[i].setText (captionTexts[i], juce::dontSendNotification);

        for (auto* label : { &captions[i], &values[i] })
        {
            label->setBorderSize (juce::BorderSize<int> (3));
            // Clicks pass through the labels to the row, which they would otherwise cover.
            label->setInterceptsMouseClicks (false, false);
            label->setFont (controller->getSettingsModel()->getPlainFont());
            addAndMakeVisible (*label);
        }
    }

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (t != nullptr)
            t->addListener (this);
    }

    refreshLabels();
}

TakeItemComponent::~TakeItemComponent()
{
    changed.cancel();
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* t = take.get())
        t->removeListener (this);
}

void TakeItemComponent::willBeDeleted (Comp::Component* component)
{
    if (component == take.get())
    {
        take->removeListener (this);
        take = nullptr;
    }
}

//==============================================================================
juce::String TakeItemComponent::durationText (juce::int64 milliseconds)
{
    char text[32];
    // Dividing as double keeps the fraction: 1500 ms gives "1.5", 2000 ms gives "2", and 1234567
    // ms is rounded to "1234.57".
    std::snprintf (text, sizeof (text), "%g", (double) milliseconds / 1000.0);
    return text;
}

juce::StringArray TakeItemComponent::textsOf (const RecorderTake& t)
{
    auto* only = t.getNumLocations() == 1 ? t.getLocation (0) : nullptr;

    return { t.getName(),
             t.getTimeOfRecording(),
             durationText (t.getDuration()),
             juce::String (shownMessageCount (t.getNumMessages())),
             only != nullptr ? only->getName() : juce::String ("Multiple") };
}

void TakeItemComponent::refreshLabels()
{
    QEL_ASSERT_MESSAGE_THREAD();
    juce::StringArray texts;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* t = take.get())
            texts = textsOf (*t);
    }

    // An empty array means the take is gone, since a living take gives numFields texts. The labels
    // then keep what they last showed.
    if (texts.isEmpty())
        return;

    for (int i = 0; i < numFields; ++i)
        values[i].setText (texts[i], juce::dontSendNotification);
}

void TakeItemComponent::refresh()
{
    repaint();
    refreshLabels();
}

//==============================================================================
TakeItemComponent::Layout TakeItemComponent::layoutFor (int width, int d, const juce::Font& font)
{
    // The two text lines start at y1 and y2, and x2 begins the second column. With a font height
    // of 14, a cell d of 24 and a name caption 70 wide, y1 is 7 + 2 = 9, y2 is 8 + 9 + 2 = 19 and
    // x2 is 70 + 72 + 2 = 144.
    const int f = (int) font.getHeight();
    const int cn = textWidth (font, captionTexts[name]);
    const int cm = textWidth (font, captionTexts[messageCount]);
    const int cl = textWidth (font, captionTexts[location]);
    const int y1 = f / 2 + 2;
    const int y2 = d / 3 + y1 + 2;
    const int x2 = cn + 3 * d + 2;
    const int w = width - d - 5;

    Layout layout;
    const auto place = [&] (Field field, int captionX, int valueX, int y)
    {
        // All rectangles share the width w, so neighbours overlap to the right; only their x
        // positions set the columns apart.
        layout.caption[field] = { captionX, y, w, f };
        layout.value[field] = { valueX, y, w, f };
    };

    place (name, 2, cn + 2, y1);
    place (recorded, 2, cn + 2, y2);
    place (duration, x2, x2 + cm, y1);
    place (messageCount, x2, x2 + cm, y2);
    place (location, x2 + cm + 2 * d, x2 + cm + 2 * d + cl, y2);
    return layout;
}

void TakeItemComponent::resized()
{
    const auto layout = layoutFor (getWidth(), cellSizeOf (controller), controller->getSettingsModel()->getPlainFont());

    for (int i = 0; i < numFields; ++i)
    {
        captions[i].setBounds (layout.caption[i]);
        values[i].setBounds (layout.value[i]);
    }
}
