#pragma once

#include "UpdateService.h"

/** The update check where the update library does not exist: set-up and clean-up do
    nothing; a manual check says so. */
class NullUpdateService : public UpdateService
{
public:
    void setAutomaticCheckForUpdates (int) override {}
    void setAppcastUrl (const char*) override {}
    void setAppDetails (const std::wstring&, const std::wstring&, const std::wstring&) override {}
    void setCanShutdownCallback (int (*)()) override {}
    void setShutdownRequestCallback (void (*)()) override {}
    void setRegistryPath (const char*) override {}
    void setUpdateCheckInterval (int) override {}
    void init() override {}
    void checkUpdateWithUi() override;
    void cleanup() override {}
};
