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
    auto* viewed = tree.getViewport()->getViewedComponent();

    if (viewed == nullptr)
        return;

    const auto bounds = tree.getLocalArea (viewed, viewed->getLocalBounds());
    const int treeHeight = tree.getHeight();
    setRangeLimits (0.0, (double) juce::jmax (bounds.getHeight(), treeHeight + 1));
    setCurrentRange ((double) -bounds.getY(), (double) treeHeight, juce::dontSendNotification);
}

int TreeScrollBar::restingStart (double start, int rowHeight)
{
    const int p = juce::roundToInt (start);
    return rowHeight > 0 ? p - p % rowHeight : p;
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

    const int rest = restingStart (newRangeStart, snap);

    if (viewport->getViewPositionY() != rest)
        viewport->setViewPosition (viewport->getViewPositionX(), rest);

    if (rest != juce::roundToInt (newRangeStart))
        setCurrentRangeStart (rest);
}

void TreeScrollBar::componentMovedOrResized (juce::Component& component, bool, bool)
{
    if (&component == tree.getViewport()->getViewedComponent())
        update();
}
