/*
 * Builds the strip that shows the state lane. The constructor's showContent leads to
 * createComponent, which hands the model's transport, or null without a model, to a new grid
 * component.
 */
#include "StateTimelineBG.h"

#include "StateTimelineBGComponent.h"

#include "Model/Model.h"
#include "Program/Controller.h"

StateTimelineBG::StateTimelineBG (Controller* c, GuiFactory* f, StateTimelineLane* l, TimelineWindowController* wc)
    : TimelineBase (c, wc), guiFactory (f), lane (l), windowController (wc)
{
    // Called here, not in the base constructor: createComponent is virtual and reads the members
    // set above.
    showContent();
}

StateTimelineBG::~StateTimelineBG() = default;

StateTimelineBGComponent* StateTimelineBG::getStateContent() const
{
    return dynamic_cast<StateTimelineBGComponent*> (getContent());
}

std::unique_ptr<TimelineBaseComponent> StateTimelineBG::createComponent()
{
    auto* model = controller->getModel();
    return std::make_unique<StateTimelineBGComponent> (controller, model != nullptr ? model->getGlobalTransport() : nullptr,
                                                       guiFactory, lane, windowController);
}
