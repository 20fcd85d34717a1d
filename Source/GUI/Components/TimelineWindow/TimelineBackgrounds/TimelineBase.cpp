/*
 * Hosts one content component in a viewport and tells it the visible size through Values, from
 * which the content works out its own bounds.
 */
#include "TimelineBase.h"

#include "TimelineBaseComponent.h"

TimelineBase::TimelineBase (Controller* c, TimelineWindowController* wc)
    : TimelineWindowController::Listener (wc), controller (c)
{
    viewport.setScrollBarsShown (false, false);
    addAndMakeVisible (viewport);
    setBufferedToImage (true);
}

TimelineBase::~TimelineBase()
{
    // Deletes the content now, before the viewport and other members go.
    viewport.setViewedComponent (nullptr);
}

void TimelineBase::showContent()
{
    // Ownership passes to the viewport, which deletes the content when it is replaced or cleared;
    // the raw pointer is for access.
    content = createComponent().release();
    viewport.setViewedComponent (content, true);
}

void TimelineBase::resized()
{
    viewport.setBounds (getLocalBounds());

    if (content != nullptr)
    {
        content->getViewWidthValue() = getWidth();
        content->getViewHeightValue() = getHeight();
    }
}
