#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The vertical scroll bar of a juce::TreeView whose viewport shows none: it mirrors the
    tree's scroll position (its range follows the rows' height) and scrolls the tree when
    moved; the mouse wheel still scrolls the tree without a bar. Message thread; made
    after the tree and destroyed before it. */
class TreeScrollBar : public juce::ScrollBar,
                      private juce::ScrollBar::Listener,
                      private juce::ComponentListener
{
public:
    explicit TreeScrollBar (juce::TreeView& tree);
    ~TreeScrollBar() override;

    /** Mirrors the tree again, as after its layout. */
    void update();
    /** With a row height above 0 a move comes to rest at the whole row above it. */
    void setRowSnap (int rowHeight) noexcept { snap = rowHeight; }
    /** Where a bar moved to start comes to rest. */
    static int restingStart (double start, int rowHeight);

private:
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    juce::TreeView& tree;
    int snap = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreeScrollBar)
};
