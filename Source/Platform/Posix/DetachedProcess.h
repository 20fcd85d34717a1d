#pragma once

#include <juce_core/juce_core.h>

/** Starts a program detached from this one, with its arguments handed over as they are:
    no shell reads them, so no quote, "$" or backtick in a path is ever interpreted.
    The program is not waited for and leaves no zombie behind. Any thread. */
class DetachedProcess
{
public:
    /** The first argument names the program (searched in PATH). False when nothing could
        be started; a program that is not found ends its own detached process. */
    static bool launch (const juce::StringArray& arguments);

private:
    DetachedProcess() = delete;
};
