/*
 * Shows one lane's time strip in a tree row and keeps it in step with the transport. A value watch
 * carries the zoom to the strip's content, while a hop, a posted refresh or a zoom change each end
 * in syncViewPosition, which scrolls the strip. create() fixes the order of setup: construct the
 * row, plug in the strip, then attach the view state.
 */
#include "TimelineLaneTVItemLaneComponent.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineBase.h"
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineBaseComponent.h"
#include "GUI/ViewHop.h"
#include "Model/Model.h"

namespace
{
    GlobalTransport* transportOf (Controller* c)
    {
        auto* model = c != nullptr ? c->getModel() : nullptr;
        return model != nullptr ? model->getGlobalTransport() : nullptr;
    }

    // The parameter type fixes the path of the conversion: the component listener is reached by
    // way of the row's transport listener base.
    Comp::Component::Listener* asComponentListener (GlobalTransport::Listener* row) { return row; }
}

TimelineLaneTVItemLaneComponent::TimelineLaneTVItemLaneComponent (Controller* c, const juce::String& rowName,
                                                                  EditTreeBase* treeItem, Comp::Component* l,
                                                                  TimelineWindowController* timelineController)
    : EditTreeBaseComponent (c, rowName, 1, treeItem),
      GlobalTransport::Listener (transportOf (c)),
      TimelineWindowController::Listener (timelineController),
      link (l, *c, *asComponentListener (this), *this),
      viewPositionHop (*c, [this] { syncViewPosition(); })
{
    link.attach (rowName + "_TL_TV_A");
}

TimelineLaneTVItemLaneComponent::~TimelineLaneTVItemLaneComponent()
{
    // Every source of callbacks is shut off before the strip goes, because applyZoom and
    // syncViewPosition both reach into background.
    detachFromTransport();
    stopReceiving();
    viewPositionHop.cancel();
    zoomWatch.reset();
    background.reset();
}

std::unique_ptr<TimelineLaneTVItemLaneComponent> TimelineLaneTVItemLaneComponent::create (
    Controller* c, const juce::String& rowName, EditTreeBase* treeItem, Comp::Component* l,
    std::unique_ptr<TimelineBase> strip, TimelineWindowController* timelineController)
{
    auto row = std::make_unique<TimelineLaneTVItemLaneComponent> (c, rowName, treeItem, l, timelineController);
    row->setBackground (std::move (strip));
    row->attachVCO();
    return row;
}

void TimelineLaneTVItemLaneComponent::setBackground (std::unique_ptr<TimelineBase> strip)
{
    // The watch on the old strip's behalf ends first; with a null strip no new one is made.
    zoomWatch.reset();
    background = std::move (strip);

    if (background != nullptr)
    {
        if (auto* t = getTransport())
        {
            zoomWatch = std::make_unique<ModelValueWatch> (*controller, [this] { applyZoom(); });
            zoomWatch->watch (t->getZoomValue());
        }

        applyZoom();
        addAndMakeVisible (*background);
        resized();
    }

    // Posted for a null strip too, where syncViewPosition simply returns.
    ViewHop::post (*controller, this, {}, refreshKind);
}

void TimelineLaneTVItemLaneComponent::applyZoom()
{
    auto* t = getTransport();
    auto* content = background != nullptr ? background->getContent() : nullptr;

    if (t == nullptr || content == nullptr)
        return;

    // A new content width loses the strip's position.
    content->getZoomValue() = t->getZoomValue().getValue();
    syncViewPosition();
}

void TimelineLaneTVItemLaneComponent::resized()
{
    // The top pixel stays free: a row 40 high gives the strip y 1 and height 39.
    if (background != nullptr)
        background->setBounds (0, 1, getWidth(), getHeight() - 1);
}

void TimelineLaneTVItemLaneComponent::refresh()
{
    syncViewPosition();
}

void TimelineLaneTVItemLaneComponent::receiveChange (juce::var&, int code)
{
    if (code == refreshKind)
        refresh();
}

void TimelineLaneTVItemLaneComponent::syncViewPosition()
{
    auto* t = getTransport();

    if (controller->isLoading() || controller->getModel() == nullptr || t == nullptr || background == nullptr)
        return;

    auto& viewport = background->getViewport();
    // Only x follows the transport; the strip keeps its own y.
    viewport.setViewPosition (t->getViewPosition(), viewport.getViewPositionY());
}

void TimelineLaneTVItemLaneComponent::rowHeightChanged()
{
    ViewHop::post (*controller, this, {}, refreshKind);
}

void TimelineLaneTVItemLaneComponent::viewPositionChanged (int)
{
    // The position argument is dropped, since syncViewPosition reads the current one from the
    // transport when it runs.
    ViewHop::runOrPost (viewPositionHop);
}

void TimelineLaneTVItemLaneComponent::willBeDeleted (Comp::Component* component)
{
    // One callback reports both the transport and the lane, so the component is offered to both
    // sides.
    GlobalTransport::Listener::willBeDeleted (component);
    link.noticeDeletion (component);
}
