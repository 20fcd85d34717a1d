/*
 * Builds the strip of a type-tag editing row, using the same parent search as the type-tag-string
 * strip to find the clip lane. The grid is created first, then its lanes, then its labels are
 * switched off.
 */
#include "TT_BG.h"

#include "TTS_BG.h"
#include "TT_BGComponent.h"

#include "Model/Model.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Program/Controller.h"

TT_BG::TT_BG (Controller* c, GuiFactory* f, TypeTagEditingLane* lane, TimelineWindowController* wc)
    : ClipBG (c, f, TTS_BG::enclosingClipLane (lane), wc, false), editingLane (lane)
{
    // Runs once editingLane is set, because the virtual createComponent reads it.
    showContent();
}

TT_BG::~TT_BG() = default;

std::unique_ptr<TimelineBaseComponent> TT_BG::createComponent()
{
    auto* model = controller->getModel();
    auto content = std::make_unique<TT_BGComponent> (controller, guiFactory,
                                                     model != nullptr ? model->getGlobalTransport() : nullptr, clipLane,
                                                     editingLane, windowController);
    content->createLaneComponents();
    content->hideLabels();
    return content;
}
