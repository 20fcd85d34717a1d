#include "TreeScrollBar.h"

TreeScrollBar::TreeScrollBar (juce::TreeView& t) : juce::ScrollBar (true), tree (t)
{
    auto* viewport = tree.getViewport();
    viewport->setScrollBarsShown (false, false, true, false);

    if (auto* viewed = viewport->getViewedComponent())
        viewed->addComponentListener (this);

    setAutoHide (false);
    addListener (this);
}

TreeScrollBar::~TreeScrollBar()
{
    removeListener (this);

    if (auto* viewed = tree.getViewport()->getViewedComponent())
        viewed->removeComponentListener (this);
}

void TreeScrollBar::update()
{
    showTreeRange (tree, *this);
}

void TreeScrollBar::showTreeRange (juce::TreeView& tree, juce::ScrollBar& bar)
{
    auto* viewed = tree.getViewport()->getViewedComponent();

    if (viewed == nullptr)
        return;

    const auto bounds = tree.getLocalArea (viewed, viewed->getLocalBounds());
    const int treeHeight = tree.getHeight();
    bar.setRangeLimits (0.0, (double) juce::jmax (bounds.getHeight(), treeHeight + 1));
    bar.setCurrentRange ((double) -bounds.getY(), (double) treeHeight, juce::dontSendNotification);
}

void TreeScrollBar::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != this)
        return;

    auto* viewport = tree.getViewport();

    if (snap <= 0)
    {
        viewport->setViewPosition (viewport->getViewPositionX(), (int) newRangeStart);
        return;
    }

    scrollToRest (*this, tree, newRangeStart, snap);
}

void TreeScrollBar::componentMovedOrResized (juce::Component& component, bool, bool)
{
    if (&component == tree.getViewport()->getViewedComponent())
        update();
}

void TreeScrollBar::mirror (juce::ScrollBar& bar, juce::TreeView& tree)
{
    auto* content = tree.getViewport()->getViewedComponent();
    const int contentHeight = content != nullptr ? content->getHeight() : 0;
    const int viewY = content != nullptr ? -content->getY() : 0;
    const int treeHeight = tree.getHeight();

    bar.setRangeLimits (0.0, (double) juce::jmax (contentHeight, treeHeight + 1), juce::dontSendNotification);
    bar.setCurrentRange ((double) viewY, (double) treeHeight, juce::dontSendNotification);
}

int TreeScrollBar::restingStart (double start, int step)
{
    const int p = juce::roundToInt (start);
    return step > 0 ? p - p % step : p;
}

void TreeScrollBar::scrollToRest (juce::ScrollBar& bar, juce::TreeView& tree, double start, int step)
{
    const int rest = restingStart (start, step);
    auto* viewport = tree.getViewport();

    if (viewport->getViewPositionY() != rest)
        viewport->setViewPosition (viewport->getViewPositionX(), rest);

    if (rest != juce::roundToInt (start))
        bar.setCurrentRangeStart (rest);
}
