#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

/** Skips the test unless it runs in the private network namespace of run-in-netns.sh. */
#define QEL_REQUIRE_NETNS() \
    if (juce::SystemStats::getEnvironmentVariable ("QEL_NETNS", {}) != "1") \
        GTEST_SKIP() << "needs a private network namespace (run-in-netns.sh: unshare -n needs root)"

/** A peer program whose output is read line by line. */
class PeerProcess
{
public:
    bool start (const juce::StringArray& command)
    {
        return process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    }

    /** Reads one line; false at the end of the output. Blocks until a line comes, so the
        peer must end on its own (every peer script has a time limit). */
    bool readLine (juce::String& line)
    {
        juce::MemoryOutputStream text;
        char c = 0;

        for (;;)
        {
            if (process.readProcessOutput (&c, 1) != 1)
            {
                line = text.toString();
                return line.isNotEmpty();
            }

            if (c == '\n')
                break;

            text.writeByte (c);
        }

        line = text.toString();
        return true;
    }

    /** Reads until a line equals expected; false when the output ends first. */
    bool waitForLine (const juce::String& expected)
    {
        juce::String line;
        while (readLine (line))
            if (line.trim() == expected)
                return true;

        return false;
    }

    juce::StringArray readAllLines()
    {
        juce::StringArray lines;
        juce::String line;
        while (readLine (line))
            lines.add (line);

        return lines;
    }

    bool waitForExit (int timeoutMs = 5000) { return process.waitForProcessToFinish (timeoutMs); }
    void kill()                            { process.kill(); }

private:
    juce::ChildProcess process;
};

/** Where the npm sACN peer is installed, or empty when it is not. */
inline juce::File npmPeerFolder()
{
    const juce::File folder (juce::SystemStats::getEnvironmentVariable ("QEL_SACN_PEERS_DIR", {}));
    return folder.getChildFile ("node_modules/sacn/package.json").existsAsFile() ? folder : juce::File();
}

inline juce::File peerScript (const char* name)
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("QEL_SACN_PEER_SCRIPTS", {})).getChildFile (name);
}

/** node with the npm peer on its module path, running one of the peer scripts. */
inline juce::StringArray nodeCommand (const char* script, const juce::StringArray& args)
{
    juce::StringArray command { "/usr/bin/env", "NODE_PATH=" + npmPeerFolder().getChildFile ("node_modules").getFullPathName(),
                                "node", peerScript (script).getFullPathName() };
    command.addArray (args);
    return command;
}

#define QEL_REQUIRE_NPM_PEER() \
    if (npmPeerFolder() == juce::File()) \
        GTEST_SKIP() << "the npm sacn peer could not be installed (see the SacnPeersSetup test's output)"
