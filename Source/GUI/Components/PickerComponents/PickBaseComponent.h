#pragma once

#include "PickBase.h"

#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

namespace Comp { class Component; }

/** The row base of every pick tree. It paints its background by state (selected, under
    the mouse, plain) and outlines the row whose object is the selector's last selected
    one; a click that ends no drag toggles the item's selection.

    Made and deleted by the juce::TreeView on the message thread. The selector may tell it
    of a new last selected object on any thread: it hops (coalesced) and refreshes on the
    message thread. */
class PickBaseComponent : public juce::Component,
                          public Controller::Listener,
                          public Selector::Listener
{
public:
    PickBaseComponent (PickBase* item, Controller* controller);
    ~PickBaseComponent() override;

    /** The model object the row stands for; none here. */
    virtual Comp::Component* getModelComponent() { return nullptr; }
    /** After the last selected object changed: repaints; subclasses update their labels too. */
    virtual void refresh() { repaint(); }

    /** Any thread. */
    void lastSelectedChanged (Selectable*) override;

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override  { repaint(); }
    void mouseUp (const juce::MouseEvent& event) override;

    PickBase* getItem() const noexcept { return item; }

    static constexpr juce::uint32 selectedColour = XandrelColours::light, hoverColour = XandrelColours::hover,
                                  plainColour = XandrelColours::grey, lastSelectedOutline = XandrelColours::orangeRed;

protected:
    PickBase* item;
    Controller* controller;

private:
    ViewHop::Flag lastSelectedHop;

    JUCE_DECLARE_NON_COPYABLE (PickBaseComponent)
};
