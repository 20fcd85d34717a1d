/*
 * Ties a tree row to one clip by a weak reference and a listener registration, both changed under
 * the model lock. The tie ends by releaseClip, by the destructor or by willBeDeleted, whichever
 * comes first; after that getClip returns null.
 */
#include "ClipT.h"
#include "ClipTComponent.h"

#include "Model/TimelineLanes/MessageClip.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

ClipT::ClipT (Controller* c, MessageClip* m, LaneChoice kind)
    : ClipTBase (c, kind), clip (m)
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (m != nullptr)
            m->addListener (static_cast<Comp::Component::Listener*> (this));
    }

    // The key comes first, since the view state is kept in the clip under it.
    updateVCOKey();
    attachVCO();
}

ClipT::~ClipT()
{
    releaseClip();
}

MessageClip* ClipT::getClip() const
{
    return clip.get();
}

void ClipT::releaseClip()
{
    // A repeated call, such as the destructor's after a deletion, finds no clip and removes
    // nothing.
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (auto* m = clip.get())
        m->removeListener (static_cast<Comp::Component::Listener*> (this));

    clip = nullptr;
}

Comp::Component* ClipT::getVCOHost() const
{
    return clip.get();
}

Comp::Component* ClipT::getSelectionComponent()
{
    return clip.get();
}

void ClipT::updateVCOKey()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // The key is the clip's name; without a clip the former key stays.
    if (auto* m = clip.get())
        vcoKey = m->getName();
}

std::unique_ptr<juce::Component> ClipT::createItemComponent()
{
    return std::make_unique<ClipTComponent> (controller, getVCOKey(), clip.get(), clipKind, this);
}

void ClipT::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    // Deselecting a row leaves the Selector's clip as it is.
    if (isNowSelected)
        controller->getSelector().selectMessageClip (clip.get());
}

juce::var ClipT::getDragSourceDescription()
{
    // A void description keeps the TreeView from starting a drag.
    if (controller->isMouseTouchEnabled())
        return {};

    return "ClipT";
}

void ClipT::willBeDeleted (Comp::Component* component)
{
    // Under the model lock, on the deleting thread.
    if (component != nullptr && component == clip.get())
    {
        component->removeListener (static_cast<Comp::Component::Listener*> (this));
        clip = nullptr;
    }
}
