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

    /** Sets any bar to show the tree's content: limits 0 … max (content height, tree
        height + 1), the visible part as its range, without notifying. */
    static void showTreeRange (juce::TreeView& tree, juce::ScrollBar& bar);
    /** For a window that keeps its own bar beside a tree (either orientation): the bar
        mirrors the tree's content, read from the content's own position (the viewport
        learns of a move after its listeners). */
    static void mirror (juce::ScrollBar& bar, juce::TreeView& tree);
    /** Scrolls the tree to where the bar's start comes to rest and moves the bar there too. */
    static void scrollToRest (juce::ScrollBar& bar, juce::TreeView& tree, double start, int step);
    /** Where a start comes to rest: at a whole step above it. */
    static int restingStart (double start, int step);

private:
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    juce::TreeView& tree;
    int snap = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreeScrollBar)
};
