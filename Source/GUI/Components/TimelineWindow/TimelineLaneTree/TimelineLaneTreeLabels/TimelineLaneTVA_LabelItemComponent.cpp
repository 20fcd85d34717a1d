/*
 * Gives a label row its lane's view state and turns events from any thread into work on the
 * message thread. post() sends a kind through ViewHop, and receiveChange() acts on it by
 * repainting, changing the shared open state or calling updateForRecording, which concrete rows
 * can override.
 */
#include "TimelineLaneTVA_LabelItemComponent.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/ViewStateXml.h"
#include "GUI/ViewHop.h"
#include "Model/Model.h"

TimelineLaneTVA_LabelItemComponent::TimelineLaneTVA_LabelItemComponent (Controller* c, const juce::String& rowName,
                                                                        EditTreeBase* treeItem, Comp::Component* l,
                                                                        GlobalTransport* shownTransport)
    : EditTreeBaseComponent (c, rowName, 1, treeItem),
      GlobalTransport::Listener (shownTransport),
      lane (l),
      cellSize (cellSizeOf (c))
{
    // Covers both the search for the state and its filing on the lane. A row without a lane keeps
    // a null view state.
    const juce::ScopedLock modelLock (c->getModelLock());

    if (l != nullptr)
        viewState = &ViewStateXml::findOrCreate<TL_TVA_VCO> (*l, rowName + "_TL_TV_A", c);
}

TimelineLaneTVA_LabelItemComponent::~TimelineLaneTVA_LabelItemComponent()
{
    // The transport is silenced first, because its recordingStateChanged posts to the row.
    detachFromTransport();
    stopReceiving();
}

GlobalTransport* TimelineLaneTVA_LabelItemComponent::modelTransport (Controller* c)
{
    // Accepts a null controller and needs no row, so a derived class can call it while
    // initialising its bases.
    auto* model = c != nullptr ? c->getModel() : nullptr;
    return model != nullptr ? model->getGlobalTransport() : nullptr;
}

void TimelineLaneTVA_LabelItemComponent::post (int kind)
{
    ViewHop::post (*controller, this, {}, kind);
}

void TimelineLaneTVA_LabelItemComponent::receiveChange (juce::var&, int code)
{
    switch (code)
    {
        case repaintKind:    repaint(); break;
        case closeKind:      if (auto* v = vco.get()) v->setOpen (false); break;
        case openKind:       if (auto* v = vco.get()) v->setOpen (true); break;
        case recordingKind:  updateForRecording(); break;
        case reopenIfOpenKind:
            // A closed lane is left closed; only an open one has its rows made again.
            if (auto* v = vco.get(); v != nullptr && v->isOpen())
            {
                v->setOpen (false);
                v->setOpen (true);
            }
            break;
        default:             break;
    }
}

void TimelineLaneTVA_LabelItemComponent::willBeDeleted (Comp::Component* component)
{
    GlobalTransport::Listener::willBeDeleted (component);
}

void TimelineLaneTVA_LabelItemComponent::forgetViewState()
{
    viewState = nullptr;
}
