#pragma once

#include "GUI/Components/MappingEntitiesWindow/MappingEntityWindowBase.h"

#include "GUI/Components/CommonComponents/ControllerComponents/ControllerTVLabelRoot.h"
#include "GUI/Components/CommonComponents/ControllerComponents/ControllerTVRoot.h"
#include "GUI/ViewHop.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Program/Controller.h"

class GuiFactory;

/** The editor window of a controller entity (the "Global Editor"): its addresses as
    columns side by side, the label strip along the top over the strips of live
    controllers, and along the bottom the column scroll bar, the value mode ("Current" 0,
    "Offset" 1, written straight into the entity) and the visibility ("All", "Selected":
    the entity's "ShowAll").

    Both trees are turned a quarter turn counter-clockwise, so their rows appear as
    columns with each row's start at the bottom. Their viewports show no bars of their
    own; the window's scroll bar moves both and comes to rest at multiples of the step.

    Model callbacks (any thread) only set the coalescing refresh flag; the refresh closes
    and reopens both roots on the message thread while the entity is alive. */
class ControllerWindow : public MappingEntityWindowBase,
                         private Controller::Listener,
                         private ControllerME::Listener,
                         private juce::ComponentListener,
                         private juce::Button::Listener,
                         private juce::ScrollBar::Listener
{
public:
    ControllerWindow (Controller* controller, GuiFactory* guiFactory, ControllerME* entity);
    ~ControllerWindow() override;

    MappingEntity* getMappingEntity() const override;

    /** Where the scroll bar's start p comes to rest: p rounded, less its remainder by the
        step (none for a step below 1). */
    static int snappedScrollStart (double start, int step);
    /** The thickness of the bar and the button row, and the scroll step: the cell size
        with "mouseTouchSwitch" on, else half of it. */
    static int stepFor (int cellSize, bool touch) { return touch ? cellSize : cellSize / 2; }

    /** The children's bounds for a window of width by height; the trees' before their turn. */
    struct Layout
    {
        juce::Rectangle<int> labelTree, valueTree, scrollBar, valueLabel, current, offset,
                             visibilityLabel, all, selected;
    };
    static Layout layoutFor (int width, int height, int cellSize, int step);

    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::TreeView& getLabelTree() noexcept   { return labelTree; }
    juce::TreeView& getValueTree() noexcept   { return valueTree; }
    ControllerTVLabelRoot& getLabelRoot() noexcept { return labelRoot; }
    ControllerTVRoot& getValueRoot() noexcept { return valueRoot; }
    juce::ScrollBar& getScrollBar() noexcept  { return scrollBar; }
    juce::Button& getCurrentButton() noexcept { return currentButton; }
    juce::Button& getOffsetButton() noexcept  { return offsetButton; }
    juce::Button& getAllButton() noexcept     { return allButton; }
    juce::Button& getSelectedButton() noexcept { return selectedButton; }

private:
    void setValueMode (int mode);
    void refresh();
    /** Closes and reopens both roots and hands the mode to the new strips. */
    void rebuildStrips();
    int step() const;

    // Controller::Listener
    void typeTagStringRemoved (const juce::String&, const juce::Array<AddressInstance*>&) override { refreshHop.set(); }
    void typeTagRemoved (const juce::String&, const juce::Array<AddressInstance*>&) override       { refreshHop.set(); }
    void addressAdded (Address*) override                                                        { refreshHop.set(); }
    void addressRemoved (const juce::String&) override                                           { refreshHop.set(); }

    // ControllerME::Listener
    void addressesChanged() override       { refreshHop.set(); }
    void addressMoved (Address*, int) override { refreshHop.set(); }
    void showAllChanged() override         { refreshHop.set(); }
    void viewStateChanged (Address*) override { refreshHop.set(); }

    void componentMovedOrResized (juce::Component& content, bool wasMoved, bool wasResized) override;
    void buttonClicked (juce::Button* button) override;
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;

    juce::WeakReference<ControllerME> entity;
    GuiFactory* guiFactory;

    juce::Label valueLabel { {}, "Value:" };
    juce::TextButton currentButton { "Current" }, offsetButton { "Offset" };
    ControllerTVRoot valueRoot;
    juce::TreeView valueTree;
    ControllerTVLabelRoot labelRoot;
    juce::TreeView labelTree;
    juce::ScrollBar scrollBar { false };
    juce::TextButton allButton { "All" }, selectedButton { "Selected" };
    juce::Label visibilityLabel { {}, "Visibility:" };

    ViewHop::Flag refreshHop { *controller, [this] { refresh(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerWindow)
};
