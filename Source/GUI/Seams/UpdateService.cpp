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
    // Called on the update library's thread. Not a view's hop: the controller's GUI queue
    // is cleared by a load and no longer drained once a shutdown begins, so the request
    // goes through the framework's own queue.
    juce::MessageManager::callAsync ([]
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });
}
