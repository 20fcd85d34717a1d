/*
 * Shows one location's texts in a row and follows its changes. Up to three listener lists are
 * joined in the constructor and left together in stopListening, which runs when the location is
 * deleted or when the row is destroyed, whichever comes first. The setting notices only set the
 * hop, and refresh then reads the texts under the model lock. Selection takes another path:
 * locationSelected hops to the message thread and updates the row's view state there.
 */
#include "LTComponent.h"
#include "LT.h"

#include "Program/Threading/ThreadChecks.h"

LTComponent::LTComponent (LT* treeItem, const juce::String& rowName, Location* shown, Controller* c)
    : EditTreeBaseComponent (c, rowName, 1, treeItem),
      location (shown),
      texts (*c, shown != nullptr ? shown->getLocationType() : 0),
      refreshHop (*c, [this] { refresh(); })
{
    QEL_ASSERT_MESSAGE_THREAD();
    self = this;
    const juce::ScopedLock modelLock (controller->getModelLock());

    if (shown != nullptr)
    {
        static_cast<Location*> (shown)->addListener (static_cast<Location::Listener*> (this));
        static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));

        // Host and port notices come from a list that only OSC locations have, so other kinds skip
        // this step.
        if (auto* osc = dynamic_cast<OscLocation*> (shown))
            osc->addListener (static_cast<OscLocation::Listener*> (this));

        // Set before the first refresh below, which would otherwise return before reading any
        // texts.
        listening = true;
    }

    texts.addTo (*this);
    refresh();
    attachVCO();
}

LTComponent::~LTComponent()
{
    refreshHop.cancel();
    stopFollowingModel ([this] { stopListening(); });
    // Invalidates the weak references to this row, so a selection update that is still posted
    // finds no row to work on.
    masterReference.clear();
}

void LTComponent::stopListening()
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);

    // The exchange lets the removal run once: after the location's deletion has called this, the
    // destructor's call returns here.
    if (! std::exchange (listening, false))
        return;

    if (auto* l = location.get())
    {
        if (auto* osc = dynamic_cast<OscLocation*> (l))
            osc->removeListener (static_cast<OscLocation::Listener*> (this));

        static_cast<Location*> (l)->removeListener (static_cast<Location::Listener*> (this));
        static_cast<Comp::Component*> (l)->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void LTComponent::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock.
    if (component == static_cast<Comp::Component*> (location.get()))
        stopListening();
}

void LTComponent::locationSelected (Location* selected)
{
    // Only the pointer is compared: it is never read.
    const auto* shown = static_cast<const void*> (selected);
    ViewHop::runOrPost (controller, self, [shown] (LTComponent& row)
    {
        // Without the null test, a row whose location is gone would light up whenever nothing is
        // selected, as null equals null.
        if (auto* v = row.vco.get())
            v->setSelected (shown != nullptr && shown == static_cast<const void*> (row.location.get()));
    });
}

//==============================================================================
void LTComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    repaint();

    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* l = location.get();

    // The flag is tested as well as the pointer, because the row may have let go while the weak
    // reference still answers.
    if (l == nullptr || ! listening)
        return;

    texts.read (*l);
}

void LTComponent::resized()
{
    texts.layout (getWidth());
}
