/*
 * Ties a clip lane to the ClipBGComponent that shows it, built in createComponent with the model's
 * global transport, or with none if there is no model.
 */
#include "ClipBG.h"

#include "ClipBGComponent.h"

#include "Model/Model.h"
#include "Program/Controller.h"

ClipBG::ClipBG (Controller* c, GuiFactory* f, ClipLane* l, TimelineWindowController* wc)
    : ClipBG (c, f, l, wc, true)
{
}

ClipBG::ClipBG (Controller* c, GuiFactory* f, ClipLane* l, TimelineWindowController* wc, bool showNow)
    : TimelineBase (c, wc), guiFactory (f), clipLane (l), windowController (wc)
{
    // During this constructor virtual calls reach ClipBG's own createComponent and not a
    // subclass's override, so a subclass with other content must pass false.
    if (showNow)
        showContent();
}

ClipBG::~ClipBG() = default;

ClipBGComponent* ClipBG::getClipContent() const
{
    return dynamic_cast<ClipBGComponent*> (getContent());
}

std::unique_ptr<TimelineBaseComponent> ClipBG::createComponent()
{
    auto* model = controller->getModel();
    auto content = std::make_unique<ClipBGComponent> (controller, guiFactory,
                                                      model != nullptr ? model->getGlobalTransport() : nullptr,
                                                      clipLane, windowController);
    content->createLaneComponents();
    return content;
}
