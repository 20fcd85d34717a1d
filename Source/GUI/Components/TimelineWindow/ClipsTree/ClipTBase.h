#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"

#include "Model/ModelCodes.h"

/** The common base of the clips tree's root and rows: one clip kind (1 key values, 2
    interpolated values), rows spanning the tree's width and one cell high. Message thread. */
class ClipTBase : public EditTreeBase
{
public:
    ClipTBase (Controller* controller, LaneChoice clipKind);

    LaneChoice getClipKind() const noexcept { return clipKind; }

    int getItemWidth() const override { return -1; }
    bool menuAllowed() override { return true; }

protected:
    LaneChoice clipKind;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipTBase)
};
