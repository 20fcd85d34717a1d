/*
 * Registers an item's two listeners with its lane and the lane's view state, and takes them off
 * again however the two sides end. attach makes the connection; after that either the destructor
 * undoes it, or noticeDeletion drops the lane's side at once and forgetViewState the rest in a
 * hop.
 */
#include "TimelineLaneLink.h"

#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "Program/Controller.h"

TimelineLaneLink::TimelineLaneLink (Comp::Component* l, Controller& c, Comp::Component::Listener& onLane,
                                    TL_TVA_VCO::Listener& onState, std::function<void()> whenLaneGone)
    : controller (c),
      laneIdentity (l),
      lane (l),
      laneListener (onLane),
      stateListener (onState),
      onLaneGone (std::move (whenLaneGone)),
      laneGone (c, [this] { forgetViewState(); })
{
}

TimelineLaneLink::~TimelineLaneLink()
{
    // The hop's callback uses this object, so it is cancelled before anything else is taken down.
    laneGone.cancel();
    const juce::ScopedLock modelLock (controller.getModelLock());

    // The flag tells whether noticeDeletion has already removed this listener.
    if (auto* l = lane.get(); l != nullptr && ! laneDeleted)
        l->removeListener (&laneListener);

    if (auto* state = viewState.get())
        state->removeListener (&stateListener);
}

TL_TVA_VCO* TimelineLaneLink::attach (const juce::String& key, const std::function<void (TL_TVA_VCO&)>& onCreated)
{
    const juce::ScopedLock modelLock (controller.getModelLock());
    auto* l = lane.get();

    if (l == nullptr)
        return nullptr;

    // Looked up before findOrCreate, after which a found state and a new one could not be told
    // apart.
    const bool found = dynamic_cast<TL_TVA_VCO*> (l->getVCO (key)) != nullptr;
    auto& state = ViewStateXml::findOrCreate<TL_TVA_VCO> (*l, key, &controller);

    // Setup runs before the state listener is added, so the starting values are not reported to
    // the item as changes.
    if (! found && onCreated)
        onCreated (state);

    viewState = &state;
    l->addListener (&laneListener);
    state.addListener (&stateListener);
    return &state;
}

bool TimelineLaneLink::noticeDeletion (Comp::Component* component)
{
    // The comparison comes first, so another component's deletion never sets the flag.
    if (component != laneIdentity || laneDeleted.exchange (true))
        return false;

    component->removeListener (&laneListener);
    laneGone.set();
    return true;
}

juce::String TimelineLaneLink::getLaneName() const
{
    auto* l = lane.get();
    return l != nullptr ? l->getIDValue().toString() : juce::String();
}

juce::var TimelineLaneLink::getDragDescription() const
{
    auto* l = lane.get();

    if (l == nullptr || controller.isMouseTouchEnabled())
        return {};

    return l->getIDValue().getValue();
}

void TimelineLaneLink::forgetViewState()
{
    if (auto* state = viewState.get())
        state->removeListener (&stateListener);

    // The item's own callback runs last, when the link no longer holds the view state.
    viewState = nullptr;

    if (onLaneGone)
        onLaneGone();
}
