#pragma once

#include <string>

/** The automatic update check, one operation per call the program makes of the update
    library, with its arguments as the library takes them. On Windows the library itself;
    elsewhere NullUpdateService. */
class UpdateService
{
public:
    virtual ~UpdateService() = default;

    virtual void setAutomaticCheckForUpdates (int state) = 0;
    virtual void setAppcastUrl (const char* utf8Url) = 0;
    virtual void setAppDetails (const std::wstring& companyName, const std::wstring& appName, const std::wstring& version) = 0;
    /** The library asks, on its own thread, whether the program may be shut down now. */
    virtual void setCanShutdownCallback (int (*callback)()) = 0;
    /** The library asks, on its own thread, for the program to quit. */
    virtual void setShutdownRequestCallback (void (*callback)()) = 0;
    virtual void setRegistryPath (const char* path) = 0;
    virtual void setUpdateCheckInterval (int seconds) = 0;
    virtual void init() = 0;
    /** The file panel's "Check for Updates...". */
    virtual void checkUpdateWithUi() = 0;
    /** When the main window goes. */
    virtual void cleanup() = 0;

    /** The start-up calls, in order, ending with init. */
    void setUpAutomaticCheck();

    /** The answers the program gives the library: it may always be shut down; a shutdown
        request is handed to the message thread, where the quit runs as the close button's. */
    static int canShutdown();
    static void requestShutdown();
};
