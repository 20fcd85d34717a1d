#pragma once

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "GUI/ViewHop.h"
#include "Model/ModelCodes.h"
#include "Patterns/Composite/Component.h"

#include <array>

class MessageClip;

/** The row of one clip: its take name, creation text, duration (whole seconds) and
    message count for the row's clip kind, and the node it was recorded from. It shares
    its item's view state, whose selected flag follows the Selector's selected clip.

    Message thread. The Selector and the clip tell it of changes on any thread: it sets a
    flag and reads them again on the message thread. A deleted clip leaves the texts as
    they were. */
class ClipTComponent : public EditTreeBaseComponent,
                       private Comp::Component::Listener
{
public:
    enum Pair { takeName, created, duration, messageCount, node, numPairs };

    ClipTComponent (Controller* controller, const juce::String& key, MessageClip* clip, LaneChoice clipKind,
                    EditTreeBase* item);
    ~ClipTComponent() override;

    Comp::Component* getSelectionComponent() override;
    juce::String getVCOKeySuffix() override;
    /** Reads the texts and the selection again and repaints. */
    void refresh() override;
    void resized() override;

    juce::Label& getCaption (Pair pair) noexcept { return captions[(size_t) pair]; }
    juce::Label& getValueLabel (Pair pair) noexcept { return values[(size_t) pair]; }

    /** The clip's number of recorded messages on the lanes of the kind. */
    static int countMessages (const MessageClip& clip, LaneChoice clipKind);

private:
    Comp::Component* getVCOHost() const override;
    void updateTexts();

    void messageClipSelected (MessageClip*) override { changed.set(); }
    void idChanged (Comp::Component*, const juce::String&) override { changed.set(); }
    void descriptionChanged (Comp::Component*, const juce::String&) override { changed.set(); }
    void willBeDeleted (Comp::Component* component) override;

    juce::WeakReference<MessageClip> clip;
    LaneChoice clipKind;
    std::array<juce::Label, numPairs> captions, values;
    float labelHeight = 12.0f;
    int takeNameWidth = 0, messageCountWidth = 0, nodeWidth = 0;
    ViewHop::Flag changed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipTComponent)
};
