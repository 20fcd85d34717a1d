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

/** olad with its E1.31 plugin on the namespace's veth address, for one test suite. */
struct OlaFixture : ::testing::Test
{
    static inline juce::String pid;
    static inline juce::String skipReason;
    static inline juce::File folder;

    static juce::String run (const juce::StringArray& command)
    {
        juce::ChildProcess process;
        if (! process.start (command))
            return "(not started)";

        auto output = process.readAllProcessOutput();
        process.waitForProcessToFinish (5000);
        return output;
    }

    static void SetUpTestSuite()
    {
        const auto ip = juce::SystemStats::getEnvironmentVariable ("QEL_NETNS_PEER_IP", {});

        if (juce::SystemStats::getEnvironmentVariable ("QEL_NETNS", {}) != "1")
            skipReason = "needs a private network namespace";
        else if (ip.isEmpty())
            skipReason = "the namespace has no veth pair for OLA (it refuses loopback)";
        else if (! juce::File ("/usr/bin/olad").existsAsFile())
            skipReason = "OLA is not installed (Debian package ola)";

        if (skipReason.isNotEmpty())
            return;

        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("qel-olad-" + juce::String (juce::Random().nextInt64()));
        pid = run ({ peerScript ("../start-olad.sh").getFullPathName(), folder.getFullPathName(), ip }).trim();

        if (pid.getIntValue() <= 0)
        {
            skipReason = "olad did not start: " + folder.getChildFile ("olad.log").loadFileAsString().getLastCharacters (500);
            return;
        }

        // E1.31 input port 0 listens to universe 31, output port 0 sends universe 32
        run ({ "ola_patch", "-d", "1", "-p", "0", "-i", "-u", "31" });
        run ({ "ola_patch", "-d", "1", "-p", "0", "-u", "32" });
    }

    static void TearDownTestSuite()
    {
        if (pid.getIntValue() > 0)
        {
            run ({ "kill", pid });

            // olad saves its settings as it ends: remove them once it has gone
            const juce::File status ("/proc/" + pid + "/status");
            for (int i = 0; i < 100 && status.exists() && ! status.loadFileAsString().contains ("zombie"); ++i)
                juce::Thread::sleep (20);
        }

        folder.deleteRecursively();
    }

    void SetUp() override
    {
        if (skipReason.isNotEmpty())
            GTEST_SKIP() << skipReason;
    }
};
