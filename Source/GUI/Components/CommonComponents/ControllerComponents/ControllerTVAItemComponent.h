#pragma once

#include "CTVA_VCO.h"
#include "Controller_AI_TV_Root.h"

#include "GUI/Components/CommonComponents/EditTreeBaseComponent.h"
#include "Patterns/Composite/Component.h"

class Address;
class ControllerME;
class ControllerTVA;

/** The row of one address strip: the tree of the address's instances, turned a quarter
    turn clockwise so that the instances stack along the strip once the window's own turn
    is applied. It keeps the strip 4 cells thick, and half a cell more (a whole cell with
    "mouseTouchSwitch" on) while the instance list needs its scroll bar, and keeps the
    list's scroll position in the strip state. The saved position is shown once the list
    is long enough for it; until then the list's layout does not overwrite it.

    Message thread. The address's and the controller's deletion (any thread, under the
    model lock) only makes the row let go; a height change of the strip state comes back
    to the row through its hop. */
class ControllerTVAItemComponent : public EditTreeBaseComponent,
                                   private Comp::Component::Listener,
                                   private juce::ScrollBar::Listener,
                                   private juce::ComponentListener,
                                   private CTVA_VCO::Listener
{
public:
    ControllerTVAItemComponent (Controller* controller, const juce::String& name, int rowStyle, ControllerTVA* item,
                                Address* address, ControllerME* controllerME);
    ~ControllerTVAItemComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** Brings the strip's thickness in line with the instance list. */
    void refresh() override;
    Comp::Component* getSelectionComponent() override;
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }

    juce::TreeView& getInstanceTree() noexcept { return *instanceTree; }
    Controller_AI_TV_Root& getInstanceRoot() noexcept { return *instanceRoot; }

protected:
    Comp::Component* getVCOHost() const override;

private:
    void updateHeight();
    /** Moves the list to the saved position once the list is long enough to be there. */
    void showSavedPosition();
    juce::ScrollBar* verticalBar() const;

    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    /** After the viewport's own reaction, which shows or hides the bar. */
    void componentMovedOrResized (juce::Component&, bool, bool) override { heightHop.set(); }
    void heightChanged (CTVA_VCO&) override { heightHop.set(); }
    void willBeDeleted (Comp::Component* component) override;
    void stopListening();

    std::unique_ptr<juce::TreeView> instanceTree;
    std::unique_ptr<Controller_AI_TV_Root> instanceRoot;
    juce::WeakReference<CTVA_VCO> stripState;
    juce::WeakReference<Address> address;
    juce::WeakReference<ControllerME> controllerME;
    juce::Component::SafePointer<juce::Component> listContent;
    ViewHop::Flag heightHop;
    bool listening = false;   // under the model lock
    bool positionShown = false;   // the list stands at the saved position; moves are the user's

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerTVAItemComponent)
};
