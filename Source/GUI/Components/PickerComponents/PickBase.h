#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
namespace Comp { class Component; }

/** The item base of every pick tree: it may hold sub-items (which subclasses make when it
    opens), its row takes the tree's width and one cell of height, and each subclass makes
    its own row. Message thread. */
class PickBase : public juce::TreeViewItem
{
public:
    explicit PickBase (Controller* controller);

    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return "PickBase"; }
    void itemOpennessChanged (bool) override {}
    int getItemWidth() const override { return -1; }
    /** The "cellSize" setting, read on every call. */
    int getItemHeight() const override;
    bool canBeSelected() const override { return true; }
    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }

    Controller* getController() const noexcept { return controller; }

    /** A picker's tree: single selection, a hidden root, one cell per scroll step both
        ways, no horizontal scroll bar and a vertical one that stays shown. */
    static void setUpPickTree (juce::TreeView& tree, int cellSize);
    /** Whether a picked object can be used: it exists and neither it nor an owner is
        marked deleted (an undo step holds it). Under the model lock. */
    static bool isLive (const Comp::Component* object);
    /** The height of a picker's buttons: one cell with the touch switch on, else half. */
    static int pickButtonHeight (const Controller* controller);

protected:
    Controller* controller;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickBase)
};
