#pragma once

#include "DocumentLauncher.h"
#include "NullUpdateService.h"
#include "UserPrompts.h"

#include <memory>

/** What the main window is given from outside: the user's answers, the update check, the
    document viewer and the folder of the settings files. Tests pass doubles and a folder of
    their own, so that they never touch the real home. */
struct ShellSeams
{
    std::unique_ptr<UserPrompts> prompts;
    std::unique_ptr<UpdateService> updates;
    std::unique_ptr<DocumentLauncher> launcher;
    juce::File settingsFolder;   ///< none: the properties file's own folder ("~/QEL_Settings")

    /** The framework's dialogs and viewer; no update library on this platform. */
    static ShellSeams standard()
    {
        ShellSeams seams;
        seams.prompts = std::make_unique<UserPrompts>();
        seams.updates = std::make_unique<NullUpdateService>();
        seams.launcher = std::make_unique<DocumentLauncher>();
        return seams;
    }
};
