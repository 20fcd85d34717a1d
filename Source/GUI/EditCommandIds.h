#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's own edit command ids, beside the framework's standard ones. The
    application's key mappings, the edit menu and the edit trees share them: a key the
    application maps reaches the selected tree item, the first command target, under the
    same id. */
namespace EditCommandIds
{
    enum : juce::CommandID
    {
        duplicate          = 0x1010,
        split              = 0x1011,
        deleteSelectionSet = 0x200050
    };
}
