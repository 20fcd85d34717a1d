/*
 * Shows an address's instances in a rotated tree view and links that view to the strip state.
 * Layout changes of the list and height changes of the state set heightHop, which leads through
 * refresh() to updateHeight(); that restores the scroll position and then sets the strip's height.
 * User scrolling goes back into the state through scrollBarMoved(), but only while positionShown
 * is true. Model listeners are added and removed under the model lock, with listening as the
 * record of whether they are in place.
 */
#include "ControllerTVAItemComponent.h"
#include "ControllerTVA.h"
#include "ControllerTVItem.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Model/Address.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    /** Whether the list is longer than its view: a shorter one sits at 0 by layout, which
        says nothing of where the user left the list. */
    bool listScrolls (const juce::ScrollBar& bar)
    {
        return bar.getRangeLimit().getLength() > bar.getCurrentRangeSize();
    }
}

ControllerTVAItemComponent::ControllerTVAItemComponent (Controller* c, const juce::String& rowName, int rowStyle,
                                                        ControllerTVA* treeItem, Address* shown, ControllerME* entity)
    : EditTreeBaseComponent (c, rowName, rowStyle, treeItem),
      instanceTree (std::make_unique<juce::TreeView>()),
      instanceRoot (std::make_unique<Controller_AI_TV_Root> (entity, shown, c)),
      address (shown),
      controllerME (entity),
      heightHop (*c, [this] { refresh(); })
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (shown != nullptr)
            static_cast<Comp::Component*> (shown)->addListener (static_cast<Comp::Component::Listener*> (this));

        if (entity != nullptr)
            static_cast<Comp::Component*> (entity)->addListener (static_cast<Comp::Component::Listener*> (this));

        listening = true;
    }

    auto* viewport = instanceTree->getViewport();
    viewport->setScrollBarsShown (true, false, true, false);
    addAndMakeVisible (*instanceTree);
    instanceTree->setIndentSize (0);
    instanceTree->setOpenCloseButtonsVisible (false);
    instanceTree->setRootItem (instanceRoot.get());
    instanceTree->setRootItemVisible (false);
    viewport->getVerticalScrollBar().addListener (this);
    viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    // The content belongs to the viewport, so it is held by a safe pointer and checked again
    // before the listener is removed.
    listContent = viewport->getViewedComponent();

    if (auto* content = listContent.getComponent())
        content->addComponentListener (this);

    stripState = ControllerTVItem::findOrMakeStripState (shown, entity, c);

    if (auto* held = stripState.get())
        held->addListener (this);
}

ControllerTVAItemComponent::~ControllerTVAItemComponent()
{
    // The hop's callback uses this row, so it is cancelled before the tree and its bar are taken
    // down.
    heightHop.cancel();
    stopFollowingModel ([this] { stopListening(); });

    auto* bar = verticalBar();

    if (auto* held = stripState.get())
    {
        held->removeListener (this);

        // A list that never reached its saved position, or no longer scrolls, stands at a place
        // the user did not choose, so the stored value is kept.
        if (bar != nullptr && positionShown && listScrolls (*bar))
            held->setScrollPosition ((int) bar->getCurrentRangeStart());
    }

    if (bar != nullptr)
        bar->removeListener (this);

    if (auto* content = listContent.getComponent())
        content->removeComponentListener (this);

    // The tree view does not own its root item, so it must let go of the root before the root is
    // deleted.
    instanceTree->setRootItem (nullptr);
    instanceRoot.reset();
    instanceTree.reset();
}

void ControllerTVAItemComponent::stopListening()
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);

    // Makes a second call harmless, as when a deletion has already ended the listening and the
    // destructor asks again.
    if (! std::exchange (listening, false))
        return;

    if (auto* a = address.get())
        static_cast<Comp::Component*> (a)->removeListener (static_cast<Comp::Component::Listener*> (this));

    if (auto* entity = controllerME.get())
        static_cast<Comp::Component*> (entity)->removeListener (static_cast<Comp::Component::Listener*> (this));
}

void ControllerTVAItemComponent::willBeDeleted (Comp::Component* component)
{
    // Deletions run under the model lock; the strip state goes with the address.
    if (component == static_cast<Comp::Component*> (address.get()))
        if (auto* held = stripState.get())
            held->removeListener (this);

    if (component == static_cast<Comp::Component*> (address.get())
        || component == static_cast<Comp::Component*> (controllerME.get()))
        stopListening();
}

Comp::Component* ControllerTVAItemComponent::getVCOHost() const
{
    return address.get();
}

Comp::Component* ControllerTVAItemComponent::getSelectionComponent()
{
    return address.get();
}

juce::ScrollBar* ControllerTVAItemComponent::verticalBar() const
{
    auto* viewport = instanceTree != nullptr ? instanceTree->getViewport() : nullptr;
    return viewport != nullptr ? &viewport->getVerticalScrollBar() : nullptr;
}

//==============================================================================
void ControllerTVAItemComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (XandrelColours::clearWhite));
}

void ControllerTVAItemComponent::resized()
{
    const int c = cellSizeOf (controller);
    const int w = getWidth();
    const int h = getHeight();

    instanceTree->setTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi));
    // A quarter turn takes (x, y) to (-y, x), so the tree starts above the row and swings into it.
    // With a width of 300 and a cell of 20, the bounds (0, -280, h, 280) end up 280 wide and h
    // high, leaving one cell free at the right.
    instanceTree->setBounds (0, -(w - c), h, w - c);

    // Until the position is shown again, bar movements caused by the new layout are not stored.
    positionShown = false;
    updateHeight();
}

void ControllerTVAItemComponent::showSavedPosition()
{
    auto* bar = verticalBar();

    if (bar == nullptr || stripState == nullptr || positionShown)
        return;

    const auto length = bar->getCurrentRangeSize();
    bar->setCurrentRange ((double) stripState->getScrollPosition(), juce::jmax (0.0, length));
    // A list that is still too short leaves this false, so a later call tries again. With 120
    // saved and nothing to scroll, the bar stays at 0 and the 120 is kept.
    positionShown = listScrolls (*bar);
}

void ControllerTVAItemComponent::refresh()
{
    updateHeight();
}

void ControllerTVAItemComponent::updateHeight()
{
    auto* bar = verticalBar();

    if (bar == nullptr)
        return;

    showSavedPosition();
    const int c = cellSizeOf (controller);
    // At cell size 20 the strip is 80 thick, 90 with the bar showing, or 100 with the touch switch
    // on.
    int h = 4 * c;

    if (bar->isVisible())
        h += touchSwitchOn (controller) ? c : c / 2;

    // The comparison ends the cycle: a height change returns through heightHop to this method,
    // which then finds the height already right.
    if (auto* held = stripState.get(); held != nullptr && held->getHeight() != h)
        held->setHeight (h);

    repaint();
}

void ControllerTVAItemComponent::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (address == nullptr || bar == nullptr || ! positionShown || ! listScrolls (*bar))
        return;

    if (auto* held = stripState.get())
        held->setScrollPosition ((int) newRangeStart);
}
