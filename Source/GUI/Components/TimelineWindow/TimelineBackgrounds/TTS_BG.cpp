/*
 * Builds the strip of a type-tag-string editing row from the clip lane around it. The search up
 * the parents runs before the base is constructed, and createComponent then gives the grid both
 * the clip lane and the editing lane.
 */
#include "TTS_BG.h"

#include "TTS_BGComponent.h"

#include "Model/Model.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Program/Controller.h"

ClipLane* TTS_BG::enclosingClipLane (Comp::Component* editingLane)
{
    // Starts at the lane itself and returns the nearest clip lane; a null argument skips the loop
    // and gives null.
    for (auto* up = editingLane; up != nullptr; up = up->getParent())
        if (auto* lane = dynamic_cast<ClipLane*> (up))
            return lane;

    return nullptr;
}

TTS_BG::TTS_BG (Controller* c, GuiFactory* f, TtsEditingLane* lane, TimelineWindowController* wc)
    : ClipBG (c, f, enclosingClipLane (lane), wc, false), editingLane (lane)
{
    showContent();
}

TTS_BG::~TTS_BG() = default;

std::unique_ptr<TimelineBaseComponent> TTS_BG::createComponent()
{
    auto* model = controller->getModel();
    auto content = std::make_unique<TTS_BGComponent> (controller, guiFactory,
                                                      model != nullptr ? model->getGlobalTransport() : nullptr, clipLane,
                                                      editingLane, windowController);
    // Needs the finished object: the lane factories are virtual, and a base constructor would not
    // reach their overrides.
    content->createLaneComponents();
    return content;
}
