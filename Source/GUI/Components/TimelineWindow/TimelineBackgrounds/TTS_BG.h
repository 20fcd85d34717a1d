#pragma once

#include "ClipBG.h"

class TtsEditingLane;
namespace Comp { class Component; }

/** The strip of a type-tag-string editing row: the clips of the enclosing clip lane, each
    showing the clip's values for the string. Message thread. */
class TTS_BG : public ClipBG
{
public:
    TTS_BG (Controller* controller, GuiFactory* guiFactory, TtsEditingLane* lane, TimelineWindowController* windowController);
    ~TTS_BG() override;

    /** The clip lane an editing lane lies in (its parents up), or null. */
    static ClipLane* enclosingClipLane (Comp::Component* editingLane);

private:
    std::unique_ptr<TimelineBaseComponent> createComponent() override;

    TtsEditingLane* editingLane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTS_BG)
};
