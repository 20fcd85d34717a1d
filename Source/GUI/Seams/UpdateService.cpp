#include "UpdateService.h"

#include <juce_events/juce_events.h>

void UpdateService::setUpAutomaticCheck()
{
    setAutomaticCheckForUpdates (1);
    setAppcastUrl ("https://orvane.example/qel/appcast.xml");
    setAppDetails (L"Orvane", L"QEL", L"" QEL_VERSION_STRING);
    setCanShutdownCallback (&UpdateService::canShutdown);
    setShutdownRequestCallback (&UpdateService::requestShutdown);
    setRegistryPath ("Software\\Halvorine\\Updates");
    setUpdateCheckInterval (3600);
    init();
}

int UpdateService::canShutdown()
{
    return 1;
}

void UpdateService::requestShutdown()
{
    juce::MessageManager::callAsync ([]
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });
}
