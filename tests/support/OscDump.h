#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Whether a command-line tool is on the path. */
inline bool toolAvailable (const juce::String& name)
{
    juce::ChildProcess which;
    return which.start ("which " + name) && which.readAllProcessOutput().trim().isNotEmpty();
}

/** liblo's oscdump on a port, its output going to a temporary file. */
struct OscDump
{
    explicit OscDump (int p) : port (p)
    {
        const juce::StringArray command { "sh", "-c", "exec oscdump -L " + juce::String (port) + " > "
                                                          + log.getFile().getFullPathName().quoted ('\'') };
        started = process.start (command, 0);
    }

    ~OscDump() { process.kill(); }

    /** Calls send repeatedly (oscdump may still be binding) until the text shows up. */
    bool waitFor (const juce::String& text, const std::function<void()>& send)
    {
        const auto end = juce::Time::getMillisecondCounter() + 5000;

        while (juce::Time::getMillisecondCounter() < end)
        {
            send();
            juce::Thread::sleep (50); // oscdump runs in another process: nothing to wait on
            output = log.getFile().loadFileAsString();

            if (output.contains (text))
                return true;
        }

        return false;
    }

    int port;
    juce::TemporaryFile log;
    juce::ChildProcess process;
    bool started = false;
    juce::String output;
};
