/*
 * Shows the name of the message clip in a clip keyframe and opens a modal dialog to pick another.
 * The keyframe is held through a weak reference to its base class, so each use casts it back and
 * copes with null. The row listens to the keyframe to detach when it is deleted, and the picker
 * works on the keyframe directly.
 */
#include "PickClipPropertyComponent.h"

#include "GUI/Components/PickerComponents/MessageClipPicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/Model.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"

PickClipPropertyComponent::PickClipPropertyComponent (const juce::String& name, ClipKeyframe* k, Controller* c)
    : PickPropertyComponentBase (name, c, "Name: ", standard),
      keyframe (k)
{
    if (k != nullptr)
        k->addListener (this);

    refreshValueLabel();
}

PickClipPropertyComponent::~PickClipPropertyComponent()
{
    // Models are deleted under the model lock: the object cannot go while it is read.
    const juce::ScopedLock sl (controller->getModelLock());
    if (auto* k = keyframe.get())
        k->removeListener (this);
}

void PickClipPropertyComponent::keyframeWillBeDeleted (KeyframeBase* k)
{
    // Must happen during this callback, as the keyframe cannot be reached once it is gone.
    k->removeListener (this);
}

void PickClipPropertyComponent::refreshValueLabel()
{
    // Covers the whole chain from keyframe to clip to name, so none of them can be deleted halfway
    // through.
    const juce::ScopedLock sl (controller->getModelLock());
    auto* clipKeyframe = dynamic_cast<ClipKeyframe*> (keyframe.get());
    auto* clip = clipKeyframe != nullptr ? clipKeyframe->getMessageClip() : nullptr;
    showNameOf (clip, "-");
}

void PickClipPropertyComponent::buttonClicked (juce::Button*)
{
    auto* clipKeyframe = dynamic_cast<ClipKeyframe*> (keyframe.get());
    auto* model = controller->getModel();

    // Without a keyframe there is nothing to assign a clip to, and without a model there is no
    // transport to ask, so the click does nothing.
    if (clipKeyframe == nullptr || model == nullptr)
        return;

    const auto* transport = model->getGlobalTransport();
    // The transport's lane choice is passed on to the picker; a model without a transport gives 1.
    const auto laneChoice = transport != nullptr ? transport->getLaneChoice() : 1;
    PickerDialog::open ("Pick Clip", std::make_unique<MessageClipPicker> (controller, clipKeyframe, laneChoice),
                        PickerDialog::Style::modalLoop);
}
