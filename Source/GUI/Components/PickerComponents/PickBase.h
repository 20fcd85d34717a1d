#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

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

protected:
    Controller* controller;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickBase)
};
