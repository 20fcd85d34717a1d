#include "DocumentLauncher.h"

bool DocumentLauncher::open (const juce::File& file)
{
    return file.existsAsFile() && juce::URL (file).launchInDefaultBrowser();
}
