#pragma once

#include "../MappingEntityWindowBase.h"

#include "GUI/ViewHop.h"
#include "Model/MappingEntities/RouterME.h"
#include "Operations/Commands/AssignLocation.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class GuiFactory;
class LocationPicker;
class LocationPickRoot;
class TitlePropertyComponent;

/** The editor window of a router: its source locations and its destination locations
    side by side, each a list with its own scroll bar, "Add..." (the location picker,
    which assigns the pick as one step) and "Remove" (one undoable step).

    Router notices arrive on any thread and only set a coalescing flag, whose work
    rebuilds both lists on the message thread. The picker opens without a modal loop:
    its answer is handled only while this window and its router still exist. */
class RouterWindow : public MappingEntityWindowBase,
                     private RouterME::Listener,
                     private Comp::Component::Listener,
                     private juce::Button::Listener,
                     private juce::ScrollBar::Listener,
                     private juce::ComponentListener
{
public:
    enum Side { sourceSide = 0, destinationSide = 1 };

    RouterWindow (Controller* controller, GuiFactory* guiFactory, RouterME* router);
    ~RouterWindow() override;

    MappingEntity* getMappingEntity() const override;
    void resized() override;

    /** The children's bounds for a window of that size, per side. */
    struct Layout
    {
        juce::Rectangle<int> title[2], list[2], bar[2], add[2], remove[2];
    };
    /** Bars and buttons are a cell thick with the touch setting on, else half a cell. */
    static Layout layoutFor (int width, int height, int cell, bool touch);
    /** Where a list scrolled to start comes to rest: at a whole row above it. */
    static int restingStart (double start, int cell);

    juce::TreeView& getList (Side side) noexcept          { return sideOf (side).list; }
    juce::ScrollBar& getScrollBar (Side side) noexcept    { return sideOf (side).bar; }
    juce::TextButton& getAddButton (Side side) noexcept   { return sideOf (side).add; }
    juce::TextButton& getRemoveButton (Side side) noexcept { return sideOf (side).remove; }
    /** The picker last opened, kept until the next one opens or the window goes. */
    LocationPicker* getPicker() const noexcept            { return picker.get(); }
    /** The locations a list shows, in order. */
    juce::Array<Location*> getShownLocations (Side side);

private:
    struct SideView
    {
        SideView (AssignLocation::PickDirection direction, const juce::String& heading, const juce::String& pickTitle);

        const AssignLocation::PickDirection direction;
        const juce::String heading, pickTitle;
        std::unique_ptr<LocationPickRoot> root;
        juce::TreeView list;
        juce::ScrollBar bar { true };
        juce::TextButton add { "Add..." }, remove { "Remove" };
        std::unique_ptr<TitlePropertyComponent> title;
    };

    SideView& sideOf (Side side) noexcept { return side == sourceSide ? sources : destinations; }
    void setUpSide (SideView& side, GuiFactory* guiFactory, Comp::Component* locations);
    void rebuild (SideView& side);
    void rebuildBoth();
    void openPicker (SideView& side);
    void pickerClosed (SideView& side, const juce::WeakReference<RouterME>& pickedFor);
    void removeSelected (SideView& side);
    void updateScrollBar (SideView& side);
    void stopListening (RouterME& r);

    // RouterME::Listener (any thread)
    void sourceLocationAdded (Location*) override          { listsChanged.set(); }
    void sourceLocationRemoved (Location*) override        { listsChanged.set(); }
    void sourceLocationsChanged() override                 { listsChanged.set(); }
    void sourceLocationMoved (Location*, int) override     { listsChanged.set(); }
    void destinationLocationAdded (Location*) override     { listsChanged.set(); }
    void destinationLocationRemoved (Location*) override   { listsChanged.set(); }
    void destinationLocationsChanged() override            { listsChanged.set(); }
    void destinationLocationMoved (Location*, int) override { listsChanged.set(); }

    // Comp::Component::Listener (any thread, under the model lock)
    void willBeDeleted (Comp::Component* component) override;

    void buttonClicked (juce::Button* button) override;
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    /** Read and written under the model lock. */
    juce::WeakReference<RouterME> router;
    SideView sources, destinations;
    std::unique_ptr<LocationPicker> picker;
    ViewHop::Flag listsChanged { *controller, [this] { rebuildBoth(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RouterWindow)
};
