#include "StateTimelineBG.h"

#include "TimelineBaseComponent.h"

#include "Model/Model.h"
#include "Program/Controller.h"

StateTimelineBG::StateTimelineBG (Controller* c, TimelineWindowController* wc)
    : TimelineBase (c, wc), windowController (wc)
{
    showContent();
}

StateTimelineBG::~StateTimelineBG() = default;

std::unique_ptr<TimelineBaseComponent> StateTimelineBG::createComponent()
{
    auto* model = controller->getModel();
    return std::make_unique<TimelineBaseComponent> (controller, model != nullptr ? model->getGlobalTransport() : nullptr,
                                                    windowController);
}
