#pragma once

#include "ClipTBase.h"

class MessageClip;

/** The row of one message clip. Its key is the clip's ID, its view state lives in the
    clip under the key + "_EditTreeVCO_ClipT"; selecting it selects the clip. It can be
    copied, not pasted into; it drags as "ClipT" (nothing in mouse-touch mode) and takes
    no drops.

    Message thread. The clip may go on any thread under the model lock: the row holds it
    by a weak reference and lets go of it when told. */
class ClipT : public ClipTBase
{
public:
    ClipT (Controller* controller, MessageClip* clip, LaneChoice clipKind);
    ~ClipT() override;

    MessageClip* getClip() const;
    /** Forgets the clip (a row whose clip is being deleted). */
    void releaseClip();

    Comp::Component* getVCOHost() const override;
    Comp::Component* getSelectionComponent() override;
    juce::String getVCOKeySuffix() override { return suffix; }
    void updateVCOKey() override;

    bool mightContainSubItems() override { return false; }
    void itemOpennessChanged (bool) override {}
    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemSelectionChanged (bool isNowSelected) override;
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }

    bool canCopy() override { return getClip() != nullptr; }
    bool canPaste() override { return false; }

    static constexpr const char* suffix = "_EditTreeVCO_ClipT";

private:
    void willBeDeleted (Comp::Component* component) override;

    juce::WeakReference<MessageClip> clip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipT)
};
