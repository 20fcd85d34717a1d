/*
 * Answers a manual update check with an asynchronous message box, so the caller goes on at once.
 */
#include "NullUpdateService.h"

#include <juce_gui_basics/juce_gui_basics.h>

void NullUpdateService::checkUpdateWithUi()
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, "Check for Updates",
                                            "Update checks are not available on this platform.");
}
