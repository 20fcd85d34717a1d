#pragma once

#include "ClipBG.h"

class TypeTagEditingLane;

/** The strip of a type-tag editing row: the clips of the enclosing clip lane, each showing
    the clip's values for the type tag; its grid has no time labels. Message thread. */
class TT_BG : public ClipBG
{
public:
    TT_BG (Controller* controller, GuiFactory* guiFactory, TypeTagEditingLane* lane, TimelineWindowController* windowController);
    ~TT_BG() override;

private:
    std::unique_ptr<TimelineBaseComponent> createComponent() override;

    TypeTagEditingLane* editingLane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TT_BG)
};
