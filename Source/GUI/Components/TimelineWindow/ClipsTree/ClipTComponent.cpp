/*
 * Draws one clip as five caption and value pairs and follows the clip and the Selector. Their
 * callbacks may come on any thread and only set the changed flag; the flag then calls refresh on
 * the message thread, which reads the texts and the selection under the model lock and writes the
 * selection to the shared view state. The constructor measures the captions once, and resized
 * places the labels from those widths.
 */
#include "ClipTComponent.h"
#include "ClipT.h"

#include "GUI/CellSize.h"
#include "Model/Node.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    // Indexed by Pair, so the order must match that enum.
    const char* const captionTexts[] = { "Take Name: ", "Created: ", "Duration: ", "Message Count: ", "Node: " };

    int widthOf (const juce::Font& font, const juce::String& text)
    {
        // Rounded up, so that a text 41.2 wide gets 42 pixels and is not cut short.
        return (int) std::ceil (font.getStringWidthFloat (text));
    }
}

ClipTComponent::ClipTComponent (Controller* c, const juce::String& key, MessageClip* m, LaneChoice kind,
                                EditTreeBase* treeItem)
    : EditTreeBaseComponent (c, key, 1, treeItem),
      clip (m),
      clipKind (kind),
      changed (*c, [this] { refresh(); })
{
    // Stands in when there is no settings model.
    juce::Font font (12.0f);

    if (auto* settings = c->getSettingsModel())
        font = settings->getPlainFont();

    labelHeight = font.getHeight();
    takeNameWidth = widthOf (font, captionTexts[takeName]);
    messageCountWidth = widthOf (font, captionTexts[messageCount]);
    nodeWidth = widthOf (font, captionTexts[node]);

    for (size_t i = 0; i < numPairs; ++i)
    {
        for (auto* label : { &captions[i], &values[i] })
        {
            label->setFont (font);
            label->setBorderSize (juce::BorderSize<int> (0));
            label->setJustificationType (juce::Justification::centredLeft);
            // A scale of 1 forbids squeezing: a text too long for its label is shortened instead.
            label->setMinimumHorizontalScale (1.0f);
            // The row leaves every click to the tree, so any part of it selects the clip.
            label->setInterceptsMouseClicks (false, false);
            addAndMakeVisible (*label);
        }

        captions[i].setText (captionTexts[i], juce::dontSendNotification);
    }

    {
        const juce::ScopedLock modelLock (c->getModelLock());

        if (m != nullptr)
            m->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    // The view state is attached before the first refresh, which writes the selected flag into it.
    attachVCO();
    refresh();
}

ClipTComponent::~ClipTComponent()
{
    // Cancelled first, so that no pending refresh runs on a row that is being destroyed.
    changed.cancel();
    stopFollowingModel ([this]
    {
        if (auto* m = clip.get())
            m->removeListener (static_cast<Comp::Component::Listener*> (this));
    });
}

Comp::Component* ClipTComponent::getSelectionComponent()
{
    return clip.get();
}

Comp::Component* ClipTComponent::getVCOHost() const
{
    return clip.get();
}

juce::String ClipTComponent::getVCOKeySuffix()
{
    return ClipT::suffix;
}

int ClipTComponent::countMessages (const MessageClip& m, LaneChoice kind)
{
    // A negative count from the clip shows as 0.
    return juce::jmax (0, m.getNumKeyframes (kind));
}

void ClipTComponent::updateTexts()
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);
    auto* m = clip.get();

    // With the clip gone, the labels keep their last texts.
    if (m == nullptr)
        return;

    values[takeName].setText (m->getName(), juce::dontSendNotification);
    values[created].setText (m->getTimeOfRecording(), juce::dontSendNotification);
    // The cast follows the division, so an integral duration of 3700 becomes 3, not 3.7.
    values[duration].setText (juce::String ((double) (m->getDuration (clipKind) / 1000)), juce::dontSendNotification);
    values[messageCount].setText (juce::String (countMessages (*m, clipKind)), juce::dontSendNotification);

    // Without a preset or a node the label keeps its previous text.
    if (auto* preset = m->getNodePreset())
        if (auto* n = preset->getNode())
            values[node].setText (n->getName(), juce::dontSendNotification);
}

void ClipTComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    bool isSelectedClip = false;

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* m = clip.get())
        {
            updateTexts();
            // Read under the same lock as the texts, so both show the same state of the model.
            isSelectedClip = controller->getSelector().getSelectedMessageClip() == m;
        }
    }

    // A row whose clip has gone leaves the selected flag untouched.
    if (auto* v = vco.get(); v != nullptr && clip != nullptr)
        v->setSelected (isSelectedClip);

    EditTreeBaseComponent::refresh();
}

void ClipTComponent::resized()
{
    const int cs = cellSizeOf (controller);
    const int w = getWidth(), half = w / 2;
    const int fh = (int) labelHeight;
    // The three lines sit at 3, h and 2h - 3, evenly spaced: with a cell of 40, h is 15 and they
    // start at 3, 15 and 27.
    const int h = (int) (cs / 3.0 + 2);
    const int tn = takeNameWidth, mc = messageCountWidth, nd = nodeWidth;

    captions[takeName].setBounds (2, 3, tn + 4, fh);
    values[takeName].setBounds (tn + 2, 3, half + 2, fh);
    captions[created].setBounds (2, h, tn + 4, fh);
    // Values in the left half all start after the width of the take name caption, so they line up;
    // those in the right half use the message count caption in the same way.
    values[created].setBounds (tn + 2, h, half + 2, fh);
    captions[duration].setBounds (half, 3, mc + half + 2, fh);
    values[duration].setBounds (mc + half, 3, cs + mc + half + 2, fh);
    captions[messageCount].setBounds (half, h, mc + half + 2, fh);
    values[messageCount].setBounds (mc + half, h, cs + mc + half + 2, fh);
    captions[node].setBounds (2, 2 * h - 3, nd + cs + mc + half - 2, fh);
    values[node].setBounds (tn + 2, 2 * h - 3, w - 2, fh);
}

void ClipTComponent::willBeDeleted (Comp::Component* component)
{
    // Under the model lock, on the deleting thread.
    if (component != nullptr && component == clip.get())
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
}
