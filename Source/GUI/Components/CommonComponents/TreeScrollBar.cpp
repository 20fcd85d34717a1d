#include "TreeScrollBar.h"

namespace TreeScrollBar
{
    void showTreeRange (juce::TreeView& tree, juce::ScrollBar& bar)
    {
        auto* viewed = tree.getViewport()->getViewedComponent();

        if (viewed == nullptr)
            return;

        const auto bounds = tree.getLocalArea (viewed, viewed->getLocalBounds());
        const int treeHeight = tree.getHeight();
        bar.setRangeLimits (0.0, (double) juce::jmax (bounds.getHeight(), treeHeight + 1));
        bar.setCurrentRange ((double) -bounds.getY(), (double) treeHeight, juce::dontSendNotification);
    }
}
