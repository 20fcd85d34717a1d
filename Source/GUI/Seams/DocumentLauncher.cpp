/*
 * Opens an existing file in the system's viewer through its file URL: a detached xdg-open takes it
 * on Linux and BSD, the framework's own launch elsewhere.
 */
#include "DocumentLauncher.h"

#include "Platform/Posix/DetachedProcess.h"

bool DocumentLauncher::open (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

   #if JUCE_LINUX || JUCE_BSD
    return DetachedProcess::launch ({ "xdg-open", juce::URL (file).toString (false) });
   #else
    return juce::URL (file).launchInDefaultBrowser();
   #endif
}

juce::File DocumentLauncher::getDefaultManualFile()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory()
               .getChildFile ("Qel - Manual.pdf");
}
